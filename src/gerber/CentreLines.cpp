#include "gerber/CentreLines.h"

#include "gerber/PolygonOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace korvelin::gerber {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

namespace {

// The eight neighbours in order around a pixel, starting east, y pointing up.
constexpr std::array<int, 8> Dx{1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> Dy{0, 1, 1, 1, 0, -1, -1, -1};

struct Raster {
    int width = 0;
    int height = 0;
    double left = 0;  // copper coordinates of the lower left pixel's corner
    double bottom = 0;
    double pixel = 1;
    std::vector<std::uint8_t> on;
    // The pixels on, by index: a track's bounding box is mostly empty, so every step after the
    // rasterising visits these rather than the whole raster.
    std::vector<std::size_t> lit;

    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[index(x, y)]; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    int neighbours(int x, int y) const
    {
        int count = 0;
        for (int k = 0; k < 8; ++k)
            count += at(x + Dx[k], y + Dy[k]);
        return count;
    }
    IntPoint centre(int x, int y) const
    {
        return {static_cast<Coord>(std::llround(left + (x + 0.5) * pixel)),
                static_cast<Coord>(std::llround(bottom + (y + 0.5) * pixel))};
    }
};

// Pixels whose centre lies inside the piece (even-odd: the piece's contours do not overlap).
Raster rasterise(const Paths& piece, const CentreLineGrid& grid)
{
    const ClipperLib::IntRect box = boundsOf(piece);
    const Coord minX = box.left, maxX = box.right, minY = box.bottom, maxY = box.top;
    Raster r;
    const double spanX = static_cast<double>(maxX - minX), spanY = static_cast<double>(maxY - minY);
    r.pixel = static_cast<double>(grid.pixel);
    if ((spanX / r.pixel + 3) * (spanY / r.pixel + 3) > static_cast<double>(grid.maxPixels))
        r.pixel = std::sqrt((spanX + 3 * r.pixel) * (spanY + 3 * r.pixel) / static_cast<double>(grid.maxPixels));
    // One empty pixel all round, so that thinning and tracing never look outside.
    r.left = static_cast<double>(minX) - r.pixel;
    r.bottom = static_cast<double>(minY) - r.pixel;
    r.width = static_cast<int>(spanX / r.pixel) + 3;
    r.height = static_cast<int>(spanY / r.pixel) + 3;
    r.on.assign(static_cast<std::size_t>(r.width) * r.height, 0);
    // The edges by the first row whose pixel centres they cross, so that a row looks only at the
    // edges crossing it rather than at every edge of the piece.
    struct Edge {
        const IntPoint* a;
        const IntPoint* b;
        int lastRow;
    };
    const auto rowAbove = [&r](double y) { return static_cast<int>(std::floor((y - r.bottom) / r.pixel - 0.5)) + 1; };
    std::vector<std::vector<Edge>> starting(static_cast<std::size_t>(r.height));
    for (const auto& contour : piece)
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const IntPoint& a = contour[i];
            const IntPoint& b = contour[(i + 1) % contour.size()];
            if (a.Y == b.Y)
                continue;
            // Rows whose centre cy has min <= cy < max (the test below decides at the ends).
            const double low = static_cast<double>(std::min(a.Y, b.Y)), high = static_cast<double>(std::max(a.Y, b.Y));
            const int first = std::clamp(rowAbove(low) - 1, 0, r.height - 1);
            const int last = std::clamp(rowAbove(high), 0, r.height - 1);
            starting[static_cast<std::size_t>(first)].push_back({&a, &b, last});
        }
    std::vector<Edge> active;
    std::vector<double> crossings;
    for (int y = 0; y < r.height; ++y) {
        const double cy = r.bottom + (y + 0.5) * r.pixel;
        crossings.clear();
        std::erase_if(active, [y](const Edge& e) { return e.lastRow < y; });
        active.insert(active.end(), starting[static_cast<std::size_t>(y)].begin(),
                      starting[static_cast<std::size_t>(y)].end());
        for (const Edge& e : active) {
            const IntPoint& a = *e.a;
            const IntPoint& b = *e.b;
            const double ay = static_cast<double>(a.Y), by = static_cast<double>(b.Y);
            if ((ay <= cy) == (by <= cy))
                continue;
            const double t = (cy - ay) / (by - ay);
            crossings.push_back(static_cast<double>(a.X) + t * static_cast<double>(b.X - a.X));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int from = std::max(0, static_cast<int>(std::ceil((crossings[i] - r.left) / r.pixel - 0.5)));
            const int to =
                std::min(r.width - 1, static_cast<int>(std::floor((crossings[i + 1] - r.left) / r.pixel - 0.5)));
            // Pixel centres beyond the piece's extent lie outside it, so the border stays empty.
            for (int x = from; x <= to; ++x)
                if (!r.on[r.index(x, y)]) {
                    r.on[r.index(x, y)] = 1;
                    if (x >= 1 && x + 1 < r.width)
                        r.lit.push_back(r.index(x, y));
                }
        }
    }
    return r;
}

// Guo-Hall's test for one pixel, by its neighbours p2..p9 clockwise from north as bits (p2 the
// lowest) and the sub-pass.
bool removableBy(int bits, int pass)
{
    const auto p = [bits](int k) { return (bits >> k) & 1; };
    const int p2 = p(0), p3 = p(1), p4 = p(2), p5 = p(3), p6 = p(4), p7 = p(5), p8 = p(6), p9 = p(7);
    // One 8-connected run of neighbours: removing the pixel keeps them joined.
    const int runs = ((1 - p2) & (p3 | p4)) + ((1 - p4) & (p5 | p6)) + ((1 - p6) & (p7 | p8)) + ((1 - p8) & (p9 | p2));
    if (runs != 1)
        return false;
    const int n1 = (p9 | p2) + (p3 | p4) + (p5 | p6) + (p7 | p8);
    const int n2 = (p2 | p3) + (p4 | p5) + (p6 | p7) + (p8 | p9);
    const int n = std::min(n1, n2);
    if (n < 2 || n > 3)
        return false;
    return (pass == 0 ? ((p6 | p7 | (1 - p9)) & p8) : ((p2 | p3 | (1 - p5)) & p4)) == 0;
}

// Guo-Hall thinning to an 8-connected skeleton one pixel wide. Unlike the better known
// Zhang-Suen method it keeps lines two pixels thick that run diagonally, which Zhang-Suen erases
// whole: a pad as wide as the pen at 45 degrees thinned to a single dot.
//
// Whether a pixel goes in a sub-pass depends only on its eight neighbours and the sub-pass, so a
// pixel is looked at again in a sub-pass only when a neighbour went since it was last looked at
// there. Scanning every pixel still on in every pass cost as many passes as half a track is wide,
// most of a board's planning; this is the same thinning, pixel for pixel.
void thin(Raster& r)
{
    constexpr std::uint8_t On = 1, Waits = 2;
    const auto w = static_cast<std::ptrdiff_t>(r.width);
    // p2..p9 clockwise from north, as the method is usually written, as offsets in the raster.
    const std::array<std::ptrdiff_t, 8> around{w, w + 1, 1, 1 - w, -w, -w - 1, -1, w - 1};
    // Whether a pixel goes, by the sub-pass and its neighbours as bits (p2 the lowest).
    static const std::array<std::array<bool, 256>, 2> goes = [] {
        std::array<std::array<bool, 256>, 2> table{};
        for (int pass = 0; pass < 2; ++pass)
            for (int bits = 0; bits < 256; ++bits)
                table[pass][bits] = removableBy(bits, pass);
        return table;
    }();
    const auto removable = [&](std::size_t i, int pass) {
        int bits = 0;
        for (int k = 0; k < 8; ++k)
            bits |= (r.on[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + around[k])] & On) << k;
        return goes[pass][bits];
    };
    // Bit Waits << pass of a pixel: it waits in that sub-pass's list (kept in the raster's
    // bytes beside the pixel, rather than in a second raster). A pixel with all eight neighbours
    // on never goes (it has no run of neighbours), so only edge pixels start queued.
    std::array<std::vector<std::size_t>, 2> waiting;
    for (const std::size_t i : r.lit) {
        bool edge = false;
        for (const std::ptrdiff_t d : around)
            edge = edge || !(r.on[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + d)] & On);
        if (edge) {
            r.on[i] |= 3 * Waits;
            waiting[0].push_back(i);
            waiting[1].push_back(i);
        }
    }
    std::vector<std::size_t> removals, looking;
    for (int pass = 0; !waiting[0].empty() || !waiting[1].empty(); pass = 1 - pass) {
        looking.swap(waiting[pass]);
        waiting[pass].clear();
        removals.clear();
        const auto bit = static_cast<std::uint8_t>(Waits << pass);
        for (const std::size_t i : looking) {
            r.on[i] &= static_cast<std::uint8_t>(~bit);
            if ((r.on[i] & On) && removable(i, pass))
                removals.push_back(i);
        }
        for (const std::size_t i : removals)
            r.on[i] = 0;
        for (const std::size_t i : removals)
            for (const std::ptrdiff_t d : around) {
                const auto j = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + d);
                if (!(r.on[j] & On))
                    continue;
                for (int q = 0; q < 2; ++q)
                    if (!(r.on[j] & (Waits << q))) {
                        r.on[j] |= static_cast<std::uint8_t>(Waits << q);
                        waiting[q].push_back(j);
                    }
            }
    }
    // Every pixel queued was looked at again, so no waiting bit is left.
    std::erase_if(r.lit, [&r](std::size_t i) { return !r.on[i]; });
}

// Removes the corner pixels of staircases, which touch three skeleton pixels without joining
// branches and would read as junctions: a pixel goes when its neighbours stay connected without it.
void dropStaircaseCorners(Raster& r)
{
    for (const std::size_t i : r.lit) {
        const int x = static_cast<int>(i % r.width), y = static_cast<int>(i / r.width);
        if (!r.on[i] || r.neighbours(x, y) < 3)
            continue;
        std::array<bool, 8> n{};
        for (int k = 0; k < 8; ++k)
            n[k] = r.at(x + Dx[k], y + Dy[k]);
        // Neighbours k and k+1 touch; so do two edge neighbours (even k) two steps apart.
        std::array<int, 8> label{};
        label.fill(-1);
        int components = 0;
        for (int start = 0; start < 8; ++start) {
            if (!n[start] || label[start] >= 0)
                continue;
            std::array<int, 8> stack{};
            int top = 0;
            stack[top++] = start;
            label[start] = components;
            while (top > 0) {
                const int k = stack[--top];
                const std::array<int, 4> near{(k + 1) % 8, (k + 7) % 8, k % 2 == 0 ? (k + 2) % 8 : -1,
                                              k % 2 == 0 ? (k + 6) % 8 : -1};
                for (const int m : near)
                    if (m >= 0 && n[m] && label[m] < 0) {
                        label[m] = components;
                        stack[top++] = m;
                    }
            }
            ++components;
        }
        if (components == 1)
            r.on[i] = 0;
    }
    std::erase_if(r.lit, [&r](std::size_t i) { return !r.on[i]; });
}

// A branch of the skeleton between two nodes. Nodes are clusters of touching pixels that do
// not have exactly two neighbours (ends and junctions); thinning leaves junctions a few pixels
// wide, so a cluster counts as one node.
struct Branch {
    std::vector<std::size_t> pixels;  // from one node's pixel to the other's
    int from = -1;                    // the nodes, by cluster
    int to = -1;
    bool alive = true;
};

class Skeleton {
public:
    explicit Skeleton(const Raster& r) : r_(r), cluster_(r.lit.size(), -1), used_(r.lit.size(), 0)
    {
        findNodes();
        traceBranches();
    }

    // Drops twigs: branches shorter than `length` from a junction to a free end.
    void pruneTwigs(double length)
    {
        for (Branch& b : branches_) {
            const double l = static_cast<double>(b.pixels.size() - 1) * r_.pixel;
            const bool twig = (ends_[b.from] == 1 && ends_[b.to] >= 3) || (ends_[b.to] == 1 && ends_[b.from] >= 3);
            if (twig && l < length) {
                b.alive = false;
                pruned_[b.from] = pruned_[b.to] = 1;
                --ends_[b.from];
                --ends_[b.to];
            }
        }
    }

    // Where a piece ends against more copper (a track as wide as the pen at a pad's rings), its
    // end is hollow and the thinning forks into two horns towards the end's corners; a horn left
    // standing inks half a pen beside the track. A fork of two free twigs up to `length` long
    // that open less than a right angle and a half becomes one straight line from the junction
    // to the middle of their tips, where `reachesOn(junction, middle)` says the copper goes on.
    template <class ReachesOn>
    void closeForks(double length, ReachesOn reachesOn)
    {
        std::vector<std::vector<int>> at(ends_.size());
        for (int i = 0; i < static_cast<int>(branches_.size()); ++i) {
            at[branches_[i].from].push_back(i);
            if (branches_[i].to != branches_[i].from)
                at[branches_[i].to].push_back(i);
        }
        for (int node = 0; node < static_cast<int>(at.size()); ++node) {
            if (ends_[node] != 3 || at[node].size() != 3)
                continue;
            std::vector<int> twigs;
            for (const int i : at[node]) {
                const Branch& b = branches_[i];
                const int other = b.from == node ? b.to : b.from;
                if (other != node && ends_[other] == 1 && static_cast<double>(b.pixels.size() - 1) * r_.pixel <= length)
                    twigs.push_back(i);
            }
            if (twigs.size() != 2)
                continue;
            Branch& a = branches_[twigs[0]];
            Branch& b = branches_[twigs[1]];
            const auto [jx, jy] = xy(a.from == node ? a.pixels.front() : a.pixels.back());
            const auto [ax, ay] = xy(a.from == node ? a.pixels.back() : a.pixels.front());
            const auto [bx, by] = xy(b.from == node ? b.pixels.back() : b.pixels.front());
            const double ux = ax - jx, uy = ay - jy, vx = bx - jx, vy = by - jy;
            // cos 135 degrees: horns at a flat end open about a right angle, the arms of a T two.
            if (ux * vx + uy * vy < -std::sqrt(0.5) * std::hypot(ux, uy) * std::hypot(vx, vy))
                continue;
            const int mx = (ax + bx) / 2, my = (ay + by) / 2;
            const int steps = std::max(std::abs(mx - jx), std::abs(my - jy));
            if (steps < 2 || !reachesOn(r_.centre(jx, jy), r_.centre(mx, my)))
                continue;
            std::vector<std::size_t> straight;
            for (int k = 0; k <= steps; ++k)
                straight.push_back(
                    r_.index(jx + static_cast<int>(std::lround(static_cast<double>(mx - jx) * k / steps)),
                             jy + static_cast<int>(std::lround(static_cast<double>(my - jy) * k / steps))));
            if (a.from != node)
                std::reverse(straight.begin(), straight.end());
            a.pixels = std::move(straight);
            b.alive = false;
            const int bEnd = b.from == node ? b.to : b.from;
            pruned_[bEnd] = 1;
            --ends_[bEnd];
            --ends_[node];
        }
    }

    // The branches joined through nodes where exactly two meet, then the loops without nodes.
    std::vector<std::vector<std::size_t>> lines()
    {
        std::vector<std::vector<int>> at(ends_.size());
        for (int i = 0; i < static_cast<int>(branches_.size()); ++i)
            if (branches_[i].alive) {
                at[branches_[i].from].push_back(i);
                at[branches_[i].to].push_back(i);
            }
        std::vector<std::vector<std::size_t>> result;
        std::vector<std::uint8_t> taken(branches_.size(), 0);
        auto follow = [&](int branch, int node) {
            std::vector<std::size_t> line;
            while (branch >= 0 && !taken[branch]) {
                taken[branch] = 1;
                const Branch& b = branches_[branch];
                const bool forward = b.from == node;
                std::vector<std::size_t> pixels = b.pixels;
                if (!forward)
                    std::reverse(pixels.begin(), pixels.end());
                line.insert(line.end(), pixels.begin(), pixels.end());
                node = forward ? b.to : b.from;
                const int came = branch;
                branch = -1;
                if (at[node].size() == 2) {
                    const int other = at[node][0] == came ? at[node][1] : at[node][0];
                    if (!taken[other])
                        branch = other;
                }
            }
            return line;
        };
        // Lines start at nodes other than pass-throughs; what remains runs in circles.
        for (int node = 0; node < static_cast<int>(at.size()); ++node) {
            if (at[node].empty() && !pruned_[node])
                result.push_back({nodePixel_[node]});  // a piece too small for a line
            else if (at[node].size() != 2)
                for (const int branch : at[node])
                    if (!taken[branch])
                        result.push_back(follow(branch, node));
        }
        for (int branch = 0; branch < static_cast<int>(branches_.size()); ++branch)
            if (branches_[branch].alive && !taken[branch]) {
                auto line = follow(branch, branches_[branch].from);
                line.push_back(line.front());
                result.push_back(std::move(line));
            }
        for (auto& loop : loops_)
            result.push_back(std::move(loop));
        return result;
    }

private:
    std::pair<int, int> xy(std::size_t i) const
    {
        return {static_cast<int>(i % r_.width), static_cast<int>(i / r_.width)};
    }
    bool isNode(std::size_t i) const
    {
        auto [x, y] = xy(i);
        return r_.on[i] && r_.neighbours(x, y) != 2;
    }

    void findNodes()
    {
        for (const std::size_t i : r_.lit) {
            if (!isNode(i) || cluster(i) >= 0)
                continue;
            const int id = static_cast<int>(ends_.size());
            ends_.push_back(0);
            pruned_.push_back(0);
            nodePixel_.push_back(i);
            std::vector<std::size_t> stack{i};
            cluster(i) = id;
            while (!stack.empty()) {
                auto [x, y] = xy(stack.back());
                stack.pop_back();
                for (int k = 0; k < 8; ++k)
                    if (r_.at(x + Dx[k], y + Dy[k])) {
                        const std::size_t j = r_.index(x + Dx[k], y + Dy[k]);
                        if (cluster(j) < 0 && isNode(j)) {
                            cluster(j) = id;
                            stack.push_back(j);
                        }
                    }
            }
        }
    }

    // From `start` over pixels with two neighbours until a node or a pixel already walked.
    std::vector<std::size_t> walk(std::size_t start, std::size_t first)
    {
        std::vector<std::size_t> pixels{start, first};
        std::size_t previous = start, current = first;
        while (cluster(current) < 0 && !used(current)) {
            used(current) = 1;
            auto [x, y] = xy(current);
            std::size_t next = current;
            for (int k = 0; k < 8 && next == current; ++k)
                if (r_.at(x + Dx[k], y + Dy[k]) && r_.index(x + Dx[k], y + Dy[k]) != previous)
                    next = r_.index(x + Dx[k], y + Dy[k]);
            if (next == current)
                break;
            previous = current;
            current = next;
            pixels.push_back(current);
        }
        return pixels;
    }

    void traceBranches()
    {
        for (const std::size_t i : r_.lit) {
            if (cluster(i) < 0)
                continue;
            auto [x, y] = xy(i);
            for (int k = 0; k < 8; ++k) {
                if (!r_.at(x + Dx[k], y + Dy[k]))
                    continue;
                const std::size_t j = r_.index(x + Dx[k], y + Dy[k]);
                if (cluster(j) >= 0 || used(j))
                    continue;
                Branch b{walk(i, j), cluster(i), -1, true};
                b.to = cluster(b.pixels.back());
                if (b.to < 0 || (b.to == b.from && b.pixels.size() <= 3))
                    continue;  // a pixel beside a node's cluster, or a ring around its corner
                ++ends_[b.from];
                ++ends_[b.to];
                branches_.push_back(std::move(b));
            }
        }
        // Loops without a node, as the skeleton of a ring around a hole.
        for (const std::size_t i : r_.lit) {
            if (used(i) || cluster(i) >= 0)
                continue;
            auto [x, y] = xy(i);
            used(i) = 1;  // the walk ends when it comes back here
            for (int k = 0; k < 8; ++k)
                if (r_.at(x + Dx[k], y + Dy[k])) {
                    loops_.push_back(walk(i, r_.index(x + Dx[k], y + Dy[k])));
                    break;
                }
        }
    }

    // Where a lit pixel's marks are kept: one per lit pixel instead of one per raster pixel.
    std::size_t slot(std::size_t i) const
    {
        return static_cast<std::size_t>(std::lower_bound(r_.lit.begin(), r_.lit.end(), i) - r_.lit.begin());
    }
    int& cluster(std::size_t i) { return cluster_[slot(i)]; }
    std::uint8_t& used(std::size_t i) { return used_[slot(i)]; }

    const Raster& r_;
    std::vector<int> cluster_;          // the node cluster of each lit pixel, -1 for none
    std::vector<std::uint8_t> used_;    // a lit pixel walked over
    std::vector<int> ends_;             // branch ends at each node
    std::vector<std::uint8_t> pruned_;  // a node that lost a twig
    std::vector<std::size_t> nodePixel_;
    std::vector<Branch> branches_;
    std::vector<std::vector<std::size_t>> loops_;
};

double squaredDistance(const IntPoint& a, const IntPoint& b)
{
    const double dx = static_cast<double>(a.X - b.X), dy = static_cast<double>(a.Y - b.Y);
    return dx * dx + dy * dy;
}

// The distance of points from the line through a and b (from a where they coincide).
struct Perpendicular {
    Perpendicular(const IntPoint& from, const IntPoint& to)
        : a(from), dx(static_cast<double>(to.X - from.X)), dy(static_cast<double>(to.Y - from.Y)),
          length(std::hypot(dx, dy))
    {
    }
    double operator()(const IntPoint& p) const
    {
        const double px = static_cast<double>(p.X - a.X), py = static_cast<double>(p.Y - a.Y);
        if (length == 0)
            return std::hypot(px, py);
        return std::abs(px * dy - py * dx) / length;
    }
    IntPoint a;
    double dx, dy, length;
};

void simplifyRange(const Path& line, std::size_t first, std::size_t last, double tolerance, std::vector<bool>& keep)
{
    // An explicit stack: a long skeleton must not recurse deeply.
    std::vector<std::pair<std::size_t, std::size_t>> ranges{{first, last}};
    while (!ranges.empty()) {
        auto [a, b] = ranges.back();
        ranges.pop_back();
        double worst = -1;
        std::size_t at = a;
        const Perpendicular distance(line[a], line[b]);
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = distance(line[i]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (worst > tolerance) {
            keep[at] = true;
            ranges.emplace_back(a, at);
            ranges.emplace_back(at, b);
        }
    }
}

}  // namespace

Path simplifyPolyline(const Path& line, double tolerance)
{
    if (line.size() < 3)
        return line;
    std::vector<bool> keep(line.size(), false);
    keep.front() = keep.back() = true;
    if (line.front() == line.back()) {
        // A loop: split it at its farthest point, so that both halves have distinct ends.
        std::size_t far = 0;
        double best = -1;
        for (std::size_t i = 1; i + 1 < line.size(); ++i) {
            const double d =
                std::hypot(static_cast<double>(line[i].X - line[0].X), static_cast<double>(line[i].Y - line[0].Y));
            if (d > best) {
                best = d;
                far = i;
            }
        }
        keep[far] = true;
        simplifyRange(line, 0, far, tolerance, keep);
        simplifyRange(line, far, line.size() - 1, tolerance, keep);
    } else {
        simplifyRange(line, 0, line.size() - 1, tolerance, keep);
    }
    Path simple;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (keep[i])
            simple.push_back(line[i]);
    return simple;
}

void centreAcross(Path& line, const Paths& piece, double span, double reach, double maxShift)
{
    if (line.size() < 2)
        return;
    struct Edge {
        double ax, ay, bx, by;
    };
    // The edges by square cells of `reach`, so that a point looks only at the edges near it.
    if (piece.empty() || piece[0].empty())
        return;
    const ClipperLib::IntRect box = boundsOf(piece);
    const double left = static_cast<double>(box.left), right = static_cast<double>(box.right);
    const double bottom = static_cast<double>(box.bottom), top = static_cast<double>(box.top);
    double cell = std::max(reach, 1.0);
    while ((right - left) / cell * ((top - bottom) / cell) > 1e6)
        cell *= 2;
    const auto columns = static_cast<long long>((right - left) / cell) + 1;
    const auto rows = static_cast<long long>((top - bottom) / cell) + 1;
    std::vector<std::vector<Edge>> cells(static_cast<std::size_t>(columns * rows));
    const auto column = [&](double x) {
        return std::clamp(static_cast<long long>((x - left) / cell), 0LL, columns - 1);
    };
    const auto row = [&](double y) { return std::clamp(static_cast<long long>((y - bottom) / cell), 0LL, rows - 1); };
    for (const Path& contour : piece)
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const IntPoint& a = contour[i];
            const IntPoint& b = contour[(i + 1) % contour.size()];
            const Edge e{static_cast<double>(a.X), static_cast<double>(a.Y), static_cast<double>(b.X),
                         static_cast<double>(b.Y)};
            for (long long y = row(std::min(e.ay, e.by)); y <= row(std::max(e.ay, e.by)); ++y)
                for (long long x = column(std::min(e.ax, e.bx)); x <= column(std::max(e.ax, e.bx)); ++x)
                    cells[static_cast<std::size_t>(y * columns + x)].push_back(e);
        }
    // The nearest crossing within `reach` of the ray from (px, py) along (nx, ny) with the
    // piece's outline (an edge in several cells may be met twice: the nearest counts).
    const auto side = [&](double px, double py, double nx, double ny) {
        double nearest = reach;
        const long long cx = column(px), cy = row(py);
        for (long long y = std::max(0LL, cy - 1); y <= std::min(rows - 1, cy + 1); ++y)
            for (long long x = std::max(0LL, cx - 1); x <= std::min(columns - 1, cx + 1); ++x)
                for (const Edge& e : cells[static_cast<std::size_t>(y * columns + x)]) {
                    const double ex = e.bx - e.ax, ey = e.by - e.ay;
                    const double denominator = nx * ey - ny * ex;
                    if (denominator == 0)
                        continue;
                    const double qx = e.ax - px, qy = e.ay - py;
                    const double t = (qx * ey - qy * ex) / denominator, u = (qx * ny - qy * nx) / denominator;
                    if (t > 0 && t < nearest && u >= 0 && u <= 1)
                        nearest = t;
                }
        return nearest;
    };
    const Path original = line;
    const auto n = static_cast<std::ptrdiff_t>(original.size());
    const double along = std::max(1.0, span) * std::max(1.0, span);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        // Neighbours about `span` away on either side give the direction.
        std::ptrdiff_t before = i, after = i;
        while (before > 0 && squaredDistance(original[static_cast<std::size_t>(before)],
                                             original[static_cast<std::size_t>(i)]) < along)
            --before;
        while (after + 1 < n && squaredDistance(original[static_cast<std::size_t>(after)],
                                                original[static_cast<std::size_t>(i)]) < along)
            ++after;
        const IntPoint& a = original[static_cast<std::size_t>(before)];
        const IntPoint& b = original[static_cast<std::size_t>(after)];
        const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
        const double length = std::hypot(dx, dy);
        if (length == 0)
            continue;
        const double nx = -dy / length, ny = dx / length;
        const double px = static_cast<double>(original[static_cast<std::size_t>(i)].X);
        const double py = static_cast<double>(original[static_cast<std::size_t>(i)].Y);
        const double left = side(px, py, nx, ny), right = side(px, py, -nx, -ny);
        if (left >= reach || right >= reach)
            continue;
        const double shift = (left - right) / 2;
        if (std::abs(shift) > maxShift)
            continue;
        line[static_cast<std::size_t>(i)] = {static_cast<Coord>(std::llround(px + shift * nx)),
                                             static_cast<Coord>(std::llround(py + shift * ny))};
    }
}

bool inside(const Paths& copper, const IntPoint& p)
{
    bool in = false;
    for (const Path& contour : copper)
        if (ClipperLib::PointInPolygon(p, contour) != 0)
            in = !in;
    return in;
}

std::vector<Path> centreLines(const Paths& piece, const CentreLineGrid& grid, const Paths& copper)
{
    std::vector<Path> lines;
    if (piece.empty() || piece[0].empty())
        return lines;
    Raster r = rasterise(piece, grid);
    thin(r);
    dropStaircaseCorners(r);
    Skeleton skeleton(r);
    // A fork closes where the copper goes on half a pen beyond the middle of its tips.
    skeleton.closeForks(static_cast<double>(grid.forkLength), [&](const IntPoint& from, const IntPoint& to) {
        const double dx = static_cast<double>(to.X - from.X), dy = static_cast<double>(to.Y - from.Y);
        const double scale = static_cast<double>(grid.forkLength) / 3 / std::hypot(dx, dy);
        return inside(copper, {to.X + static_cast<Coord>(std::llround(dx * scale)),
                               to.Y + static_cast<Coord>(std::llround(dy * scale))});
    });
    // Thinning leaves short twigs towards the corners of a piece; its real branches are longer.
    skeleton.pruneTwigs(static_cast<double>(grid.spurLength));
    for (const auto& pixels : skeleton.lines()) {
        Path line;
        line.reserve(pixels.size());
        for (const std::size_t i : pixels)
            line.push_back(r.centre(static_cast<int>(i % r.width), static_cast<int>(i / r.width)));
        if (line.size() == 1)
            line.push_back(line.front());  // a dot
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace korvelin::gerber
