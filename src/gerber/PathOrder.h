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
};

// The strokes as open polylines in drawing order, loops closed by repeating their first point.
// Two strokes in a row are drawn as one when the move between them stays within the discs of
// clearance at both ends, give or take `slack`.
std::vector<ClipperLib::Path> orderStrokes(std::vector<Stroke> strokes, double slack);

}  // namespace korvelin::gerber
