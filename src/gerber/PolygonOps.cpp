/*
 * Wraps Clipper's sweeps and round-joined offsets of closed contours, and spreads the heavy
 * offsets over vertical strips. Every call builds its own Clipper object, so threads share nothing
 * but inputs they only read. The strip functions cut the input with a margin, offset each strip
 * alone, trim it to its true sides and unite the parts in one last sweep. Where pieces must stay
 * apart, the result is taken as a PolyTree and flattened.
 */
#include "gerber/PolygonOps.h"

#include "platform/Parallel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <iterator>
#include <numbers>

namespace korvelin::gerber {

using ClipperLib::Paths;

namespace {

// Non-zero filling on both sides merges overlapping contours of one direction, while a hole stays
// open only if it winds against the contour around it.
Paths booleanOp(ClipperLib::ClipType type, const Paths& subject, const Paths& clip)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    Paths result;
    clipper.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

// The tree's levels alternate between outer contours and holes. An island inside a hole becomes a
// piece of its own, stored before the piece that surrounds it.
void collectPieces(const ClipperLib::PolyNode& outer, std::vector<Paths>& pieces)
{
    Paths piece{outer.Contour};
    for (const ClipperLib::PolyNode* hole : outer.Childs) {
        piece.push_back(hole->Contour);
        for (const ClipperLib::PolyNode* island : hole->Childs)
            collectPieces(*island, pieces);
    }
    pieces.push_back(std::move(piece));
}

// One side of a strip: the part of a contour on the inner side of x = at (Sutherland-Hodgman).
ClipperLib::Path clipToSide(const ClipperLib::Path& contour, Coord at, bool keepBelow)
{
    // A point exactly on the line counts as inside for either side, so neighbouring strips share
    // their border.
    const auto inside = [&](const ClipperLib::IntPoint& p) { return keepBelow ? p.X <= at : p.X >= at; };
    ClipperLib::Path kept;
    kept.reserve(contour.size() + 4);
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const ClipperLib::IntPoint& p = contour[i];
        const ClipperLib::IntPoint& q = contour[(i + 1) % contour.size()];
        if (inside(p))
            kept.push_back(p);
        if (inside(p) != inside(q)) {
            // The ends lie on different sides here, so q.X - p.X is never zero. With at = 4, the
            // edge (0,0) to (10,5) gives t = 0.4 and the point (4,2). An end lying on the line
            // itself can be stored twice.
            const double t = static_cast<double>(at - p.X) / static_cast<double>(q.X - p.X);
            kept.emplace_back(at, p.Y + static_cast<Coord>(std::llround(t * static_cast<double>(q.Y - p.Y))));
        }
    }
    return kept;
}

// Large sets are cut into strips of about this many vertices, up to MaxStrips.
constexpr std::size_t VerticesPerStrip = 3000;
constexpr std::size_t MaxStrips = 16;

}  // namespace

std::size_t vertexCount(const Paths& polygons)
{
    std::size_t vertices = 0;
    for (const ClipperLib::Path& contour : polygons)
        vertices += contour.size();
    return vertices;
}

// A contour wholly outside the strip comes back empty and is dropped, as is one reduced to a point
// or two.
Paths clipToStrip(const Paths& polygons, Coord left, Coord right)
{
    Paths clipped;
    for (const ClipperLib::Path& contour : polygons) {
        ClipperLib::Path part = clipToSide(clipToSide(contour, left, false), right, true);
        if (part.size() >= 3)
            clipped.push_back(std::move(part));
    }
    return clipped;
}

namespace {

// The division rounds down: 5999 vertices give 1, 6000 give 2, and from 48 000 on it stays at 16.
// Callers take less than 2 as not worth cutting.
std::size_t stripsFor(const Paths& polygons)
{
    return std::min(MaxStrips, vertexCount(polygons) / VerticesPerStrip);
}

// Below this many vertices an offset takes less than a thread's start.
constexpr std::size_t PointsWorthOwnThread = 1000;

// part(left, right) for each of `strips` strips across the box, side by side; their results
// gathered in the strips' order.
Paths acrossStrips(const ClipperLib::IntRect& box, std::size_t strips,
                   const std::function<Paths(Coord left, Coord right)>& part)
{
    // A strip's right side and the next one's left come from the same rounded product, so no gap
    // opens between them: a box from 0 to 10 in three strips is cut at 3 and 7.
    const double width = static_cast<double>(box.right - box.left) / static_cast<double>(strips);
    std::vector<Paths> parts(strips);
    forEachIndexInParallel(strips, [&](std::size_t k) {
        const Coord left = box.left + static_cast<Coord>(std::llround(width * static_cast<double>(k)));
        const Coord right = k + 1 == strips
                                ? box.right
                                : box.left + static_cast<Coord>(std::llround(width * static_cast<double>(k + 1)));
        // The vector has its full size beforehand and each strip writes only its own slot, so no
        // lock is needed.
        parts[k] = part(left, right);
    });
    // The parts are only strung together here; the callers unite them to remove the seams.
    Paths all;
    for (Paths& p : parts)
        all.insert(all.end(), std::make_move_iterator(p.begin()), std::make_move_iterator(p.end()));
    return all;
}

}  // namespace

Paths shrunkBeyondReach(const Paths& from, double shrink, const Paths& polygons, double delta)
{
    const std::size_t strips = stripsFor(polygons);
    const auto shrunk = [shrink](const Paths& p) { return shrink > 0 ? offsetPolygons(p, -shrink) : p; };
    if (strips < 2 || polygons.empty() || from.empty()) {
        if (polygons.empty() || from.empty())
            return shrunk(from);
        // Below strips' size the two offsets still take a few milliseconds each on a ground zone,
        // and neither needs the other: the grown polygons are made on a thread of their own.
        if (shrink > 0 && std::min(vertexCount(from), vertexCount(polygons)) >= PointsWorthOwnThread) {
            // Passing a reference is sound because `polygons` outlives the future: get() waits for
            // the thread, and so does the future's destructor if the other offset throws.
            std::future<Paths> grown = std::async(std::launch::async, offsetPolygons, std::cref(polygons), delta);
            Paths inside = shrunk(from);
            Paths reach = grown.get();
            return inside.empty() ? inside : subtract(inside, reach);
        }
        // When shrinking leaves nothing, the costlier growth of the polygons is skipped.
        Paths inside = shrunk(from);
        return inside.empty() ? inside : subtract(inside, offsetPolygons(polygons, delta));
    }
    // Within a strip, both offsets look no farther than `margin` beyond it, where the cut sides
    // with their edges of no width lie.
    const Coord margin = static_cast<Coord>(std::ceil(std::max(shrink, delta))) * 2 + 2;
    // The box is that of `from`, since the result cannot lie outside it, though the strip count
    // follows the size of `polygons`.
    return unite(acrossStrips(boundsOf(from), strips, [&](Coord left, Coord right) {
        // Trimming comes after shrinking, as the cut sides move inward too. With shrink 100 and
        // delta 150 the margin is 302, so a side cut at left - 302 moves to left - 202, still
        // outside the strip.
        const Paths inside =
            clipToStrip(shrink > 0 ? shrunk(clipToStrip(from, left - margin, right + margin)) : from, left, right);
        return subtract(inside, offsetPolygons(clipToStrip(polygons, left - margin, right + margin), delta));
    }));
}

Paths offsetInStrips(const Paths& polygons, double delta)
{
    const std::size_t strips = stripsFor(polygons);
    if (strips < 2)
        return offsetPolygons(polygons, delta);
    // An offset disturbs the outline only within |delta| of a cut side; twice that keeps the
    // disturbance out of the strip for growth and shrinkage alike.
    const Coord margin = static_cast<Coord>(std::ceil(std::fabs(delta))) * 2 + 2;
    ClipperLib::IntRect box = boundsOf(polygons);
    const Coord growth = static_cast<Coord>(std::ceil(std::max(0.0, delta))) + 1;  // beyond the first and last strip
    // Without this the trim would shave the grown outline off at the outer strips. Only x matters,
    // since strips have no upper or lower limit.
    box.left -= growth;
    box.right += growth;
    return unite(acrossStrips(box, strips, [&](Coord left, Coord right) {
        return clipToStrip(offsetPolygons(clipToStrip(polygons, left - margin, right + margin), delta), left, right);
    }));
}

// The 2.0 is the miter limit, which round joins ignore. A part narrower than twice a shrinking
// delta vanishes.
Paths offsetPolygons(const Paths& polygons, double delta)
{
    ClipperLib::ClipperOffset offset(2.0, ArcTolerance);
    offset.AddPaths(polygons, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    Paths result;
    offset.Execute(result, delta);
    return result;
}

std::vector<Paths> offsetPieces(const Paths& polygons, double delta)
{
    ClipperLib::ClipperOffset offset(2.0, ArcTolerance);
    offset.AddPaths(polygons, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::PolyTree tree;
    offset.Execute(tree, delta);
    std::vector<Paths> pieces;
    for (const ClipperLib::PolyNode* outer : tree.Childs)
        collectPieces(*outer, pieces);
    return pieces;
}

// A loop is inked on both sides of its line and not filled: a square loop of side 1000 with radius
// 100 keeps an open middle of side 800.
Paths strokeArea(const std::vector<ClipperLib::Path>& open, const std::vector<ClipperLib::Path>& loops, double radius)
{
    ClipperLib::ClipperOffset offset(2.0, ArcTolerance);
    offset.AddPaths(open, ClipperLib::jtRound, ClipperLib::etOpenRound);
    offset.AddPaths(loops, ClipperLib::jtRound, ClipperLib::etClosedLine);
    Paths result;
    offset.Execute(result, radius);
    return result;
}

// Even with nothing to add, the sweep resolves overlaps and joins contours that share an edge.
Paths unite(const Paths& polygons)
{
    return booleanOp(ClipperLib::ctUnion, polygons, {});
}

Paths subtract(const Paths& from, const Paths& cut)
{
    return booleanOp(ClipperLib::ctDifference, from, cut);
}

Paths intersect(const Paths& a, const Paths& b)
{
    return booleanOp(ClipperLib::ctIntersection, a, b);
}

// With radius 100 a neck 150 wide vanishes in the first step and cannot grow back; wider parts
// return with their convex corners rounded.
Paths openPolygons(const Paths& polygons, double radius)
{
    return offsetPolygons(offsetPolygons(polygons, -radius), radius);
}

ClipperLib::Path circlePolygon(Coord x, Coord y, Coord radius, double tolerance)
{
    // The sagitta of an edge is r (1 - cos(pi / n)); with the corners pushed out to r / cos(pi / n)
    // the corners lie about that far outside the circle.
    const double r = static_cast<double>(radius);
    // A tolerance above twice the radius would leave the range of acos, hence the limit at -1. For
    // r = 1000 and tolerance 10 the ratio is 0.99, n becomes 23 and the corners lie about 9.4
    // outside the circle.
    const double ratio = std::max(-1.0, 1.0 - tolerance / r);
    int n = static_cast<int>(std::ceil(std::numbers::pi / std::acos(ratio)));
    n = std::clamp(n, 8, 1 << 14);
    const double corner = r / std::cos(std::numbers::pi / n);
    ClipperLib::Path circle;
    circle.reserve(static_cast<std::size_t>(n));
    // The angle rises with i, so the contour runs counter-clockwise, with positive area.
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * std::numbers::pi * i / n;
        circle.emplace_back(x + static_cast<Coord>(std::llround(corner * std::cos(angle))),
                            y + static_cast<Coord>(std::llround(corner * std::sin(angle))));
    }
    return circle;
}

std::vector<Paths> connectedPieces(const Paths& polygons, const Paths& cut)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(polygons, ClipperLib::ptSubject, true);
    clipper.AddPaths(cut, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    // Both operations cover the same area when `cut` is empty, and both merge overlapping polygons
    // into one piece.
    clipper.Execute(cut.empty() ? ClipperLib::ctUnion : ClipperLib::ctDifference, tree, ClipperLib::pftNonZero,
                    ClipperLib::pftNonZero);
    std::vector<Paths> pieces;
    for (const ClipperLib::PolyNode* outer : tree.Childs)
        collectPieces(*outer, pieces);
    return pieces;
}

// Overlapping contours are counted once each, so the sum is the true area only for a set already
// united.
double totalArea(const Paths& polygons)
{
    double area = 0;
    for (const auto& polygon : polygons)
        area += ClipperLib::Area(polygon);
    return area;
}

ClipperLib::IntRect boundsOf(const Paths& polygons)
{
    ClipperLib::IntRect box{0, 0, 0, 0};
    // The first point sets all four sides; starting from the zero box would pull the origin into
    // it. Bottom is the smallest y and top the largest.
    bool first = true;
    for (const auto& polygon : polygons)
        for (const auto& p : polygon) {
            box.left = first ? p.X : std::min(box.left, p.X);
            box.right = first ? p.X : std::max(box.right, p.X);
            box.bottom = first ? p.Y : std::min(box.bottom, p.Y);
            box.top = first ? p.Y : std::max(box.top, p.Y);
            first = false;
        }
    return box;
}

}  // namespace korvelin::gerber
