// The bitmap mask layer: a BMP picture copied into Image5 at the mask scale of Edit1.
#pragma once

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

private:
    WorkState& s;
    Images& img;
    const Settings& settings_;
};

}  // namespace korvelin
