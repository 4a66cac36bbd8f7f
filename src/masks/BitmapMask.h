// The bitmap mask layer: a BMP picture copied into Image5 at the mask scale of Edit1.
#pragma once

#include "platform/IndexRaster.h"
#include "state/Settings.h"
#include "state/WorkState.h"

namespace korvelin {

class BitmapMask {
public:
    BitmapMask(WorkState& state, Images& images, const Settings& settings) : s(state), img(images), settings_(settings)
    {
    }

    // The picture's size at a scale divisor: each side divided in extended precision and
    // truncated toward zero, so 1000 pixels at scale 60 give 599. A negative scale gives 0.
    static long long scaledSide(int side, double scaleDivisor);

    // Renders Image5 from MaskBitmap: the whole picture scaled onto scaledSide of its width and
    // height, the bottom-left pixel whitened, BitmapMaskLoaded set. Throws Error (conversion,
    // "Floating point division by zero", RasterTooLarge); the layer and the flag are unchanged
    // then.
    void MaskaBMP();

    // The loaded picture held at one byte a pixel and a palette while it has at most 256
    // colours (the window's mask pictures, most of them): a third of MaskBitmap's bytes, the
    // same pixels; the layer, at its own size, shares them. Off (the default), the picture is
    // held in MaskBitmap. Takes effect from the next load.
    void holdPictureInIndex(bool on) { pictureInIndex_ = on; }
    // Reads the BMP file as the loaded picture: into the index when it is on and the colours fit
    // (a large uncompressed picture straight from its bands), else into MaskBitmap. Throws as
    // readBmpPicture; the picture is empty then.
    void loadPicture(const std::string& path);
    // Empties the loaded picture however it is held.
    void dropPicture();
    const IndexRaster& pictureIndex() const { return pictureIndex_; }
    // Gives back a picture index kept before (an undone or cancelled command).
    void restorePicture(const IndexRaster& kept) { pictureIndex_ = kept; }

private:
    WorkState& s;
    Images& img;
    const Settings& settings_;
    bool pictureInIndex_ = false;
    IndexRaster pictureIndex_;  // the loaded picture when held in an index, else 0 x 0

    void whitenCorner();
};

}  // namespace korvelin
