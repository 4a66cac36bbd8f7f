#include "masks/Alignment.h"

#include "masks/Correlation.h"
#include "masks/InkLevels.h"

#include <algorithm>
#include <bit>
#include <set>
#include <tuple>
#include <utility>

namespace korvelin {

namespace {

// The largest transform of the coarse step: 2 Mi cells (16 MiB).
constexpr std::int64_t MaxTransformCells = std::int64_t(1) << 21;
// The moves each step hands to the next, finer one; fewer to the last step, which reads single
// pixels scattered over the whole drawing.
constexpr std::size_t Kept = 64;
constexpr std::size_t KeptForPixels = 16;
// More points than this are thinned for the fine steps (an HPGL mask's ink may be millions of
// pixels); the result's score still counts them all.
constexpr std::size_t MaxSearchPoints = 60000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

struct Move {
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    double score = 0;
};

// The higher score wins; of equal scores the shorter move, then a fixed order.
bool better(const Move& a, const Move& b)
{
    if (a.score != b.score)
        return a.score > b.score;
    const std::int64_t la = a.dx * a.dx + a.dy * a.dy;
    const std::int64_t lb = b.dx * b.dx + b.dy * b.dy;
    if (la != lb)
        return la < lb;
    return std::tie(a.dy, a.dx) < std::tie(b.dy, b.dx);
}

std::vector<Move> bestOf(std::vector<Move> moves, std::size_t count)
{
    count = std::min(count, moves.size());
    std::partial_sort(moves.begin(), moves.begin() + std::ptrdiff_t(count), moves.end(), better);
    moves.resize(count);
    return moves;
}

struct CellCount {
    std::int64_t cx = 0;
    std::int64_t cy = 0;
    std::uint32_t count = 0;
};

// The points gathered into cells of `factor` pixels a side, with how many fall into each.
std::vector<CellCount> binned(const std::vector<PixelPoint>& points, int factor)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> cells;
    cells.reserve(points.size());
    for (const PixelPoint& p : points)
        cells.emplace_back(floorDiv(p.y, factor), floorDiv(p.x, factor));
    std::sort(cells.begin(), cells.end());
    std::vector<CellCount> out;
    for (const auto& [cy, cx] : cells) {
        if (!out.empty() && out.back().cx == cx && out.back().cy == cy)
            ++out.back().count;
        else
            out.push_back({cx, cy, 1});
    }
    return out;
}

std::vector<PixelPoint> thinned(const std::vector<PixelPoint>& points)
{
    if (points.size() <= MaxSearchPoints)
        return points;
    const std::size_t stride = (points.size() + MaxSearchPoints - 1) / MaxSearchPoints;
    std::vector<PixelPoint> out;
    for (std::size_t i = 0; i < points.size(); i += stride)
        out.push_back(points[i]);
    return out;
}

class Search {
public:
    Search(const std::vector<PixelPoint>& points, InkLevels ink)
        : points_(points), searched_(thinned(points)), ink_(std::move(ink))
    {
        minX_ = maxX_ = points.front().x;
        minY_ = maxY_ = points.front().y;
        for (const PixelPoint& p : points) {
            minX_ = std::min(minX_, p.x);
            maxX_ = std::max(maxX_, p.x);
            minY_ = std::min(minY_, p.y);
            maxY_ = std::max(maxY_, p.y);
        }
    }

    Move run()
    {
        const int top = coarseFactor();
        std::vector<Move> moves = coarseMoves(top);
        // A transform of single pixels is exact but for rounding: its best are counted again.
        if (top == 1)
            return chosen(refine(moves, 0, 1));
        // Halving the cells down to 4 pixels, then single pixels.
        for (int factor = top; factor > 4; factor /= 2)
            moves = refine(moves, 2, factor / 2);
        return chosen(refine(bestOf(std::move(moves), KeptForPixels), 4, 1));
    }

    std::int64_t exactScore(const std::vector<PixelPoint>& points, std::int64_t dx, std::int64_t dy) const
    {
        std::int64_t n = 0;
        for (const PixelPoint& p : points)
            n += ink_.inkAt(p.x + dx, p.y + dy) ? 1 : 0;
        return n;
    }

private:
    const std::vector<PixelPoint>& points_;
    std::vector<PixelPoint> searched_;
    InkLevels ink_;
    std::int64_t minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;

    // The finest cells (1 pixel, or 4, 8, 16, ...) whose transform, over every move that leaves
    // a point on the drawing, stays within MaxTransformCells.
    int coarseFactor() const
    {
        int factor = 1;
        for (; factor < (1 << 28); factor = factor == 1 ? 4 : factor * 2) {
            const std::int64_t across = floorDiv(maxX_, factor) - floorDiv(minX_, factor) + 1;
            const std::int64_t down = floorDiv(maxY_, factor) - floorDiv(minY_, factor) + 1;
            const std::int64_t inkAcross = (ink_.width() + factor - 1) / factor;
            const std::int64_t inkDown = (ink_.height() + factor - 1) / factor;
            if (correlationCells(across, down, inkAcross, inkDown) <= MaxTransformCells)
                break;
        }
        return factor;
    }

    // Every move at once on cells of `factor`: the local peaks of the correlation, best first.
    std::vector<Move> coarseMoves(int factor)
    {
        const std::int64_t qx0 = floorDiv(minX_, factor);
        const std::int64_t qy0 = floorDiv(minY_, factor);
        ValueGrid points(floorDiv(maxX_, factor) - qx0 + 1, floorDiv(maxY_, factor) - qy0 + 1);
        for (const CellCount& cell : binned(points_, factor))
            points.at(cell.cx - qx0, cell.cy - qy0) += float(cell.count);
        ValueGrid ink((ink_.width() + factor - 1) / factor, (ink_.height() + factor - 1) / factor);
        if (factor == 1) {
            for (std::int64_t y = 0; y < ink.height; ++y)
                for (std::int64_t x = 0; x < ink.width; ++x)
                    ink.at(x, y) = ink_.inkAt(x, y) ? 1.0f : 0.0f;
        } else {
            const InkLevels::Cells cells = ink_.cells(factor);
            for (std::int64_t y = 0; y < ink.height; ++y)
                for (std::int64_t x = 0; x < ink.width; ++x)
                    ink.at(x, y) = float(cells.at(x, y));
        }
        const ValueGrid scores = crossCorrelation(points, ink);
        // Column i holds the shift i - (points.width - 1) of the point cells, which start at qx0.
        const std::int64_t moveX0 = -(points.width - 1) - qx0;
        const std::int64_t moveY0 = -(points.height - 1) - qy0;
        std::vector<Move> peaks;
        for (std::int64_t y = 0; y < scores.height; ++y) {
            for (std::int64_t x = 0; x < scores.width; ++x) {
                const float v = scores.at(x, y);
                if (v < 0.5f || !isPeak(scores, x, y))
                    continue;
                peaks.push_back({x + moveX0, y + moveY0, double(v)});
            }
        }
        return bestOf(std::move(peaks), Kept);
    }

    static bool isPeak(const ValueGrid& g, std::int64_t x, std::int64_t y)
    {
        const float v = g.at(x, y);
        for (std::int64_t ny = std::max<std::int64_t>(y - 1, 0); ny <= std::min(y + 1, g.height - 1); ++ny)
            for (std::int64_t nx = std::max<std::int64_t>(x - 1, 0); nx <= std::min(x + 1, g.width - 1); ++nx)
                if (g.at(nx, ny) > v)
                    return false;
        return true;
    }

    // Scores, on cells of `factor`, every move near the given ones found on cells `ratio` times
    // larger (near themselves when ratio is 0), and keeps the best. A move m on the larger cells
    // stands for the moves from (m - 1) * ratio to (m + 1) * ratio on the smaller ones.
    std::vector<Move> refine(const std::vector<Move>& from, int ratio, int factor)
    {
        const std::int64_t reach = ratio == 0 ? 1 : ratio;
        const std::int64_t scale = ratio == 0 ? 1 : ratio;
        const std::vector<CellCount> cells = factor == 1 ? std::vector<CellCount>() : binned(searched_, factor);
        const InkLevels::Cells ink = factor == 1 ? InkLevels::Cells() : ink_.cells(factor);
        std::set<std::pair<std::int64_t, std::int64_t>> seen;
        std::vector<Move> scored;
        for (const Move& m : from) {
            for (std::int64_t dy = m.dy * scale - reach; dy <= m.dy * scale + reach; ++dy) {
                for (std::int64_t dx = m.dx * scale - reach; dx <= m.dx * scale + reach; ++dx) {
                    if (!seen.insert({dx, dy}).second)
                        continue;
                    const double score =
                        factor == 1 ? double(exactScore(searched_, dx, dy)) : cellScore(cells, ink, dx, dy);
                    scored.push_back({dx, dy, score});
                }
            }
        }
        return bestOf(std::move(scored), Kept);
    }

    static double cellScore(const std::vector<CellCount>& cells, const InkLevels::Cells& ink, std::int64_t dx,
                            std::int64_t dy)
    {
        double sum = 0;
        for (const CellCount& c : cells)
            sum += double(c.count) * ink.at(c.cx + dx, c.cy + dy);
        return sum;
    }

    // The best of the single-pixel moves, counted over every point, against staying put; then
    // the middle of the moves as good as it around it.
    Move chosen(const std::vector<Move>& finalists) const
    {
        const bool thinned = searched_.size() != points_.size();
        Move best{0, 0, double(exactScore(points_, 0, 0))};
        for (const Move& m : finalists) {
            const Move counted{m.dx, m.dy, thinned ? double(exactScore(points_, m.dx, m.dy)) : m.score};
            if (better(counted, best))
                best = counted;
        }
        if (best.score <= 0)
            return {0, 0, 0};
        const Move middle = middleOfEqualMoves(best);
        return {middle.dx, middle.dy, double(exactScore(points_, middle.dx, middle.dy))};
    }

    // Points that fit inside pads larger than themselves stay on ink over a patch of moves; the
    // middle of that patch puts them in the middle of their pads, where holes belong. Pads filled
    // with hatching hold a point on ink only where a stroke passes, so the count varies from move
    // to move within the pads: the patch is the moves joined to `best` that place nearly as many
    // (all but a fifth) of a sample of the points. Of the patch, the move nearest its mean wins,
    // and of equally near ones the better, then the shorter.
    Move middleOfEqualMoves(const Move& best) const
    {
        constexpr std::size_t MaxPatch = 4096;
        constexpr std::size_t MaxPatchPoints = 2000;
        std::vector<PixelPoint> sample;
        const std::size_t stride = (searched_.size() + MaxPatchPoints - 1) / MaxPatchPoints;
        for (std::size_t i = 0; i < searched_.size(); i += stride)
            sample.push_back(searched_[i]);
        const std::int64_t top = exactScore(sample, best.dx, best.dy);
        const std::int64_t enough = top - top / 5;
        std::set<std::pair<std::int64_t, std::int64_t>> seen{{best.dx, best.dy}};
        std::vector<Move> patch{{best.dx, best.dy, double(top)}};
        for (std::size_t next = 0; next < patch.size() && patch.size() < MaxPatch; ++next) {
            const Move at = patch[next];
            const std::pair<std::int64_t, std::int64_t> around[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& [ox, oy] : around) {
                if (!seen.insert({at.dx + ox, at.dy + oy}).second)
                    continue;
                const std::int64_t score = exactScore(sample, at.dx + ox, at.dy + oy);
                if (score >= enough && score > 0)
                    patch.push_back({at.dx + ox, at.dy + oy, double(score)});
            }
        }
        double meanX = 0, meanY = 0;
        for (const Move& m : patch) {
            meanX += double(m.dx);
            meanY += double(m.dy);
        }
        meanX /= double(patch.size());
        meanY /= double(patch.size());
        const auto offMean = [&](const Move& m) {
            return (double(m.dx) - meanX) * (double(m.dx) - meanX) + (double(m.dy) - meanY) * (double(m.dy) - meanY);
        };
        Move middle = patch.front();
        for (const Move& m : patch) {
            const double a = offMean(m);
            const double b = offMean(middle);
            if (a < b || (a == b && better(m, middle)))
                middle = m;
        }
        return middle;
    }
};

}  // namespace

namespace {

template <typename Drawing>
AlignmentResult alignToInkOf(const std::vector<PixelPoint>& points, const Drawing& drawing)
{
    AlignmentResult result;
    result.total = std::int64_t(points.size());
    if (points.empty() || drawing.empty() || drawing.isUntouchedWhite())
        return result;
    Search search(points, InkLevels(drawing));
    const Move best = search.run();
    if (best.score > 0) {
        result.dx = best.dx;
        result.dy = best.dy;
        result.onInk = std::int64_t(best.score);
    }
    return result;
}

std::int64_t pointsOnInkOf(const std::vector<PixelPoint>& points, const InkLevels& ink, std::int64_t dx,
                           std::int64_t dy)
{
    std::int64_t n = 0;
    for (const PixelPoint& p : points)
        n += ink.inkAt(p.x + dx, p.y + dy) ? 1 : 0;
    return n;
}

}  // namespace

AlignmentResult alignToInk(const std::vector<PixelPoint>& points, const Bitmap& drawing)
{
    return alignToInkOf(points, drawing);
}

AlignmentResult alignToInk(const std::vector<PixelPoint>& points, const IndexRaster& drawing)
{
    return alignToInkOf(points, drawing);
}

std::int64_t pointsOnInk(const std::vector<PixelPoint>& points, const Bitmap& drawing, std::int64_t dx, std::int64_t dy)
{
    return pointsOnInkOf(points, InkLevels(drawing), dx, dy);
}

std::int64_t pointsOnInk(const std::vector<PixelPoint>& points, const IndexRaster& drawing, std::int64_t dx,
                         std::int64_t dy)
{
    return pointsOnInkOf(points, InkLevels(drawing), dx, dy);
}

std::vector<PixelPoint> inkPoints(const Bitmap& raster)
{
    std::vector<PixelPoint> out;
    const InkLevels ink(raster);
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (ink.inkAt(x, y))
                out.push_back({x, y});
    return out;
}

std::vector<PixelPoint> inkPoints(const BitRaster& bits)
{
    std::vector<PixelPoint> out;
    const std::uint64_t* words = bits.words();
    if (words == nullptr)
        return out;
    const std::size_t perRow = bits.wordsPerRow();
    for (int y = 0; y < bits.height(); ++y)
        for (std::size_t w = 0; w < perRow; ++w)
            for (std::uint64_t word = words[std::size_t(y) * perRow + w]; word != 0; word &= word - 1)
                out.push_back({std::int64_t(w * 64) + std::countr_zero(word), y});
    return out;
}

}  // namespace korvelin
