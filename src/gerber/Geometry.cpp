/*
 * Turns circles, arcs, rectangles, swept outlines and placed apertures into integer polygons for
 * the clipper. Shapes are computed in doubles and pass through toInt(), which rounds them and
 * refuses what is out of range. arcSegments() sets the number of chords for both circle() and
 * appendArc(). Outlines are built or kept counter-clockwise, which the unions rely on to count
 * them as filled.
 */
#include "gerber/Geometry.h"

#include "gerber/Fault.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvelin::gerber {

namespace {

constexpr int MaxCircleSegments = 4096;

}  // namespace

int arcSegments(double r, double sweep)
{
    // The direction of the turn does not matter to the count. The negated tests below also catch
    // NaN, which gives one chord.
    sweep = std::fabs(sweep);
    if (!(r > 0) || !(sweep > 0))
        return 1;
    // A chord of angle t lies r (1 - cos(t/2)) from its arc.
    double step = r <= ChordTolerance ? std::numbers::pi / 2 : 2 * std::acos(1 - ChordTolerance / r);
    // At most an eighth of a turn per chord. For r = 5000 (0.5 mm) the tolerance of 25 gives a
    // step of about 0.2 rad, so a full circle takes 32 chords.
    step = std::min(step, std::numbers::pi / 4);
    const double n = std::ceil(sweep / step);
    // The cap shrinks with the sweep: a quarter turn gets at most 1024 chords, a full one 4096.
    const double cap = std::max(8.0, MaxCircleSegments * sweep / (2 * std::numbers::pi));
    return static_cast<int>(std::clamp(n, 1.0, cap));
}

Path circle(Point centre, double r)
{
    if (!(r > 0))
        return {};
    const int n = std::max(8, arcSegments(r, 2 * std::numbers::pi));
    Path out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        out.push_back(toInt({centre.x + r * std::cos(a), centre.y + r * std::sin(a)}));
    }
    return out;
}

Path rectangle(Point centre, double w, double h)
{
    if (!(w > 0) || !(h > 0))
        return {};
    const double x0 = centre.x - w / 2, x1 = centre.x + w / 2;
    const double y0 = centre.y - h / 2, y1 = centre.y + h / 2;
    return {toInt({x0, y0}), toInt({x1, y0}), toInt({x1, y1}), toInt({x0, y1})};
}

void appendArc(std::vector<Point>& out, Point centre, double a0, double sweep, double r0, double r1)
{
    // Counted for the larger radius, so that the chords are fine enough along the whole spiral.
    const int n = arcSegments(std::max(r0, r1), sweep);
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double a = a0 + sweep * t;
        const double r = r0 + (r1 - r0) * t;
        out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
}

// Monotone chain: the points sorted by X, then Y, give the lower side from left to right and the
// upper side on the way back. Fewer than three distinct points come back as they are.
Path convexHull(Path p)
{
    std::sort(p.begin(), p.end(), [](const auto& l, const auto& r) { return l.X != r.X ? l.X < r.X : l.Y < r.Y; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3)
        return p;
    // In double, because products of coordinates up to 1e13 would overflow 64-bit integers.
    const auto cross = [](const auto& o, const auto& a, const auto& b) {
        return static_cast<double>(a.X - o.X) * static_cast<double>(b.Y - o.Y) -
               static_cast<double>(a.Y - o.Y) * static_cast<double>(b.X - o.X);
    };
    Path hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // A cross product of zero pops too, so points in the middle of a straight edge are
        // dropped.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // `lower` protects the finished lower side from being popped by the upper one.
    for (std::size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
            --k;
        hull[k++] = p[i - 1];
    }
    // The way back ends on the starting point again; that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

ClipperLib::IntPoint toInt(Point p)
{
    // Written as a negated <= so that NaN is refused as well.
    if (!(std::fabs(p.x) <= MaxCoordinate) || !(std::fabs(p.y) <= MaxCoordinate))
        throw Fault("A coordinate lies too far from the origin");
    return {static_cast<Coord>(std::llround(p.x)), static_cast<Coord>(std::llround(p.y))};
}

Path toPath(const std::vector<Point>& points)
{
    Path out;
    out.reserve(points.size());
    for (const Point& p : points)
        out.push_back(toInt(p));
    return out;
}

void makePositive(Path& path)
{
    if (!ClipperLib::Orientation(path))
        std::reverse(path.begin(), path.end());
}

Affine Affine::rotation(double degrees)
{
    // Whole quarter turns exactly, so that rotated rectangles stay on the grid.
    const double turns = degrees / 90;
    double c = std::cos(degrees * std::numbers::pi / 180);
    double s = std::sin(degrees * std::numbers::pi / 180);
    if (turns == std::round(turns)) {
        c = std::round(c);
        s = std::round(s);
    }
    return {c, -s, s, c, 0, 0};
}

Affine Affine::aperture(bool mirrorX, bool mirrorY, double degrees, double scale, Point at)
{
    Affine m = rotation(degrees);
    // Negates the column that multiplies x, which mirrors before the rotation; negating a row
    // would mirror after it.
    if (mirrorX) {
        m.a = -m.a;
        m.c = -m.c;
    }
    if (mirrorY) {
        m.b = -m.b;
        m.d = -m.d;
    }
    m.a *= scale;
    m.b *= scale;
    m.c *= scale;
    m.d *= scale;
    m.tx = at.x;
    m.ty = at.y;
    return m;
}

Paths transformed(const Paths& paths, const Affine& map)
{
    Paths out;
    out.reserve(paths.size());
    // A negative determinant means mirrored. Mirroring both axes is a half turn and needs no
    // reversal.
    const bool mirrored = map.a * map.d - map.b * map.c < 0;
    for (const Path& path : paths) {
        Path moved;
        moved.reserve(path.size());
        for (const auto& p : path)
            moved.push_back(toInt(map.apply({static_cast<double>(p.X), static_cast<double>(p.Y)})));
        if (mirrored)
            std::reverse(moved.begin(), moved.end());
        out.push_back(std::move(moved));
    }
    return out;
}

}  // namespace korvelin::gerber
