// The drawing order of pen strokes: nearest neighbour from the origin, found through a grid of
// points along the strokes so that it scales to hundreds of thousands of them, and strokes joined
// where the pen may stay down between them.
#pragma once

#include "gerber/Copper.h"

#include <vector>

namespace korvelin::gerber {

struct Stroke {
    ClipperLib::Path points;
    bool closed = false;  // a loop may be entered at any point
    // Every point of the stroke has a disc of this radius around it in which the pen centre may
    // go (inside the copper shrunk by half the pen). Negative: the pen never stays down to or
    // from this stroke.
    double clearance = -1;
    int region = -1;  // the pen-centre ground the stroke lies in (an index of orderStrokes' regions)
};

// The strokes as open polylines in drawing order, loops closed by repeating their first point.
// Two strokes in a row are drawn as one when the move between them stays within the discs of
// clearance at both ends, or within the region both lie in, give or take `slack`. Regions of
// more than `MaxRegionVerticesToTest` vertices are not tested: each test costs a sweep of them.
inline constexpr std::size_t MaxRegionVerticesToTest = 20'000;
std::vector<ClipperLib::Path> orderStrokes(std::vector<Stroke> strokes, const std::vector<ClipperLib::Paths>& regions,
                                           double slack);

}  // namespace korvelin::gerber
