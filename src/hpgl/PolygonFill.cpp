/*
 * Turns closed rings into horizontal hatch strokes by a scan-line sweep, and measures a ring's
 * signed area. The rings become non-horizontal edges sorted by their lower end; lines then climb
 * through them, each keeping a list of the edges it crosses, and the crossings are paired into
 * inside runs by the fill rule. The sweep relies on that sort order, since it takes up edges with
 * one index that only moves forward.
 */
#include "hpgl/PolygonFill.h"

#include <algorithm>
#include <cmath>

namespace korvelin {

namespace {

// An edge that is not horizontal, stored from its lower to its upper end; `winding` is +1 when
// the ring runs upwards along it.
struct Edge {
    RealPoint low;
    RealPoint high;
    int winding;
    // The division is safe from zero because edgesOf drops horizontal edges.
    long double xAt(long double y) const { return low.x + (y - low.y) * (high.x - low.x) / (high.y - low.y); }
};

struct Crossing {
    long double x;
    int winding;
};

std::vector<Edge> edgesOf(const Rings& rings)
{
    std::vector<Edge> edges;
    for (const auto& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const RealPoint& a = ring[i];
            // The modulo closes the ring; a repeated closing point has equal y and adds no edge.
            const RealPoint& b = ring[(i + 1) % ring.size()];
            if (a.y < b.y)
                edges.push_back({a, b, +1});
            else if (a.y > b.y)
                edges.push_back({b, a, -1});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.low.y < q.low.y; });
    return edges;
}

// The runs of one line that lie inside, as pairs of x.
void insideRuns(std::vector<Crossing>& crossings, FillRule rule, std::vector<std::pair<long double, long double>>& runs)
{
    runs.clear();
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
    int winding = 0;
    long double start = 0;
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        // Two nested rings running the same way give windings 1, 2, 1, 0: one run under the
        // winding rule, but two under EvenOdd, which leaves the inner ring empty.
        const bool wasInside = rule == FillRule::EvenOdd ? (k % 2) == 1 : winding != 0;
        winding += crossings[k].winding;
        const bool isInside = rule == FillRule::EvenOdd ? (k % 2) == 0 : winding != 0;
        if (!wasInside && isInside)
            start = crossings[k].x;
        else if (wasInside && !isInside)
            runs.emplace_back(start, crossings[k].x);
    }
}

}  // namespace

// An empty result means there is nothing to hatch; nullopt means a coordinate or one of the limits
// on lines, crossings or strokes was exceeded.
std::optional<std::vector<Stroke>> hatch(const Rings& rings, FillRule rule, long double spacing)
{
    std::vector<Stroke> strokes;
    for (const auto& ring : rings)
        for (const RealPoint& p : ring)
            if (!(std::fabs(p.x) <= MaxHatchCoordinate && std::fabs(p.y) <= MaxHatchCoordinate))
                return std::nullopt;
    const std::vector<Edge> edges = edgesOf(rings);
    if (edges.empty())
        return strokes;
    spacing = std::max(spacing, 1.0L);
    long double bottom = edges.front().low.y;
    long double top = bottom;
    for (const Edge& e : edges)
        top = std::max(top, e.high.y);
    const long double lines = std::ceil((top - bottom) / spacing);
    if (!(lines <= static_cast<long double>(MaxHatchLines)))
        return std::nullopt;
    const std::size_t count = std::max<std::size_t>(1, static_cast<std::size_t>(lines));
    // Centres the lines in the height: 10 high at spacing 4 gives 3 lines, at 1, 5 and 9 above the
    // bottom.
    const long double first = bottom + ((top - bottom) - static_cast<long double>(count - 1) * spacing) / 2;

    // Lines from the bottom up; an edge is active on the lines from its lower end (included) to
    // its upper end (excluded), so that a vertex shared by two edges is crossed once.
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::vector<std::pair<long double, long double>> runs;
    std::size_t next = 0;
    std::size_t crossed = 0;
    for (std::size_t line = 0; line < count; ++line) {
        const long double y = first + static_cast<long double>(line) * spacing;
        while (next < edges.size() && edges[next].low.y <= y)
            active.push_back(&edges[next++]);
        std::erase_if(active, [y](const Edge* e) { return e->high.y <= y; });
        crossed += active.size();
        if (crossed > MaxHatchCrossings)
            return std::nullopt;
        crossings.clear();
        for (const Edge* e : active)
            crossings.push_back({e->xAt(y), e->winding});
        insideRuns(crossings, rule, runs);
        // Odd lines run right to left, so the pen goes back and forth instead of returning to the
        // left each time.
        if (line % 2 == 1) {
            std::reverse(runs.begin(), runs.end());
            for (auto& run : runs)
                std::swap(run.first, run.second);
        }
        for (const auto& [from, to] : runs)
            strokes.push_back({{from, y}, {to, y}});
        if (strokes.size() > MaxHatchStrokes)
            return std::nullopt;
    }
    return strokes;
}

// Positive for a ring running counterclockwise with y upwards: (0,0), (2,0), (2,2), (0,2) sums to
// 8 and gives 4; reversed, -4.
long double ringArea(const std::vector<RealPoint>& ring)
{
    long double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const RealPoint& a = ring[i];
        const RealPoint& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

}  // namespace korvelin
