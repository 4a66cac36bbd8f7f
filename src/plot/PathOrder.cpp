#include "plot/PathOrder.h"

#include "plot/PointGrid.h"
#include "plot/Shares.h"

#include <algorithm>
#include <array>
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

// What the order reads of a path: its ends, and whether it may be drawn from its last point.
struct Ends {
    XY front, back;
    bool reversible = true;
};

XY endOf(const std::vector<Ends>& ends, const Placed& p)
{
    return p.reversed ? ends[p.path].front : ends[p.path].back;
}

// Path ends in square cells, each path taken out once placed.
class EndGrid {
public:
    explicit EndGrid(const std::vector<Ends>& paths)
    {
        double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        for (const Ends& p : paths)
            for (XY q : {p.front, p.back}) {
                x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
                x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            }
        origin_ = {x0, y0};
        // About two ends a cell.
        const double area = std::max(1.0, (x1 - x0) * (y1 - y0));
        cell_ = std::max(1.0, std::sqrt(area / double(std::max<std::size_t>(1, paths.size()))));
        columns_ = std::int64_t((x1 - x0) / cell_) + 1;
        rows_ = std::int64_t((y1 - y0) / cell_) + 1;
        // Each cell's ends stored flat, in the order of their numbers; a path that may not be
        // turned is entered by its first point only.
        const auto entered = [&](std::size_t node) { return node % 2 == 0 || paths[node / 2].reversible; };
        const auto endAt = [&](std::size_t node) {
            return node % 2 == 0 ? paths[node / 2].front : paths[node / 2].back;
        };
        start_.assign(std::size_t(columns_ * rows_) + 1, 0);
        for (std::size_t node = 0; node < 2 * paths.size(); ++node)
            if (entered(node))
                ++start_[cellIndex(endAt(node)) + 1];
        for (std::size_t c = 1; c < start_.size(); ++c)
            start_[c] += start_[c - 1];
        live_.assign(start_.size() - 1, 0);
        ends_.resize(start_.back());
        for (std::size_t node = 0; node < 2 * paths.size(); ++node)
            if (entered(node)) {
                const std::size_t c = cellIndex(endAt(node));
                ends_[start_[c] + live_[c]++] = {endAt(node), int(node)};
            }
        left_ = paths.size();
        taken_.assign(paths.size(), false);
    }

    // The free path end nearest `p`, taken out; the path is entered by it.
    Placed takeNearest(XY p)
    {
        const std::int64_t cx = std::clamp(std::int64_t((p.x - origin_.x) / cell_), std::int64_t(0), columns_ - 1);
        const std::int64_t cy = std::clamp(std::int64_t((p.y - origin_.y) / cell_), std::int64_t(0), rows_ - 1);
        double best = std::numeric_limits<double>::max();  // squared
        int bestNode = -1;
        const std::int64_t maxRing = std::max(columns_, rows_);
        for (std::int64_t r = 0; r <= maxRing; ++r) {
            // Cells of ring r lie at least (r - 1) cells away from p.
            const double ringGap = double(r - 1) * cell_;
            if (bestNode >= 0 && ringGap > 0 && ringGap * ringGap > best)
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
    std::vector<End> ends_;             // cell by cell
    std::vector<std::uint32_t> start_;  // the first of each cell's ends, and the end
    std::vector<std::uint32_t> live_;   // how many of a cell's ends are still free (the first ones)
    std::vector<bool> taken_;
    std::size_t left_ = 0;

    std::size_t cellIndex(XY p) const
    {
        return std::size_t(std::int64_t((p.y - origin_.y) / cell_) * columns_ +
                           std::int64_t((p.x - origin_.x) / cell_));
    }
    // `best`: the squared distance of the nearest end found so far.
    void visitCell(std::size_t c, XY p, double& best, int& bestNode)
    {
        End* cell = ends_.data() + start_[c];
        std::uint32_t& live = live_[c];
        // Ends of placed paths leave the cell as they are met.
        for (std::size_t i = 0; i < live;) {
            const int node = cell[i].node;
            if (taken_[std::size_t(node / 2)]) {
                cell[i] = cell[--live];
                continue;
            }
            const double d = gapSquared(p, cell[i].at);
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
constexpr std::size_t Neighbours = 5;
constexpr std::size_t Reach = 1000;
// The longest block an Or-opt move carries: blocks of three cost a third of the moves' work
// and shortened the travel by less than 1 %.
constexpr std::size_t LongestBlock = 2;

// Paths a share of the neighbour search on one thread takes.
constexpr std::size_t PathsPerShare = 4096;

// The nearest few paths found so far, by the distance of their nearest ends (offered squared),
// then their number.
class NearestFew {
public:
    void clear() { count_ = 0; }
    void offer(double d, std::uint32_t path)
    {
        const Entry e{d, path};
        std::size_t at = 0;
        while (at < count_ && found_[at].path != path)
            ++at;
        if (at < count_) {
            if (!(e < found_[at]))
                return;  // found nearer already
        } else if (count_ < Neighbours) {
            at = count_++;
        } else if (e < found_[count_ - 1]) {
            at = count_ - 1;  // the farthest gives way
        } else {
            return;
        }
        // Moved towards the front to its place.
        for (; at > 0 && e < found_[at - 1]; --at)
            found_[at] = found_[at - 1];
        found_[at] = e;
    }
    std::size_t size() const { return count_; }
    std::uint32_t operator[](std::size_t k) const { return found_[k].path; }

private:
    struct Entry {
        double d;
        std::uint32_t path;
        bool operator<(const Entry& o) const { return d < o.d || (d == o.d && path < o.path); }
    };
    std::array<Entry, Neighbours> found_{};
    std::size_t count_ = 0;
};

// For each path, the few paths whose ends lie nearest its ends, nearest first, among the ends
// within half a cell of the grid (about one end a cell) in x and in y: the four cells nearest an
// end rather than the nine around it, as good neighbours for the moves at half the work.
// `ends`: the front and the back of each path.
std::vector<std::uint32_t> nearestPaths(const std::vector<XY>& ends, std::vector<std::uint8_t>& counts, bool parallel)
{
    const PointGrid grid(ends, 1);
    const std::size_t paths = ends.size() / 2;
    std::vector<std::uint32_t> nearest(paths * Neighbours);
    counts.assign(paths, 0);
    // Each path's neighbours depend on nothing else found: shares of the paths are searched at once.
    forEachShare((paths + PathsPerShare - 1) / PathsPerShare,
                 [&](std::size_t share) {
                     NearestFew found;
                     for (std::size_t i = share * PathsPerShare; i < std::min(paths, (share + 1) * PathsPerShare);
                          ++i) {
                         found.clear();
                         for (const XY end : {ends[2 * i], ends[2 * i + 1]})
                             grid.near(end, grid.cell() / 2, [&](int node) {
                                 if (std::size_t(node / 2) != i)
                                     found.offer(gapSquared(end, ends[std::size_t(node)]), std::uint32_t(node / 2));
                             });
                         counts[i] = std::uint8_t(found.size());
                         for (std::size_t k = 0; k < found.size(); ++k)
                             nearest[i * Neighbours + k] = found[k];
                     }
                 },
                 parallel);
    return nearest;
}

// 2-opt and Or-opt moves with the paths near each place of the order, first improvement taken;
// a place is looked at again only when a move changed the travel beside it.
class Improver {
public:
    // `order` is read from run() on: the neighbour lists may be found while it is being made.
    Improver(const std::vector<Ends>& paths, std::vector<Placed>& order, XY from,
             std::chrono::steady_clock::time_point deadline, bool parallel)
        : o_(order), from_(from), deadline_(deadline), at_(paths.size()), waiting_(paths.size(), true)
    {
        // The ends kept side by side: the moves read little else.
        ends_.reserve(2 * paths.size());
        for (const Ends& path : paths) {
            ends_.push_back(path.front), ends_.push_back(path.back);
            reversible_.push_back(path.reversible);
        }
        nearest_ = nearestPaths(ends_, counts_, parallel);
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
        for (std::size_t len = 1; len <= LongestBlock && i + len <= o_.size(); ++len) {
            const std::size_t last = i + len - 1;
            turnable = turnable && reversible_[o_[last].path];
            const XY before = endBefore(i);
            const double removed = gap(before, start(i)) + after(last, end(last)) -
                                   (last + 1 < o_.size() ? gap(before, start(last + 1)) : 0);
            // A block of one path has one end to look near.
            for (const std::size_t blockEnd : {i, last == i ? o_.size() : last})
                for (const std::uint32_t q : blockEnd < o_.size() ? near(blockEnd) : std::span<const std::uint32_t>())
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

// The order of one set of paths: the nearest-neighbour order, and at the same time (when
// `parallel`) the neighbour lists of the improvement, then the improvement.
OrderResult orderRun(const std::vector<Ends>& paths, XY from, std::chrono::steady_clock::time_point deadline,
                     bool parallel)
{
    OrderResult result;
    if (paths.empty())
        return result;
    std::optional<Improver> improver;
    forEachShare(
        2,
        [&](std::size_t job) {
            if (job == 1) {
                improver.emplace(paths, result.order, from, deadline, parallel);
                return;
            }
            EndGrid grid(paths);
            XY at = from;
            for (std::size_t n = 0; n < paths.size(); ++n) {
                const Placed next = grid.takeNearest(at);
                result.order.push_back(next);
                at = endOf(paths, next);
            }
        },
        parallel);
    result.improvedToEnd = improver->run();
    return result;
}

// A long run is ordered in vertical strips of about this many paths at once, up to MaxStrips.
constexpr std::size_t PathsPerStrip = 4096;
constexpr std::size_t MaxStrips = 16;
// Strips ordered on up to this many threads at once (see forEachInParallel): a count a little
// above it would take two rounds for little gain, and is cut down to it.
constexpr std::size_t StripsAtOnce = 8;

std::vector<Ends> endsOf(const std::vector<Path>& paths)
{
    std::vector<Ends> ends;
    ends.reserve(paths.size());
    for (const Path& p : paths)
        ends.push_back({p.front(), p.back(), p.reversible});
    return ends;
}

std::size_t stripCount(std::size_t paths)
{
    const std::size_t count = std::clamp<std::size_t>(paths / PathsPerStrip, 1, MaxStrips);
    return count > StripsAtOnce && count < MaxStrips ? StripsAtOnce : count;
}
// The columns the paths' middles are counted in to cut the strips.
constexpr std::size_t StripColumns = 4096;

// The paths in `count` strips of nearly equal numbers by the x of their middles (`middles`, one a
// path), left to right, each in the order of the paths' numbers.
std::vector<std::vector<std::uint32_t>> stripsOf(const std::vector<double>& middles, std::size_t count)
{
    double x0 = std::numeric_limits<double>::max(), x1 = -x0;
    for (const double x : middles)
        x0 = std::min(x0, x), x1 = std::max(x1, x);
    const double width = std::max(x1 - x0, 1.0);
    std::vector<std::uint32_t> column(middles.size());
    std::vector<std::size_t> inColumn(StripColumns, 0);
    for (std::size_t i = 0; i < middles.size(); ++i) {
        // Where across the run the middle lies, from 0 to 1; 0 for a middle beyond any number.
        const double across = (middles[i] - x0) / width;
        column[i] = across > 0 ? std::uint32_t(std::min(across * double(StripColumns), double(StripColumns - 1))) : 0;
        ++inColumn[column[i]];
    }
    // A strip ends at the column where its share of the paths is reached.
    std::vector<std::uint32_t> stripOfColumn(StripColumns);
    std::size_t seen = 0, strip = 0;
    for (std::size_t c = 0; c < StripColumns; ++c) {
        stripOfColumn[c] = std::uint32_t(strip);
        seen += inColumn[c];
        if (seen * count >= (strip + 1) * middles.size() && strip + 1 < count)
            ++strip;
    }
    std::vector<std::vector<std::uint32_t>> strips(count);
    for (std::size_t i = 0; i < middles.size(); ++i)
        strips[stripOfColumn[column[i]]].push_back(std::uint32_t(i));
    std::erase_if(strips, [](const auto& s) { return s.empty(); });
    return strips;
}

// Where the pen enters strip k of a run begun at `from`: strips are drawn up and down in turn,
// each from its bottom or its top. `own`: the strip's paths.
XY stripEntry(const std::vector<Ends>& own, std::size_t k, XY from)
{
    if (k == 0)
        return from;
    double x0 = std::numeric_limits<double>::max(), x1 = -x0, y0 = x0, y1 = -x0;
    for (const Ends& p : own)
        for (const XY q : {p.front, p.back})
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {(x0 + x1) / 2, k % 2 == 1 ? y1 : y0};
}

// Draws o[first, end) the other way round when the pen at `at` is nearer its last end and every
// path of it may be turned.
void enterByNearerEnd(const std::vector<Ends>& paths, std::vector<Placed>& o, std::size_t first, XY at)
{
    const auto begin = o.begin() + std::ptrdiff_t(first);
    const XY in = o[first].reversed ? paths[o[first].path].back : paths[o[first].path].front;
    if (!(gap(at, endOf(paths, o.back())) < gap(at, in)) ||
        !std::all_of(begin, o.end(), [&](const Placed& p) { return paths[p.path].reversible; }))
        return;
    std::reverse(begin, o.end());
    for (auto p = begin; p != o.end(); ++p)
        p->reversed = !p->reversed;
}

}  // namespace

std::vector<std::vector<std::uint32_t>> stripsOf(const std::vector<Path>& paths)
{
    const std::size_t count = stripCount(paths.size());
    if (count == 1) {
        std::vector<std::uint32_t> all(paths.size());
        std::iota(all.begin(), all.end(), 0);
        return {all};
    }
    // Only the middles are read: the paths' ends are not copied for it.
    std::vector<double> middles(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        middles[i] = (paths[i].front().x + paths[i].back().x) / 2;
    return stripsOf(middles, count);
}

OrderResult orderStrip(const std::vector<Path>& paths, std::size_t k, XY from,
                       std::chrono::steady_clock::time_point deadline)
{
    const std::vector<Ends> own = endsOf(paths);
    return orderRun(own, stripEntry(own, k, from), deadline, false);
}

namespace {

OrderResult inTurn(const std::vector<Ends>& ends, const std::vector<std::vector<std::uint32_t>>& strips,
                   const std::vector<OrderResult>& parts, XY from)
{
    OrderResult result;
    result.order.reserve(ends.size());
    XY at = from;
    for (std::size_t k = 0; k < strips.size(); ++k) {
        const std::size_t first = result.order.size();
        for (const Placed& p : parts[k].order)
            result.order.push_back({strips[k][p.path], p.reversed});
        result.improvedToEnd = result.improvedToEnd && parts[k].improvedToEnd;
        if (result.order.size() == first)
            continue;
        enterByNearerEnd(ends, result.order, first, at);
        at = endOf(ends, result.order.back());
    }
    return result;
}

}  // namespace

OrderResult stripsInTurn(const std::vector<Path>& paths, const std::vector<std::vector<std::uint32_t>>& strips,
                         const std::vector<OrderResult>& parts, XY from)
{
    return inTurn(endsOf(paths), strips, parts, from);
}

OrderResult orderPaths(const std::vector<Path>& paths, XY from, std::chrono::steady_clock::time_point deadline)
{
    const std::vector<Ends> ends = endsOf(paths);
    const std::size_t count = stripCount(paths.size());
    if (count == 1)
        return orderRun(ends, from, deadline, true);
    // Each strip is ordered on its own, all at once; the strips are then drawn one after another.
    std::vector<double> middles(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i)
        middles[i] = (ends[i].front.x + ends[i].back.x) / 2;
    const std::vector<std::vector<std::uint32_t>> strips = stripsOf(middles, count);
    std::vector<OrderResult> parts(strips.size());
    forEachShare(strips.size(), [&](std::size_t k) {
        std::vector<Ends> own;
        own.reserve(strips[k].size());
        for (const std::uint32_t i : strips[k])
            own.push_back(ends[i]);
        parts[k] = orderRun(own, stripEntry(own, k, from), deadline, false);
    });
    return inTurn(ends, strips, parts, from);
}

}  // namespace korvelin::plot
