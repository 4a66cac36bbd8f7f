// The screen's copies of the layer rasters. Converting a drawing of 4100 x 3300 pixels takes
// tens of milliseconds, so each layer keeps its converted copy, and one reduced copy for each
// zoom-out level shown, until its raster changes.
#pragma once

#include "platform/LayerImage.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <vector>

namespace korvelin::window {

// The raster as the screen shows it: opaque, or with every pixel of the colour of the raster's
// bottom-left pixel transparent.
QImage toScreenImage(const Bitmap& raster, bool transparent);

// The picture reduced by `factor` in each direction: a block of factor x factor pixels shows
// ink, the first of its pixels that is not `background`, as soon as it holds any, so thin
// strokes and single holes stay visible however far the view is zoomed out.
QImage reduceAnyInk(const QImage& picture, int factor, QRgb background);

// The pixel a layer's screen picture shows where it has no ink: white in the opaque drawing,
// transparent in the other layers.
QRgb screenBackground(bool transparent);

class LayerCache {
public:
    // The converted picture of `image`, made anew only when its raster has changed since.
    const QImage& pictureOf(const LayerImage& image, bool transparent);
    // The converted picture reduced by `factor` (see reduceAnyInk), made anew only when the
    // raster has changed since.
    const QImage& reducedOf(const LayerImage& image, bool transparent, int factor);

    // How many conversions were made; lets tests see that unchanged rasters are not converted again.
    int conversions() const { return conversions_; }

private:
    struct Entry {
        const LayerImage* image = nullptr;
        const std::uint8_t* pixels = nullptr;
        std::uint64_t generation = 0;
        int width = 0;
        int height = 0;
        bool transparent = false;
        QImage converted;
        std::map<int, QImage> reduced;  // by factor
    };
    std::vector<Entry> entries_;
    int conversions_ = 0;

    Entry& entryFor(const LayerImage& image);
};

}  // namespace korvelin::window
