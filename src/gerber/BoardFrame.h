// Where the board lies on the plotter: mirrored for the bottom side, and shifted so that the
// copper's lower-left corner is the plotter's origin, or left in the file's own coordinates.
#pragma once

#include "gerber/Copper.h"

namespace korvelin::gerber {

struct Placement {
    bool mirror = false;      // left to right, for a board's bottom side
    bool fileOrigin = false;  // keep the file's coordinates instead of the lower-left corner at (0, 0)
};

// Mirrors a layer's copper and holes in place (X to -X), keeping outer contours counter-clockwise.
void mirrorLeftToRight(ClipperLib::Paths& dark, std::vector<CopperHole>& holes);

// The shift, in copper units, that puts the copper's lower-left corner at (0, 0); none with
// fileOrigin or without copper.
ClipperLib::IntPoint originShift(const ClipperLib::Paths& dark, const Placement& placement);

}  // namespace korvelin::gerber
