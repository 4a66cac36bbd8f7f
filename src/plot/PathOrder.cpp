#include "plot/PathOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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
    EndGrid(const std::vector<Path>& paths) : paths_(paths)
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
            cells_[cellIndex(paths[i].front())].push_back(int(2 * i));
            if (paths[i].reversible)  // a path that may not be turned is entered by its first point only
                cells_[cellIndex(paths[i].back())].push_back(int(2 * i + 1));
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
    const std::vector<Path>& paths_;
    XY origin_;
    double cell_ = 1;
    std::int64_t columns_ = 1, rows_ = 1;
    std::vector<std::vector<int>> cells_;
    std::vector<bool> taken_;
    std::size_t left_ = 0;

    std::size_t cellIndex(XY p) const
    {
        return std::size_t(std::int64_t((p.y - origin_.y) / cell_) * columns_ +
                           std::int64_t((p.x - origin_.x) / cell_));
    }
    void visitCell(std::size_t c, XY p, double& best, int& bestNode)
    {
        std::vector<int>& cell = cells_[c];
        // Ends of placed paths leave the cell as they are met.
        for (std::size_t i = 0; i < cell.size();) {
            const int node = cell[i];
            if (taken_[std::size_t(node / 2)]) {
                cell[i] = cell.back();
                cell.pop_back();
                continue;
            }
            const Path& path = paths_[std::size_t(node / 2)];
            const double d = distance(p, node % 2 == 0 ? path.front() : path.back());
            if (d < best || (d == best && node < bestNode)) {
                best = d;
                bestNode = node;
            }
            ++i;
        }
    }
};

// How far along the order 2-opt and Or-opt look for a move.
constexpr std::size_t Window = 40;

class Improver {
public:
    Improver(const std::vector<Path>& paths, std::vector<Placed>& order, XY from,
             std::chrono::steady_clock::time_point deadline)
        : paths_(paths), o_(order), from_(from), deadline_(deadline)
    {
    }

    // False when the time ran out first.
    bool run()
    {
        bool improved = true;
        while (improved) {
            improved = false;
            for (std::size_t i = 0; i < o_.size(); ++i) {
                if (outOfTime())
                    return false;
                improved |= twoOpt(i);
                improved |= orOpt(i);
            }
        }
        return true;
    }

private:
    const std::vector<Path>& paths_;
    std::vector<Placed>& o_;
    XY from_;
    std::chrono::steady_clock::time_point deadline_;
    std::size_t checks_ = 0;

    static constexpr double Gain = 1e-9;

    bool outOfTime()
    {
        if (++checks_ % 64 != 0)
            return false;
        return std::chrono::steady_clock::now() >= deadline_;
    }
    XY endBefore(std::size_t i) const { return i == 0 ? from_ : endOf(paths_, o_[i - 1]); }
    XY start(std::size_t i) const { return startOf(paths_, o_[i]); }
    XY end(std::size_t i) const { return endOf(paths_, o_[i]); }
    // The travel into position i+1 (none past the last path).
    double after(std::size_t i, XY fromPoint) const
    {
        return i + 1 < o_.size() ? distance(fromPoint, start(i + 1)) : 0;
    }

    // Reverses o_[i..j] for a shorter travel.
    bool twoOpt(std::size_t i)
    {
        const XY a = endBefore(i);
        for (std::size_t j = i; j < o_.size() && j < i + Window; ++j) {
            if (!paths_[o_[j].path].reversible)
                return false;  // the stretch would turn it
            if (j == i)
                continue;
            const double now = distance(a, start(i)) + after(j, end(j));
            const double next = distance(a, end(j)) + (j + 1 < o_.size() ? distance(start(i), start(j + 1)) : 0);
            if (next < now - Gain) {
                std::reverse(o_.begin() + std::ptrdiff_t(i), o_.begin() + std::ptrdiff_t(j + 1));
                for (std::size_t k = i; k <= j; ++k)
                    o_[k].reversed = !o_[k].reversed;
                return true;
            }
        }
        return false;
    }

    // Moves o_[i..i+len-1] elsewhere nearby, either way round.
    bool orOpt(std::size_t i)
    {
        bool turnable = true;
        for (std::size_t len = 1; len <= 3 && i + len <= o_.size(); ++len) {
            const std::size_t last = i + len - 1;
            turnable = turnable && paths_[o_[last].path].reversible;
            const XY before = endBefore(i);
            const double removed = distance(before, start(i)) + after(last, end(last)) -
                                   (last + 1 < o_.size() ? distance(before, start(last + 1)) : 0);
            const std::size_t lo = i > Window ? i - Window : 0;
            const std::size_t hi = std::min(o_.size(), last + Window);
            for (std::size_t k = lo; k < hi; ++k) {
                if (k + 1 >= i && k <= last)
                    continue;  // the block between o_[k] and o_[k+1]: not inside or beside itself
                const XY kEnd = endOf(paths_, o_[k]);
                const double gap = k + 1 < o_.size() ? distance(kEnd, start(k + 1)) : 0;
                const double kept =
                    distance(kEnd, start(i)) + (k + 1 < o_.size() ? distance(end(last), start(k + 1)) : 0) - gap;
                const double turned = turnable ? distance(kEnd, end(last)) +
                                                     (k + 1 < o_.size() ? distance(start(i), start(k + 1)) : 0) - gap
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
        std::vector<Placed> block(o_.begin() + std::ptrdiff_t(i), o_.begin() + std::ptrdiff_t(i + len));
        if (turn) {
            std::reverse(block.begin(), block.end());
            for (Placed& p : block)
                p.reversed = !p.reversed;
        }
        o_.erase(o_.begin() + std::ptrdiff_t(i), o_.begin() + std::ptrdiff_t(i + len));
        const std::size_t at = k < i ? k + 1 : k + 1 - len;
        o_.insert(o_.begin() + std::ptrdiff_t(at), block.begin(), block.end());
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
    EndGrid grid(paths);
    XY at = from;
    for (std::size_t n = 0; n < paths.size(); ++n) {
        const Placed next = grid.takeNearest(at);
        result.order.push_back(next);
        at = endOf(paths, next);
    }
    result.improvedToEnd = Improver(paths, result.order, from, deadline).run();
    return result;
}

}  // namespace korvelin::plot
