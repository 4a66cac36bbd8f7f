// Where the last drawing pass put a hole on the drill layer, for whatever needs the holes as
// points rather than pixels (aligning the layer to the drawing, counting holes on ink).
#pragma once

#include <cstdint>

namespace korvelin {

struct HoleCentre {
    std::int64_t x = 0;       // layer column, to the right; may lie off the layer
    std::int64_t y = 0;       // layer row, downwards; may lie off the layer
    std::int64_t radius = 0;  // in layer pixels; 0 for a hole too small to draw
    // Where the file puts the hole, in inches (Y upwards, no hole shift), and the diameter the
    // drill settings give it (the tool's with the tolerance, or the own diameter), without the
    // pen width's widening: what a board's copper is cut with.
    long double fileXInch = 0;
    long double fileYInch = 0;
    long double cutDiameterInch = 0;
};

}  // namespace korvelin
