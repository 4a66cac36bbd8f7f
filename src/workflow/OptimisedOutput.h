// The optimiser's view of a save: the areas the output pass filled and the mask pixels it lifted
// the pen over, as the rules for drawing connections with the pen down.
#pragma once

#include "hpgl/FillAreas.h"
#include "platform/BitRaster.h"
#include "platform/Bitmap.h"
#include "plot/Optimise.h"

#include <string>
#include <string_view>

namespace korvelin {

// A connection may be drawn with the pen down only over pixels the work raster leaves clear
// (white, or beyond it), as the output pass tests them; `drawingHeight` is the height of the
// source's drawing, whose rows the pass counts from the bottom.
plot::JoinRules joinRulesFor(const FillAreas& fills, const Bitmap& work, int drawingHeight);
// The same over the work raster held at one bit per pixel (a set pixel is masked).
plot::JoinRules joinRulesFor(const FillAreas& fills, const BitRaster& work, int drawingHeight);

}  // namespace korvelin
