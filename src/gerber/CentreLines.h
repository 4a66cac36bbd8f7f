// Centre lines of copper pieces narrower than the pen: the piece is rasterised on a fine grid,
// thinned to a one-pixel skeleton and traced into polylines. Tracing a skeleton is robust for
// any shape the copper takes (tracks, rings, tips), which exact medial axes of polygons are not.
#pragma once

#include "gerber/Copper.h"

#include <vector>

namespace korvelin::gerber {

struct CentreLineGrid {
    Coord pixel = 1;          // the raster's pixel, in copper units
    Coord spurLength = 0;     // side branches shorter than this, ending free, are dropped
    long long maxPixels = 0;  // a larger piece is rasterised with a coarser pixel
    Coord forkLength = 0;     // forks of free twigs this long at most may close (see centreLines)
};

// The centre lines of one connected piece (an outer contour and its holes), in copper units, one
// point per skeleton pixel (simplify them after any adjustment). `copper` is all the copper the
// piece lies in: where it goes on a third of `forkLength` beyond a fork at the piece's end, the
// fork becomes one line into that end.
std::vector<ClipperLib::Path> centreLines(const ClipperLib::Paths& piece, const CentreLineGrid& grid,
                                          const ClipperLib::Paths& copper);

// Whether a point lies inside polygons whose contours do not cross (even-odd).
bool inside(const ClipperLib::Paths& copper, const ClipperLib::IntPoint& p);

// Moves every point of a centre line across the line to the middle between the piece's sides,
// by at most `maxShift`: the skeleton's pixels put a line up to half a pixel off the middle, and
// a track exactly as wide as the pen is inked whole only by a line in its middle. The line's
// direction at a point is taken over `span` either side; a point whose sides are not both
// found within `reach` stays.
void centreAcross(ClipperLib::Path& line, const ClipperLib::Paths& piece, double span, double reach, double maxShift);

// Douglas-Peucker simplification within `tolerance`; the end points stay.
ClipperLib::Path simplifyPolyline(const ClipperLib::Path& line, double tolerance);

}  // namespace korvelin::gerber
