// A layer's pixels as the screen shows them, at 1:1 or reduced for a zoom-out level, held as
// the layer holds them (three bytes a pixel, a byte and a palette, or one bit and its colours) and turned into
// screen pixels only for the part painted. A full-size screen copy of a layer of the dense
// boards would take 52 MiB (K = 1) to 448 MiB (K = 3); the part the drawing area shows, a few.
// A level shares the layer's pixels (copied only if the layer is drawn on while it is held), so
// it can be read on another thread while the layer is drawn on.
#pragma once

#include "platform/BitRaster.h"
#include "platform/Bitmap.h"
#include "platform/IndexRaster.h"
#include "platform/LayerImage.h"

#include <QImage>
#include <QRect>

#include <optional>
#include <vector>

namespace korvelin::window {

// The pixel a layer's screen picture shows where it has no ink: white in the opaque drawing,
// transparent in the other layers.
QRgb screenBackground(bool transparent);

// A screen picture reduced by `factor` in each direction as a level is: a block shows the first
// of its pixels that is not `background`.
QImage reduceAnyInk(const QImage& picture, int factor, QRgb background);

class ScreenLevel {
public:
    ScreenLevel() = default;
    // The layer's raster at 1:1: opaque, or with every pixel of the colour of the raster's
    // bottom-left pixel transparent.
    ScreenLevel(const LayerImage& image, bool transparent);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return width_ == 0 || height_ == 0; }
    // Whether this level was made from the layer's pixels as they are now.
    bool showsPixelsOf(const LayerImage& image, bool transparent) const;

    // The pixels of `part` (within the level) as the screen shows them.
    QImage toImage(const QRect& part) const;
    QImage toImage() const { return toImage(QRect(0, 0, width_, height_)); }
    // Every `step`th pixel of `part` across and down, from its top-left one: a quick stand-in
    // for a reduction still being made, at the cost of a pixel per pixel shown.
    QImage sampled(const QRect& part, int step) const;

    // The level reduced by `factor` in each direction: a block of factor x factor pixels shows
    // ink, the first of its pixels (rows top first, left to right) the screen does not show as
    // background, as soon as it holds any, so thin strokes and single holes stay visible however
    // far the view is zoomed out. Reads only this level's pixels: safe on another thread.
    ScreenLevel reduced(int factor) const;

private:
    int width_ = 0;
    int height_ = 0;
    bool transparent_ = false;
    bool inBits_ = false;
    bool inIndex_ = false;
    // In colour: the raster, whether it is all white (and holds no bytes), and the colour shown
    // as background (the key colour when transparent, white when opaque).
    Bitmap colour_;
    bool white_ = true;
    Color background_ = White;
    // In bits: the bits and the screen pixels of a set and of a clear bit.
    BitRaster bits_;
    Color ink_ = Black;
    QRgb setPixel_ = 0;
    QRgb clearPixel_ = 0;
    // In an index: the indices, and the screen pixel of each (background_ as for colour).
    IndexRaster index_;
    std::vector<QRgb> screenOf_;

    QRgb screenPixel(Color colour) const;
    QRgb screenPixelAt(int x, int y) const;
    // Turns `count` pixels of a colour row into screen pixels.
    void convertRow(const std::uint8_t* source, QRgb* target, int count) const;
    ScreenLevel reducedColour(int factor) const;
    // The reduction of a colour level into an index, sized as `sized`; none past 256 colours.
    std::optional<ScreenLevel> reducedColourInIndex(const ScreenLevel& sized, int factor) const;
    // Calls put(block, row, source, i) with the first pixel i of row `source` = rowOf(y) that
    // isInk(source, i) tells in each block of factor x factor pixels; stops, giving false,
    // where put does.
    template <typename RowOf, typename IsInk, typename Put>
    bool forEachInkBlock(int factor, RowOf rowOf, IsInk isInk, Put put) const;
    // The same over a colour level, put(block, row, pixel) given the pixel's three bytes.
    template <typename Put>
    bool forEachColourInkBlock(int factor, Put put) const;
    ScreenLevel reducedBits(int factor) const;
    ScreenLevel reducedIndex(int factor) const;
};

}  // namespace korvelin::window
