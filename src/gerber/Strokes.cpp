#include "gerber/Strokes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvelin::gerber {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

double angleOf(Point from, Point to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

double distance(Point a, Point b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The turn from a0 to a1 in the given direction, in (0, 2 pi] (negative for clockwise).
double turn(double a0, double a1, bool clockwise, bool fullWhenEqual)
{
    double t = clockwise ? a0 - a1 : a1 - a0;
    t = std::fmod(t, TwoPi);
    if (t < 0)
        t += TwoPi;
    if (t == 0 && fullWhenEqual)
        t = TwoPi;
    return clockwise ? -t : t;
}

Arc arcAbout(Point centre, Point start, Point end, bool clockwise, bool fullWhenEqual)
{
    Arc arc;
    arc.centre = centre;
    arc.a0 = angleOf(centre, start);
    const bool same = start.x == end.x && start.y == end.y;
    arc.sweep = same ? (fullWhenEqual ? (clockwise ? -TwoPi : TwoPi) : 0.0)
                     : turn(arc.a0, angleOf(centre, end), clockwise, false);
    arc.r0 = distance(centre, start);
    arc.r1 = distance(centre, end);
    return arc;
}

}  // namespace

Arc multiQuadrantArc(Point start, Point end, Point offset, bool clockwise)
{
    return arcAbout({start.x + offset.x, start.y + offset.y}, start, end, clockwise, true);
}

Arc singleQuadrantArc(Point start, Point end, Point offset, bool clockwise)
{
    Arc best;
    double bestError = -1;
    for (const double sx : {1.0, -1.0})
        for (const double sy : {1.0, -1.0}) {
            const Arc arc = arcAbout({start.x + sx * std::fabs(offset.x), start.y + sy * std::fabs(offset.y)}, start,
                                     end, clockwise, false);
            if (std::fabs(arc.sweep) > std::numbers::pi / 2 + 1e-3)
                continue;
            const double error = std::fabs(arc.r0 - arc.r1);
            if (bestError < 0 || error < bestError) {
                best = arc;
                bestError = error;
            }
        }
    if (bestError < 0)  // no candidate within a quadrant: take the offsets as signed
        best = arcAbout({start.x + offset.x, start.y + offset.y}, start, end, clockwise, false);
    return best;
}

void appendArcTo(std::vector<Point>& out, const Arc& arc, Point end)
{
    appendArc(out, arc.centre, arc.a0, arc.sweep, arc.r0, arc.r1);
    out.back() = end;
}

Paths sweepCircle(Point start, Point end, double w)
{
    if (!(w > 0))
        return {};
    Path both = circle(start, w / 2);
    if (start.x != end.x || start.y != end.y) {
        const Path other = circle(end, w / 2);
        both.insert(both.end(), other.begin(), other.end());
        both = convexHull(std::move(both));
    }
    return {both};
}

Paths sweepCircle(const Arc& arc, Point start, Point end, double w)
{
    if (!(w > 0))
        return {};
    const double half = w / 2;
    if (arc.sweep == 0)
        return sweepCircle(start, end, w);
    if (half < std::min(arc.r0, arc.r1)) {
        std::vector<Point> outer{
            {arc.centre.x + (arc.r0 + half) * std::cos(arc.a0), arc.centre.y + (arc.r0 + half) * std::sin(arc.a0)}};
        appendArc(outer, arc.centre, arc.a0, arc.sweep, arc.r0 + half, arc.r1 + half);
        std::vector<Point> inner{
            {arc.centre.x + (arc.r0 - half) * std::cos(arc.a0), arc.centre.y + (arc.r0 - half) * std::sin(arc.a0)}};
        appendArc(inner, arc.centre, arc.a0, arc.sweep, arc.r0 - half, arc.r1 - half);
        Path out = toPath(outer);
        Path in = toPath(inner);
        if (std::fabs(arc.sweep) >= TwoPi) {
            // A ring: the outline and its hole.
            out.pop_back();
            in.pop_back();
            makePositive(out);
            makePositive(in);
            std::reverse(in.begin(), in.end());
            return {out, in};
        }
        out.insert(out.end(), in.rbegin(), in.rend());
        makePositive(out);
        return {out, circle(start, half), circle(end, half)};
    }
    // The aperture is wider than the arc's radius. Within the arc's angles a point is covered from
    // the radius less half the width (nothing left inside where that is below zero) out to the
    // radius plus half the width, so the stroke is that band with a disc at each end: three
    // shapes, where sweeping the disc along every chord made thousands of large circles.
    if (std::fabs(arc.sweep) >= TwoPi && arc.r0 == arc.r1)
        return {circle(arc.centre, arc.r0 + half)};
    const int n = arcSegments(std::max(arc.r0, arc.r1) + half, arc.sweep);
    std::vector<Point> outer, inner;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double a = arc.a0 + arc.sweep * t;
        const double r = arc.r0 + (arc.r1 - arc.r0) * t;
        outer.push_back({arc.centre.x + (r + half) * std::cos(a), arc.centre.y + (r + half) * std::sin(a)});
        const double in = std::max(0.0, r - half);
        inner.push_back({arc.centre.x + in * std::cos(a), arc.centre.y + in * std::sin(a)});
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    Paths band;
    // The band may fold over itself where it winds more than once: read it as the area it covers.
    ClipperLib::SimplifyPolygon(toPath(outer), band, ClipperLib::pftNonZero);
    band.push_back(circle(start, half));
    band.push_back(circle(end, half));
    return band;
}

Path sweepConvex(const Path& shape, Point start, Point end)
{
    Path both;
    for (const Point at : {start, end})
        for (const auto& p : shape)
            both.push_back(toInt({static_cast<double>(p.X) + at.x, static_cast<double>(p.Y) + at.y}));
    return convexHull(std::move(both));
}

}  // namespace korvelin::gerber
