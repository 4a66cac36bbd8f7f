#include "gerber/PathOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace korvelin::gerber {

using ClipperLib::IntPoint;
using ClipperLib::Path;

namespace {

double distance(const IntPoint& a, const IntPoint& b)
{
    return std::hypot(static_cast<double>(a.X - b.X), static_cast<double>(a.Y - b.Y));
}

// Compared instead of distances where many are: no square root for each.
double squaredDistance(const IntPoint& a, const IntPoint& b)
{
    const double dx = static_cast<double>(a.X - b.X), dy = static_cast<double>(a.Y - b.Y);
    return dx * dx + dy * dy;
}

// A point where the pen may enter a stroke.
struct Entry {
    std::uint32_t stroke = 0;
    IntPoint at;
    bool last = false;  // the end of an open stroke, entered backwards
};

// Points along the strokes by square cells; entries of drawn strokes are dropped when met.
class EntryGrid {
public:
    EntryGrid(const std::vector<Stroke>& strokes)
    {
        Coord minX = std::numeric_limits<Coord>::max(), minY = minX;
        Coord maxX = std::numeric_limits<Coord>::min(), maxY = maxX;
        for (const Stroke& s : strokes)
            for (const IntPoint& p : s.points) {
                minX = std::min(minX, p.X);
                maxX = std::max(maxX, p.X);
                minY = std::min(minY, p.Y);
                maxY = std::max(maxY, p.Y);
            }
        const double width = static_cast<double>(maxX - minX) + 1, height = static_cast<double>(maxY - minY) + 1;
        // About one stroke per cell, and never more than 2^20 cells a side.
        cell_ = std::max({std::sqrt(width * height / static_cast<double>(strokes.size())), width / (1 << 20),
                          height / (1 << 20), 1.0});
        left_ = minX;
        bottom_ = minY;
        columns_ = static_cast<long long>(width / cell_) + 1;
        rows_ = static_cast<long long>(height / cell_) + 1;
        // The cells in one array, looked up by index rather than hashed: the searches read many
        // cells for each stroke. About one stroke per cell keeps it near the strokes' count; only
        // strokes along a line make it longer, up to 2^20 cells.
        cells_.resize(static_cast<std::size_t>(columns_ * rows_));
        for (std::uint32_t i = 0; i < strokes.size(); ++i)
            add(i, strokes[i]);
    }

    // The nearest entry of a stroke not yet drawn (by `done`), or none when all are drawn.
    template <class Done>
    std::optional<Entry> nearest(const IntPoint& from, const Done& done)
    {
        const long long cx = std::clamp(column(from), 0LL, columns_ - 1);
        const long long cy = std::clamp(row(from), 0LL, rows_ - 1);
        // `from` may lie outside the grid: the rings start at its nearest cell, and the distance
        // to that cell counts.
        const double outside = std::hypot(std::max(0.0, std::abs(static_cast<double>(column(from) - cx)) - 1),
                                          std::max(0.0, std::abs(static_cast<double>(row(from) - cy)) - 1)) *
                               cell_;
        std::optional<Entry> best;
        double bestSquared = std::numeric_limits<double>::infinity();
        const long long maxRing = std::max({cx, cy, columns_ - 1 - cx, rows_ - 1 - cy});
        for (long long ring = 0; ring <= maxRing; ++ring) {
            for (long long y = cy - ring; y <= cy + ring; ++y) {
                const bool edgeRow = y == cy - ring || y == cy + ring;
                for (long long x = cx - ring; x <= cx + ring; x += edgeRow ? 1 : 2 * std::max(ring, 1LL)) {
                    if (x < 0 || y < 0 || x >= columns_ || y >= rows_)
                        continue;
                    auto& entries = cells_[static_cast<std::size_t>(y * columns_ + x)];
                    for (std::size_t i = 0; i < entries.size();) {
                        if (done(entries[i].stroke)) {
                            entries[i] = entries.back();
                            entries.pop_back();
                            --entries_;
                            continue;
                        }
                        const double d = squaredDistance(from, entries[i].at);
                        if (d < bestSquared) {
                            bestSquared = d;
                            best = entries[i];
                        }
                        ++i;
                    }
                }
            }
            // Every cell of the next ring lies at least `ring` cells away.
            if (best && std::sqrt(bestSquared) <= outside + static_cast<double>(ring) * cell_)
                break;
            if (entries_ == 0)
                break;
        }
        return best;
    }

private:
    long long column(const IntPoint& p) const
    {
        return static_cast<long long>(std::floor(static_cast<double>(p.X - left_) / cell_));
    }
    long long row(const IntPoint& p) const
    {
        return static_cast<long long>(std::floor(static_cast<double>(p.Y - bottom_) / cell_));
    }
    void put(const Entry& e)
    {
        cells_[static_cast<std::size_t>(row(e.at) * columns_ + column(e.at))].push_back(e);
        ++entries_;
    }
    void add(std::uint32_t index, const Stroke& s)
    {
        if (s.points.empty())
            return;
        if (!s.closed) {
            put({index, s.points.front(), false});
            put({index, s.points.back(), true});
            return;
        }
        // Along a loop a point at least every cell, so that a loop near the pen is always found.
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            const IntPoint& a = s.points[i];
            const IntPoint& b = s.points[(i + 1) % s.points.size()];
            put({index, a, false});
            const int steps = static_cast<int>(distance(a, b) / cell_);
            for (int k = 1; k <= steps; ++k) {
                const double t = static_cast<double>(k) / (steps + 1);
                put({index,
                     {a.X + static_cast<Coord>(std::llround(t * static_cast<double>(b.X - a.X))),
                      a.Y + static_cast<Coord>(std::llround(t * static_cast<double>(b.Y - a.Y)))},
                     false});
            }
        }
    }

    double cell_ = 1;
    Coord left_ = 0;
    Coord bottom_ = 0;
    long long columns_ = 1;
    long long rows_ = 1;
    std::vector<std::vector<Entry>> cells_;  // row by row
    std::size_t entries_ = 0;
};

// The point of the loop's outline nearest to `from`, inserted as a vertex: the loop starts there.
Path loopFrom(const Path& loop, const IntPoint& from)
{
    double best = std::numeric_limits<double>::infinity();
    std::size_t edge = 0;
    IntPoint at = loop.front();
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const IntPoint& a = loop[i];
        const IntPoint& b = loop[(i + 1) % loop.size()];
        const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0
                       ? (static_cast<double>(from.X - a.X) * dx + static_cast<double>(from.Y - a.Y) * dy) / length2
                       : 0;
        t = std::clamp(t, 0.0, 1.0);
        const IntPoint p{a.X + static_cast<Coord>(std::llround(t * dx)),
                         a.Y + static_cast<Coord>(std::llround(t * dy))};
        const double d = squaredDistance(p, from);
        if (d < best) {
            best = d;
            edge = i;
            at = p;
        }
    }
    Path path{at};
    path.reserve(loop.size() + 2);
    for (std::size_t k = 1; k <= loop.size(); ++k) {
        const IntPoint& p = loop[(edge + k) % loop.size()];
        if (p != path.back())
            path.push_back(p);
    }
    if (path.back() != at)
        path.push_back(at);
    return path;
}

// A region's edges filed by horizontal bands, so that a move is tested only against the edges of
// the bands it spans: a ground plane's contours span the whole board, and sweeping them for every
// move between its rings cost most of the ordering.
class RegionTest {
public:
    explicit RegionTest(const ClipperLib::Paths& region)
    {
        Coord low = std::numeric_limits<Coord>::max(), high = std::numeric_limits<Coord>::min();
        for (const Path& contour : region)
            for (std::size_t i = 0; i < contour.size(); ++i) {
                const IntPoint& p = contour[i];
                const IntPoint& q = contour[(i + 1) % contour.size()];
                edges_.push_back({p, q});
                low = std::min(low, p.Y);
                high = std::max(high, p.Y);
            }
        if (edges_.empty())
            return;
        bottom_ = low;
        // About a few edges a band; bands no finer than a coordinate unit.
        const auto count = static_cast<long long>(std::max<std::size_t>(1, edges_.size() / 4));
        bandHeight_ = std::max<double>(1, static_cast<double>(high - low + 1) / static_cast<double>(count));
        bands_.resize(static_cast<std::size_t>(band(static_cast<double>(high))) + 1);
        for (std::uint32_t e = 0; e < edges_.size(); ++e) {
            const auto [y0, y1] = std::minmax(edges_[e].p.Y, edges_[e].q.Y);
            for (long long b = band(static_cast<double>(y0)); b <= band(static_cast<double>(y1)); ++b)
                bands_[static_cast<std::size_t>(b)].push_back(e);
        }
    }

    // Whether the move from a to b stays inside the region (non-zero winding), give or take
    // `slack` of its length: the pieces of the move between its crossings with the contours
    // count where their middle lies inside.
    bool staysInside(const IntPoint& a, const IntPoint& b, double slack) const
    {
        const double length = distance(a, b);
        std::vector<double> cuts{0.0, 1.0};
        const auto [lowX, highX] = std::minmax(a.X, b.X);
        const auto [lowY, highY] = std::minmax(a.Y, b.Y);
        // An edge spanning several bands is met in each: its crossing is cut more than once, and
        // the pieces of no length between equal cuts are skipped below.
        for (long long y = band(static_cast<double>(lowY)); y <= band(static_cast<double>(highY)); ++y)
            for (const std::uint32_t e : bandAt(y)) {
                const Edge& edge = edges_[e];
                if (std::max(edge.p.X, edge.q.X) < lowX || std::min(edge.p.X, edge.q.X) > highX)
                    continue;
                if (const auto t = crossing(a, b, edge.p, edge.q))
                    cuts.push_back(*t);
            }
        std::sort(cuts.begin(), cuts.end());
        double inside = 0;
        for (std::size_t i = 1; i < cuts.size(); ++i) {
            const double t0 = cuts[i - 1], t1 = cuts[i];
            if (t1 <= t0)
                continue;
            const double t = (t0 + t1) / 2;
            if (contains(static_cast<double>(a.X) + t * static_cast<double>(b.X - a.X),
                         static_cast<double>(a.Y) + t * static_cast<double>(b.Y - a.Y)))
                inside += (t1 - t0) * length;
        }
        return inside >= length - slack;
    }

private:
    struct Edge {
        IntPoint p, q;
    };

    long long band(double y) const
    {
        return static_cast<long long>(std::floor((y - static_cast<double>(bottom_)) / bandHeight_));
    }
    // The edges filed under band y; none outside the region's height.
    const std::vector<std::uint32_t>& bandAt(long long y) const
    {
        static const std::vector<std::uint32_t> none;
        return y < 0 || y >= static_cast<long long>(bands_.size()) ? none : bands_[static_cast<std::size_t>(y)];
    }

    // Where along a -> b (0..1) the edge p -> q crosses it, if it does.
    static std::optional<double> crossing(const IntPoint& a, const IntPoint& b, const IntPoint& p, const IntPoint& q)
    {
        const double rx = static_cast<double>(b.X - a.X), ry = static_cast<double>(b.Y - a.Y);
        const double sx = static_cast<double>(q.X - p.X), sy = static_cast<double>(q.Y - p.Y);
        const double denominator = rx * sy - ry * sx;
        if (denominator == 0)
            return std::nullopt;  // parallel: a move along an edge stays on the boundary
        const double px = static_cast<double>(p.X - a.X), py = static_cast<double>(p.Y - a.Y);
        const double t = (px * sy - py * sx) / denominator, u = (px * ry - py * rx) / denominator;
        if (t <= 0 || t >= 1 || u < 0 || u > 1)
            return std::nullopt;
        return t;
    }

    // The winding number of the region around (x, y) is not zero. Only edges spanning y count,
    // and each of them is filed in y's band.
    bool contains(double x, double y) const
    {
        int winding = 0;
        for (const std::uint32_t e : bandAt(band(y))) {
            const IntPoint& p = edges_[e].p;
            const IntPoint& q = edges_[e].q;
            const double py = static_cast<double>(p.Y), qy = static_cast<double>(q.Y);
            if ((py <= y) == (qy <= y))
                continue;
            const double cx = static_cast<double>(p.X) + (y - py) / (qy - py) * static_cast<double>(q.X - p.X);
            if (cx > x)
                winding += qy > py ? 1 : -1;
        }
        return winding != 0;
    }

    std::vector<Edge> edges_;
    Coord bottom_ = 0;
    double bandHeight_ = 1;
    std::vector<std::vector<std::uint32_t>> bands_;
};

}  // namespace

std::vector<Path> orderStrokes(std::vector<Stroke> strokes, const std::vector<ClipperLib::Paths>& regions, double slack)
{
    std::vector<bool> testable;
    std::vector<std::optional<RegionTest>> tests(regions.size());  // made when first needed
    const auto testOf = [&](int region) -> const RegionTest& {
        auto& test = tests[static_cast<std::size_t>(region)];
        return test ? *test : test.emplace(regions[static_cast<std::size_t>(region)]);
    };
    for (const ClipperLib::Paths& region : regions) {
        std::size_t vertices = 0;
        for (const Path& p : region)
            vertices += p.size();
        testable.push_back(vertices <= MaxRegionVerticesToTest);
    }
    std::vector<Path> drawn;
    std::erase_if(strokes, [](const Stroke& s) { return s.points.empty(); });
    if (strokes.empty())
        return drawn;
    EntryGrid grid(strokes);
    std::vector<std::uint8_t> done(strokes.size(), 0);
    auto isDone = [&](std::uint32_t i) { return done[i] != 0; };
    IntPoint pen{0, 0};
    double penClearance = -1;
    int penRegion = -1;
    while (auto entry = grid.nearest(pen, isDone)) {
        Stroke& s = strokes[entry->stroke];
        done[entry->stroke] = 1;
        Path path;
        if (s.closed)
            path = loopFrom(s.points, pen);
        else {
            path = std::move(s.points);
            if (entry->last)
                std::reverse(path.begin(), path.end());
        }
        const bool join = !drawn.empty() && penClearance >= 0 && s.clearance >= 0 &&
                          (distance(pen, path.front()) <= penClearance + s.clearance + slack ||
                           (s.region >= 0 && s.region == penRegion && testable[s.region] &&
                            testOf(s.region).staysInside(pen, path.front(), slack)));
        if (join)
            drawn.back().insert(drawn.back().end(), path.begin() + (path.front() == pen ? 1 : 0), path.end());
        else
            drawn.push_back(std::move(path));
        pen = drawn.back().back();
        penClearance = s.clearance;
        penRegion = s.region;
    }
    return drawn;
}

}  // namespace korvelin::gerber
