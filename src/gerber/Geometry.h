// Shapes in copper units: circles and arcs as chords within a tenth of a plotter unit of the true
// curve, rectangles, convex hulls for swept draws, and the affine maps of flashes.
#pragma once

#include "gerber/Copper.h"

namespace korvelin::gerber {

using ClipperLib::Path;
using ClipperLib::Paths;

// The farthest a chord may lie from its arc.
inline constexpr double ChordTolerance = UnitsPerPlotterUnit / 10.0;

struct Point {
    double x = 0;
    double y = 0;
};

// Chords needed for `sweep` radians of an arc of radius r.
int arcSegments(double r, double sweep);

// A counter-clockwise polygon; empty when r <= 0.
Path circle(Point centre, double r);
// A counter-clockwise axis-parallel rectangle around `centre`; empty when w or h <= 0.
Path rectangle(Point centre, double w, double h);
// The points of an arc from `start` (at angle a0 from `centre`) turning by `sweep` radians (CCW
// positive), the radius going linearly from r0 to r1; the first point is left out.
void appendArc(std::vector<Point>& out, Point centre, double a0, double sweep, double r0, double r1);

// The convex hull, counter-clockwise.
Path convexHull(Path points);

// Rounds to copper units, refusing coordinates out of range (Fault).
ClipperLib::IntPoint toInt(Point p);
Path toPath(const std::vector<Point>& points);

// Makes an outline counter-clockwise (positive area), so that unions count it as filled.
void makePositive(Path& path);

// x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine rotation(double degrees);
    // Mirror (LM), then rotation (LR), then scale (LS), then the move to (x, y).
    static Affine aperture(bool mirrorX, bool mirrorY, double degrees, double scale, Point at);
    Point apply(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

// The paths mapped; a mirroring map reverses them so that outlines stay counter-clockwise.
Paths transformed(const Paths& paths, const Affine& map);

}  // namespace korvelin::gerber
