// The stroke of a wide pen, painted straight into a raster's rows. The canvas draws every line of
// a pen of width 2 or more through this.
#pragma once

#include "platform/BitRaster.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/IndexRaster.h"

namespace korvelin {

// Paints the round footprint of a pen of `width` (2 or more) swept along row y from column x1 to
// column x2 (x1 <= x2): the union of the footprints centred on (x1, y) .. (x2, y), clipped to
// the raster. The footprint is Canvas::roundFootprint(width).
void sweepWidePen(Bitmap& raster, Color color, long long x1, long long x2, long long y, int width);
// The same pixels set (on) or cleared in a one-bit raster.
void sweepWidePen(BitRaster& bits, bool on, long long x1, long long x2, long long y, int width);
// The same pixels painted in a raster of few colours; false, with nothing painted, when its
// palette has no room for the colour.
bool sweepWidePen(IndexRaster& index, Color color, long long x1, long long x2, long long y, int width);

}  // namespace korvelin
