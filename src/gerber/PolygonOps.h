// Thin wrappers over Clipper for the operations the pen planner repeats: offsets with round
// joins at a fixed arc tolerance, boolean operations, circles and connected pieces.
#pragma once

#include "gerber/Copper.h"

#include <cstddef>
#include <vector>

namespace korvelin::gerber {

// Round joins and arcs stay within a tenth of a plotter unit of the true curve: far below what
// a pen can show, and coarse enough to keep the vertex count of many rings small.
inline constexpr double ArcTolerance = UnitsPerPlotterUnit / 10.0;

// Closed polygons grown (delta > 0) or shrunk (delta < 0) by `delta`.
ClipperLib::Paths offsetPolygons(const ClipperLib::Paths& polygons, double delta);
// The same offset as its connected pieces, each an outer contour with the holes directly in it.
std::vector<ClipperLib::Paths> offsetPieces(const ClipperLib::Paths& polygons, double delta);
// The area within `radius` of open polylines (round ends) and closed loops (as lines).
ClipperLib::Paths strokeArea(const std::vector<ClipperLib::Path>& open, const std::vector<ClipperLib::Path>& loops,
                             double radius);

ClipperLib::Paths unite(const ClipperLib::Paths& polygons);
ClipperLib::Paths subtract(const ClipperLib::Paths& from, const ClipperLib::Paths& cut);
ClipperLib::Paths intersect(const ClipperLib::Paths& a, const ClipperLib::Paths& b);
// Morphological opening: the polygons shrunk by `radius` and grown back, which drops every part
// narrower than 2 * radius.
ClipperLib::Paths openPolygons(const ClipperLib::Paths& polygons, double radius);

// The vertices of all the contours.
std::size_t vertexCount(const ClipperLib::Paths& polygons);

// The polygons cut to the strip left <= x <= right, contour by contour (no sweep across the set):
// within the strip every point keeps its winding number. Where a contour leaves the strip and
// comes back, the cut runs along the strip's side and back, so its result has edges of no width
// there; a union or an offset of the result should look only well inside the strip.
ClipperLib::Paths clipToStrip(const ClipperLib::Paths& polygons, Coord left, Coord right);

// `from` shrunk by `shrink` (>= 0) less `polygons` grown by `delta` (> 0), computed in vertical
// strips when the polygons are large: a sweep's cost grows with the edges it meets across the
// set, and a ground plane's edges span the whole board. The same area as
// subtract(offsetPolygons(from, -shrink), offsetPolygons(polygons, delta)).
ClipperLib::Paths shrunkBeyondReach(const ClipperLib::Paths& from, double shrink, const ClipperLib::Paths& polygons,
                                    double delta);

// `polygons` offset by `delta`, computed in vertical strips side by side when the polygons are
// large (see shrunkBeyondReach), and the strips united again. The seams stay in the result as
// vertices on straight edges: a first offset of the copper, simplified after, gains from it;
// one whose result is offset again and again (a level of rings) does not.
ClipperLib::Paths offsetInStrips(const ClipperLib::Paths& polygons, double delta);

// A polygon around a circle whose edges touch it, so that it covers the whole circle and its
// corners stay within `tolerance` of it.
ClipperLib::Path circlePolygon(Coord x, Coord y, Coord radius, double tolerance);

// The connected pieces of a polygon set, less `cut` if given (in the same sweep): each an outer
// contour with the holes directly in it.
std::vector<ClipperLib::Paths> connectedPieces(const ClipperLib::Paths& polygons, const ClipperLib::Paths& cut = {});

double totalArea(const ClipperLib::Paths& polygons);  // holes count negative

// The smallest box around every point (all zero for no points).
ClipperLib::IntRect boundsOf(const ClipperLib::Paths& polygons);

}  // namespace korvelin::gerber
