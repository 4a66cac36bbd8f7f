#include "plot/PathOrder.h"

#include "platform/Parallel.h"
#include "plot/PointGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <utility>

namespace korvelin::plot {

namespace {

XY startOf(const std::vector<Path>& paths, const Placed& p)
{
    return p.reversed ? paths[p.path].back() : paths[p.path].front();
}
XY endOf(const std::vector<Path>& paths, const Placed& p)
{
    return p.reversed ? paths[p.path].front() : paths[p.path].back();
}

// Path ends in square cells, each path taken out once placed.
class EndGrid {
public:
    EndGrid(const std::vector<Path>& paths)
    {
        double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        for (const Path& p : paths)
            for (XY q : {p.front(), p.back()}) {
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
                x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
        origin_ = {x0, y0};
        // About two ends a cell.
        const double area = std::max(1.0, (x1 - x0) * (y1 - y0));
        cell_ = std::max(1.0, std::sqrt(area / double(std::max<std::size_t>(1, paths.size()))));
        columns_ = std::int64_t((x1 - x0) / cell_) + 1;
        rows_ = std::int64_t((y1 - y0) / cell_) + 1;
        cells_.resize(std::size_t(columns_ * rows_));
        for (std::size_t i = 0; i < paths.size(); ++i) {
            cells_[cellIndex(paths[i].front())].push_back({paths[i].front(), int(2 * i)});
            if (paths[i].reversible)  // a path that may not be turned is entered by its first point only
                cells_[cellIndex(paths[i].back())].push_back({paths[i].back(), int(2 * i + 1)});
        }
        left_ = paths.size();
        taken_.assign(paths.size(), false);
    }

    // The free path end nearest `p`, taken out; the path is entered by it.
    Placed takeNearest(XY p)
    {
        const std::int64_t cx = std::clamp(std::int64_t((p.x - origin_.x) / cell_), std::int64_t(0), columns_ - 1);
        const std::int64_t cy = std::clamp(std::int64_t((p.y - origin_.y) / cell_), std::int64_t(0), rows_ - 1);
        double best = std::numeric_limits<double>::max();
        int bestNode = -1;
        const std::int64_t maxRing = std::max(columns_, rows_);
        for (std::int64_t r = 0; r <= maxRing; ++r) {
            // Cells of ring r lie at least (r - 1) cells away from p.
            if (bestNode >= 0 && double(r - 1) * cell_ > best)
                break;
            for (std::int64_t y = cy - r; y <= cy + r; ++y) {
                if (y < 0 || y >= rows_)
                    continue;
                const bool edgeRow = y == cy - r || y == cy + r;
                for (std::int64_t x = cx - r; x <= cx + r; x += edgeRow ? 1 : 2 * r) {
                    if (x >= 0 && x < columns_)
                        visitCell(std::size_t(y * columns_ + x), p, best, bestNode);
                    if (r == 0)
                        break;
                }
            }
        }
        const std::size_t path = std::size_t(bestNode / 2);
        taken_[path] = true;
        --left_;
        return {path, bestNode % 2 == 1};
    }

private:
    struct End {
        XY at;
        int node;
    };
    XY origin_;
    double cell_ = 1;
    std::int64_t columns_ = 1, rows_ = 1;
    std::vector<std::vector<End>> cells_;
    std::vector<bool> taken_;
    std::size_t left_ = 0;

    std::size_t cellIndex(XY p) const
    {
        return std::size_t(std::int64_t((p.y - origin_.y) / cell_) * columns_ +
                           std::int64_t((p.x - origin_.x) / cell_));
    }
    void visitCell(std::size_t c, XY p, double& best, int& bestNode)
    {
        std::vector<End>& cell = cells_[c];
        // Ends of placed paths leave the cell as they are met.
        for (std::size_t i = 0; i < cell.size();) {
            const int node = cell[i].node;
            if (taken_[std::size_t(node / 2)]) {
                cell[i] = cell.back();
                cell.pop_back();
                continue;
            }
            const double d = gap(p, cell[i].at);
            if (d < best || (d == best && node < bestNode)) {
                best = d;
                bestNode = node;
            }
            ++i;
        }
    }
};

// How many nearby paths each path's moves are tried with, and how far along the order a move
// may carry or turn a stretch (the work of a move grows with it).
constexpr std::size_t Neighbours = 8;
constexpr std::size_t Reach = 1000;

// Paths a share of the neighbour search on one thread takes.
constexpr std::size_t PathsPerShare = 4096;

// For each path, the few paths whose ends lie nearest its ends, nearest first.
// `ends`: the front and the back of each path.
std::vector<std::uint32_t> nearestPaths(const std::vector<XY>& ends, std::vector<std::uint8_t>& counts)
{
    const PointGrid grid(ends, 1);
    const std::size_t paths = ends.size() / 2;
    std::vector<std::uint32_t> nearest(paths * Neighbours);
    counts.assign(paths, 0);
    // Each path's neighbours depend on nothing else found: shares of the paths are searched at once.
    std::vector<std::size_t> shares((paths + PathsPerShare - 1) / PathsPerShare);
    std::iota(shares.begin(), shares.end(), 0);
    forEachInParallel(shares, [&](std::size_t share) {
        std::vector<std::pair<double, std::uint32_t>> found;
        for (std::size_t i = share * PathsPerShare; i < std::min(paths, (share + 1) * PathsPerShare); ++i) {
            found.clear();
            for (const XY end : {ends[2 * i], ends[2 * i + 1]})
                grid.near(end, grid.cell(), [&](int node) {
                    if (std::size_t(node / 2) != i)
                        found.push_back({gap(end, ends[std::size_t(node)]), std::uint32_t(node / 2)});
                });
            std::sort(found.begin(), found.end());
            std::uint8_t& count = counts[i];
            for (const auto& [d, path] : found) {
                if (count == Neighbours)
                    break;
                const auto taken = nearest.begin() + std::ptrdiff_t(i * Neighbours);
                if (std::find(taken, taken + count, path) == taken + count)
                    nearest[i * Neighbours + count++] = path;
            }
        }
    });
    return nearest;
}

// 2-opt and Or-opt moves with the paths near each place of the order, first improvement taken;
// a place is looked at again only when a move changed the travel beside it.
class Improver {
public:
    // `order` is read from run() on: the neighbour lists may be found while it is being made.
    Improver(const std::vector<Path>& paths, std::vector<Placed>& order, XY from,
             std::chrono::steady_clock::time_point deadline)
        : o_(order), from_(from), deadline_(deadline), at_(paths.size()), waiting_(paths.size(), true)
    {
        // The ends kept side by side: the moves read little else.
        ends_.reserve(2 * paths.size());
        for (const Path& path : paths) {
            ends_.push_back(path.front()), ends_.push_back(path.back());
            reversible_.push_back(path.reversible);
        }
        nearest_ = nearestPaths(ends_, counts_);
    }

    // False when the time ran out first.
    bool run()
    {
        for (std::size_t k = 0; k < o_.size(); ++k) {
            at_[o_[k].path] = k;
            queue_.push_back(o_[k].path);
        }
        while (!queue_.empty()) {
            if (outOfTime())
                return false;
            const std::size_t path = queue_.front();
            queue_.pop_front();
            waiting_[path] = false;
            const std::size_t i = at_[path];
            if (!twoOpt(i))
                orOpt(i);
        }
        return true;
    }

private:
    std::vector<XY> ends_;  // front and back of each path
    std::vector<std::uint8_t> reversible_;
    std::vector<Placed>& o_;
    XY from_;
    std::chrono::steady_clock::time_point deadline_;
    std::size_t checks_ = 0;
    std::vector<std::uint32_t> nearest_;
    std::vector<std::uint8_t> counts_;
    std::vector<std::size_t> at_;  // each path's place in the order
    std::deque<std::size_t> queue_;
    std::vector<bool> waiting_;

    static constexpr double Gain = 1e-9;

    bool outOfTime()
    {
        if (++checks_ % 64 != 0)
            return false;
        return std::chrono::steady_clock::now() >= deadline_;
    }
    XY endBefore(std::size_t i) const { return i == 0 ? from_ : end(i - 1); }
    XY start(std::size_t i) const { return ends_[2 * o_[i].path + (o_[i].reversed ? 1 : 0)]; }
    XY end(std::size_t i) const { return ends_[2 * o_[i].path + (o_[i].reversed ? 0 : 1)]; }
    // The travel into position i+1 (none past the last path).
    double after(std::size_t i, XY fromPoint) const { return i + 1 < o_.size() ? gap(fromPoint, start(i + 1)) : 0; }
    std::span<const std::uint32_t> near(std::size_t i) const
    {
        const std::size_t path = o_[i].path;
        return {nearest_.data() + path * Neighbours, counts_[path]};
    }
    bool turnable(std::size_t first, std::size_t last) const
    {
        for (std::size_t k = first; k <= last; ++k)
            if (!reversible_[o_[k].path])
                return false;
        return true;
    }
    void wake(std::size_t i)
    {
        if (i < o_.size() && !waiting_[o_[i].path]) {
            waiting_[o_[i].path] = true;
            queue_.push_back(o_[i].path);
        }
    }
    void placeAgain(std::size_t first, std::size_t end)
    {
        for (std::size_t k = first; k < end; ++k)
            at_[o_[k].path] = k;
    }

    // Turns o_[s..e] round when that shortens the travel.
    bool reverse(std::size_t s, std::size_t e)
    {
        const XY a = endBefore(s);
        const double now = gap(a, start(s)) + after(e, end(e));
        const double next = gap(a, end(e)) + (e + 1 < o_.size() ? gap(start(s), start(e + 1)) : 0);
        if (!(next < now - Gain) || !turnable(s, e))
            return false;
        std::reverse(o_.begin() + std::ptrdiff_t(s), o_.begin() + std::ptrdiff_t(e + 1));
        for (std::size_t k = s; k <= e; ++k)
            o_[k].reversed = !o_[k].reversed;
        placeAgain(s, e + 1);
        for (const std::size_t k : {s - 1, s, e, e + 1})
            wake(k);
        return true;
    }

    // 2-opt: a new connection from the end of o_[i-1] to the end of a path near it, by turning
    // the stretch between.
    bool twoOpt(std::size_t i)
    {
        if (i == 0)
            return false;
        for (const std::uint32_t q : near(i - 1)) {
            const std::size_t j = at_[q];
            if (j >= i && j - i < Reach && reverse(i, j))
                return true;
            if (j + 1 < i && i - 1 - j < Reach && reverse(j + 1, i - 1))
                return true;
        }
        return false;
    }

    // Or-opt: moves o_[i..i+len-1] beside a path near one of its ends, either way round.
    bool orOpt(std::size_t i)
    {
        bool turnable = true;
        for (std::size_t len = 1; len <= 3 && i + len <= o_.size(); ++len) {
            const std::size_t last = i + len - 1;
            turnable = turnable && reversible_[o_[last].path];
            const XY before = endBefore(i);
            const double removed = gap(before, start(i)) + after(last, end(last)) -
                                   (last + 1 < o_.size() ? gap(before, start(last + 1)) : 0);
            for (const std::size_t blockEnd : {i, last})
                for (const std::uint32_t q : near(blockEnd))
                    for (const std::size_t k : {at_[q], at_[q] - 1}) {
                        // k: the block goes between o_[k] and o_[k+1]; not inside or beside itself
                        if (k >= o_.size() || (k + 1 >= i && k <= last) || (k < i ? i - k : k - i) > Reach)
                            continue;
                        const XY kEnd = end(k);
                        const double gapNow = k + 1 < o_.size() ? gap(kEnd, start(k + 1)) : 0;
                        const double kept =
                            gap(kEnd, start(i)) + (k + 1 < o_.size() ? gap(end(last), start(k + 1)) : 0) - gapNow;
                        const double turned =
                            turnable
                                ? gap(kEnd, end(last)) + (k + 1 < o_.size() ? gap(start(i), start(k + 1)) : 0) - gapNow
                                : std::numeric_limits<double>::max();
                        if (std::min(kept, turned) < removed - Gain) {
                            move(i, len, k, turned < kept);
                            return true;
                        }
                    }
        }
        return false;
    }

    void move(std::size_t i, std::size_t len, std::size_t k, bool turn)
    {
        const auto first = o_.begin() + std::ptrdiff_t(i);
        std::size_t at, gapAt;  // where the block lands, and the place after the gap it leaves
        if (k < i) {
            std::rotate(o_.begin() + std::ptrdiff_t(k + 1), first, first + std::ptrdiff_t(len));
            at = k + 1, gapAt = i + len;
            placeAgain(k + 1, i + len);
        } else {
            std::rotate(first, first + std::ptrdiff_t(len), o_.begin() + std::ptrdiff_t(k + 1));
            at = k + 1 - len, gapAt = i;
            placeAgain(i, k + 1);
        }
        if (turn) {
            std::reverse(o_.begin() + std::ptrdiff_t(at), o_.begin() + std::ptrdiff_t(at + len));
            for (std::size_t m = at; m < at + len; ++m)
                o_[m].reversed = !o_[m].reversed;
            placeAgain(at, at + len);
        }
        for (const std::size_t m : {at - 1, at, at + len - 1, at + len, gapAt - 1, gapAt})
            wake(m);
    }
};

}  // namespace

double travel(const std::vector<Path>& paths, const std::vector<Placed>& order, XY from)
{
    double sum = 0;
    for (const Placed& p : order) {
        sum += distance(from, startOf(paths, p));
        from = endOf(paths, p);
    }
    return sum;
}

OrderResult orderPaths(const std::vector<Path>& paths, XY from, std::chrono::steady_clock::time_point deadline)
{
    OrderResult result;
    if (paths.empty())
        return result;
    // The nearest-neighbour order, and at the same time the neighbour lists of the improvement.
    std::optional<Improver> improver;
    forEachInParallel({0, 1}, [&](std::size_t job) {
        if (job == 1) {
            improver.emplace(paths, result.order, from, deadline);
            return;
        }
        EndGrid grid(paths);
        XY at = from;
        for (std::size_t n = 0; n < paths.size(); ++n) {
            const Placed next = grid.takeNearest(at);
            result.order.push_back(next);
            at = endOf(paths, next);
        }
    });
    result.improvedToEnd = improver->run();
    return result;
}

}  // namespace korvelin::plot
