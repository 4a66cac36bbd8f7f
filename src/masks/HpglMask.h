// The HPGL mask layer: a second plot file drawn into Image2 in green with the line width of the
// setting box Edit2, at the mask scale of Edit1.
#pragma once

#include "hpgl/HpglEngine.h"
#include "state/Settings.h"
#include "state/WorkState.h"

namespace korvelin {

class HpglMask {
public:
    // The one colour the mask is drawn in, on white.
    static constexpr Color InkColour = Green;

    HpglMask(WorkState& state, Images& images, const Settings& settings, HpglEngine& engine)
        : s(state), img(images), settings_(settings), engine_(engine)
    {
    }

    // Renders Image2 from the open MaskFile: sizes the layer to the mask's scaled extents plus
    // 100, plots every pen-down position with the layer's pen, whitens the bottom-left pixel and
    // sets HpglMaskLoaded. Leaves MaskFile at its start and the pen width at 0. Throws Error; the
    // layer keeps the raster it had when the render fails, and the flag stays as it was.
    void MaskaHPGL();

private:
    WorkState& s;
    Images& img;
    const Settings& settings_;
    HpglEngine& engine_;

    void drawIntoLayer(const HpglPass& drawing);
};

}  // namespace korvelin
