// The geometry of draws: circular arcs from their I/J offsets, and the area an aperture sweeps.
#pragma once

#include "gerber/Geometry.h"

#include <optional>

namespace korvelin::gerber {

struct Arc {
    Point centre;
    double a0 = 0;     // angle of the start point
    double sweep = 0;  // radians, counter-clockwise positive
    double r0 = 0;     // radius at the start and at the end (they differ in sloppy files)
    double r1 = 0;
};

// Multi-quadrant (G75): the centre is start + (i, j); start == end is a full circle.
Arc multiQuadrantArc(Point start, Point end, Point offset, bool clockwise);
// Single-quadrant (G74): i and j are unsigned; the centre is the one of the four candidates that
// gives an arc of at most 90 degrees with the closest radii.
Arc singleQuadrantArc(Point start, Point end, Point offset, bool clockwise);

// The points of an arc after its start, ending exactly at `end`.
void appendArcTo(std::vector<Point>& out, const Arc& arc, Point end);

// A circle of diameter w swept along a segment or an arc.
Paths sweepCircle(Point start, Point end, double w);
Paths sweepCircle(const Arc& arc, Point start, Point end, double w);
// A convex shape (about the origin) swept along a segment: its hull at both ends.
Path sweepConvex(const Path& shape, Point start, Point end);

}  // namespace korvelin::gerber
