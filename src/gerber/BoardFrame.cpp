/*
 * Mirroring changes the copper and holes in place, while the shift is only computed from the
 * vertices as they stand, so it must be taken after any mirroring.
 */
#include "gerber/BoardFrame.h"

#include <algorithm>
#include <limits>

namespace korvelin::gerber {

void mirrorLeftToRight(ClipperLib::Paths& dark, std::vector<CopperHole>& holes)
{
    for (ClipperLib::Path& path : dark) {
        for (ClipperLib::IntPoint& p : path)
            p.X = -p.X;
        std::reverse(path.begin(), path.end());  // a mirror turns the winding round
    }
    for (CopperHole& hole : holes)
        hole.x = -hole.x;
}

ClipperLib::IntPoint originShift(const ClipperLib::Paths& dark, const Placement& placement)
{
    if (placement.fileOrigin)
        return {0, 0};
    Coord minX = std::numeric_limits<Coord>::max();
    Coord minY = std::numeric_limits<Coord>::max();
    for (const ClipperLib::Path& path : dark) {
        for (const ClipperLib::IntPoint& p : path) {
            minX = std::min(minX, p.X);
            minY = std::min(minY, p.Y);
        }
    }
    // Still the starting value: no contour had a vertex, so there is no corner to move.
    if (minX == std::numeric_limits<Coord>::max())
        return {0, 0};
    // A lower-left corner at (-300, 200) gives (300, -200).
    return {-minX, -minY};
}

}  // namespace korvelin::gerber
