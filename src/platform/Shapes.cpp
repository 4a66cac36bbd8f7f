// The canvas's filled figures: rectangle, ellipse and polygon. Each is cut into horizontal runs of
// pixels, clipped to the raster and written straight into its rows, so a figure costs one pass
// over the rows it covers however far its corners lie outside the raster.
#include "platform/Canvas.h"
#include "platform/WideInt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korvelin {

// Where a figure's runs go: the raster, or a one-bit or index target in its place.
struct RunTarget {
    Bitmap* raster;
    BitRaster* bits;
    IndexRaster* index;  // holding the figure's colours already
    bool drawable() const { return bits ? !bits->empty() : index ? !index->empty() : raster && !raster->empty(); }
    long long height() const { return bits ? bits->height() : index ? index->height() : raster->height(); }
};

namespace {

// Edge arithmetic multiplies two coordinate differences of up to 2^32 each.
using Wide = WideInt;

Wide floorDiv(Wide num, Wide den)  // den > 0
{
    Wide q = num / den;
    if (num % den != 0 && num < 0)
        --q;
    return q;
}

Wide ceilDiv(Wide num, Wide den)  // den > 0
{
    return -floorDiv(-num, den);
}

void paintRun(Bitmap& raster, long long y, long long left, long long right, Color color);

void paintRun(const RunTarget& target, long long y, long long left, long long right, Color color)
{
    if (target.bits)
        target.bits->paintRun(y, left, right, redOf(color) < 250);
    else if (target.index)
        target.index->paintRun(y, left, right, color);
    else
        paintRun(*target.raster, y, left, right, color);
}

// Paints the pixels left..right (inclusive) of one row in one colour, clipped to the raster.
void paintRun(Bitmap& raster, long long y, long long left, long long right, Color color)
{
    if (y < 0 || y >= raster.height())
        return;
    left = std::max(left, 0LL);
    right = std::min(right, static_cast<long long>(raster.width()) - 1);
    if (left > right)
        return;
    const std::uint8_t b = blueOf(color), g = greenOf(color), r = redOf(color);
    std::uint8_t* p = raster.mutableRow(int(y)) + left * 3;
    for (long long x = left; x <= right; ++x, p += 3) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
}

// The rows of [top, bottom] (inclusive) that lie in the raster.
struct RowRange {
    long long first;
    long long last;
};

RowRange clipRows(const RunTarget& target, long long top, long long bottom)
{
    return {std::max(top, 0LL), std::min(bottom, target.height() - 1)};
}

// ---------------------------------------------------------------------------------------------
// Ellipse rows

// The rows of an ellipse inscribed in a block of width w and height h are runs symmetric about
// the block's centre. A run is described by its doubled half-width m: it holds the pixels whose
// doubled offset from the centre line, 2x + 1 - (left + right), lies in [-m, m]. Offsets of the
// block's pixels share the parity of w - 1, so m does too.
long long ellipseHalfWidth(long long w, long long h, long long doubledRowOffset)
{
    const long long parity = (w - 1) & 1;
    const long long d = doubledRowOffset < 0 ? -doubledRowOffset : doubledRowOffset;
    if (d >= h)
        return -2;  // outside the block: no pixel
    if (d <= 1)
        return w - 1;  // the middle row or rows reach both sides
    // Pixel centres inside the ideal ellipse whose semi-axes are half the block's sides:
    // (m / w)^2 + (d / h)^2 <= 1.
    const long double ratio = static_cast<long double>(d) / static_cast<long double>(h);
    const long double reach = static_cast<long double>(w) * std::sqrt(1.0L - ratio * ratio);
    long long m = static_cast<long long>(std::floor(reach));
    if (((m ^ parity) & 1) != 0)
        --m;
    if (w < (1LL << 31) && h < (1LL << 31)) {
        // Settle the rounding of the square root exactly where the products fit in 128 bits.
        const auto inside = [w, h, d](long long k) {
            return Wide(k) * k * h * h + Wide(d) * d * w * w <= Wide(w) * w * h * h;
        };
        while (m + 2 <= w - 1 && inside(m + 2))
            m += 2;
        while (m >= 0 && !inside(m))
            m -= 2;
    }
    // Every row keeps at least the middle column(s), so the figure touches the top and bottom.
    return std::max(std::min(m, w - 1), parity);
}

// The half-widths of the rows of a block of height h, the rows just above and below it included
// (index 0 is the row above, h + 1 the row below). Holes of one tool are blocks of one size, so
// the last block's rows are kept; blocks taller than TableRows are computed row by row instead.
constexpr long long TableRows = 4096;

const std::vector<long long>& ellipseRows(long long w, long long h)
{
    thread_local long long keptW = -1, keptH = -1;
    thread_local std::vector<long long> rows;
    if (w != keptW || h != keptH) {
        rows.resize(std::size_t(h + 2));
        for (long long k = 0; k < h + 2; ++k)
            rows[std::size_t(k)] = ellipseHalfWidth(w, h, 2 * k - 1 - h);
        keptW = w;
        keptH = h;
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Polygon rows

struct Crossing {
    long double at;    // where the edge crosses the row, for ordering
    long long ceilX;   // first pixel at or right of the crossing
    long long floorX;  // last pixel at or left of the crossing
};

// Where the edges cross row y, through the pixel centres. An edge counts for the rows from its
// upper end up to but excluding its lower end, so a vertex between two edges is counted once.
void rowCrossings(const std::vector<Point>& pts, long long y, std::vector<Crossing>& out)
{
    out.clear();
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        Point a = pts[i];
        Point b = pts[(i + 1) % n];
        if (a.y == b.y)
            continue;
        if (a.y > b.y)
            std::swap(a, b);
        if (y < a.y || y >= b.y)
            continue;
        const long long rise = static_cast<long long>(b.y) - a.y;
        const long long run = static_cast<long long>(b.x) - a.x;
        const Wide num = Wide(y - a.y) * run;
        const long double at = a.x + static_cast<long double>(y - a.y) * run / rise;
        out.push_back(
            {at, static_cast<long long>(a.x + ceilDiv(num, rise)), static_cast<long long>(a.x + floorDiv(num, rise))});
    }
    std::sort(out.begin(), out.end(), [](const Crossing& l, const Crossing& r) { return l.at < r.at; });
}

// The pixels of one edge in row y, as a one-pixel line from vertex to vertex covers them: one
// pixel per row along a steep edge, a run per row along a flat one; both ends included. Returns
// false when the edge has no pixel in the row.
bool edgeRun(Point a, Point b, long long y, long long& left, long long& right)
{
    const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    const long long dy = std::llabs(static_cast<long long>(b.y) - a.y);
    if (dy == 0) {
        if (y != a.y)
            return false;
        left = std::min(a.x, b.x);
        right = std::max(a.x, b.x);
        return true;
    }
    if (dx <= dy) {
        // Steep: the column nearest to the ideal line in each row, halves rounded up.
        if (a.y > b.y)
            std::swap(a, b);
        if (y < a.y || y > b.y)
            return false;
        const Wide num = Wide(y - a.y) * (static_cast<long long>(b.x) - a.x);
        left = right = static_cast<long long>(a.x + floorDiv(2 * num + dy, 2 * Wide(dy)));
        return true;
    }
    // Flat: column a.x + t lies in row a.y +/- round(t * dy / dx); walk from the left end and
    // measure rows away from its row, so that rising and falling edges are mirror images.
    if (a.x > b.x)
        std::swap(a, b);
    const long long j = b.y > a.y ? y - a.y : a.y - y;
    if (j < 0 || j > dy)
        return false;
    // round(t * dy / dx) == j  <=>  (2j - 1) dx <= 2 t dy < (2j + 1) dx
    const Wide first = std::max<Wide>(0, ceilDiv(Wide(2 * j - 1) * dx, 2 * Wide(dy)));
    const Wide last = std::min<Wide>(dx, ceilDiv(Wide(2 * j + 1) * dx, 2 * Wide(dy)) - 1);
    if (first > last)
        return false;
    left = static_cast<long long>(a.x + first);
    right = static_cast<long long>(a.x + last);
    return true;
}

}  // namespace

RunTarget Canvas::figureTarget()
{
    // Both colours are placed in the palette first, so that no run of the figure finds it full.
    if (index_ && !bits_ && !(index_->indexOf(pen.color) && index_->indexOf(brush.color)))
        leaveIndex();
    return {target_, bits_, bits_ ? nullptr : index_};
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    const RunTarget out = figureTarget();
    if (!out.drawable())
        return;
    const long long left = std::min(x1, x2), right = static_cast<long long>(std::max(x1, x2)) - 1;
    const long long top = std::min(y1, y2), bottom = static_cast<long long>(std::max(y1, y2)) - 1;
    if (left > right || top > bottom)
        return;
    const bool fill = brush.style == BrushStyle::Solid;
    const RowRange rows = clipRows(out, top, bottom);
    for (long long y = rows.first; y <= rows.last; ++y) {
        if (y == top || y == bottom) {
            paintRun(out, y, left, right, pen.color);
            continue;
        }
        paintRun(out, y, left, left, pen.color);
        paintRun(out, y, right, right, pen.color);
        if (fill)
            paintRun(out, y, left + 1, right - 1, brush.color);
    }
}

void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    const RunTarget out = figureTarget();
    if (!out.drawable())
        return;
    const long long left = std::min(x1, x2), right = std::max(x1, x2);
    const long long top = std::min(y1, y2), bottom = std::max(y1, y2);
    const long long w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0)
        return;
    const bool fill = brush.style == BrushStyle::Solid;
    const long long centre2 = left + right - 1;  // the run of half-width m is (centre2 -/+ m) / 2
    const RowRange rows = clipRows(out, top, bottom - 1);
    if (rows.first > rows.last)
        return;
    // Each row needs the half-widths of its neighbours too: they come from a table kept for the
    // block's size, or are carried from row to row.
    const std::vector<long long>* table = h <= TableRows ? &ellipseRows(w, h) : nullptr;
    const auto halfWidth = [&](long long y) {  // of row y, which may lie just outside the block
        return table ? (*table)[std::size_t(y - top + 1)] : ellipseHalfWidth(w, h, 2 * y + 1 - (top + bottom));
    };
    long long above = halfWidth(rows.first - 1);
    long long m = halfWidth(rows.first);
    for (long long y = rows.first; y <= rows.last; ++y) {
        const long long below = halfWidth(y + 1);
        // The rim: the run's pixels with a neighbour outside the figure above, below or beside.
        const long long inner = std::min({m - 2, above, below});
        const long long outerLeft = (centre2 - m) / 2, outerRight = (centre2 + m) / 2;
        if (inner < 0) {
            paintRun(out, y, outerLeft, outerRight, pen.color);
        } else {
            const long long innerLeft = (centre2 - inner) / 2, innerRight = (centre2 + inner) / 2;
            paintRun(out, y, outerLeft, innerLeft - 1, pen.color);
            paintRun(out, y, innerRight + 1, outerRight, pen.color);
            if (fill)
                paintRun(out, y, innerLeft, innerRight, brush.color);
        }
        above = m;
        m = below;
    }
}

void Canvas::polygon(const std::vector<Point>& points)
{
    const RunTarget out = figureTarget();
    if (!out.drawable() || points.empty())
        return;
    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(), [](const Point& l, const Point& r) { return l.y < r.y; });
    const RowRange rows = clipRows(out, low->y, high->y);
    const bool fill = brush.style == BrushStyle::Solid;
    const std::size_t n = points.size();
    std::vector<Crossing> crossings;
    for (long long y = rows.first; y <= rows.last; ++y) {
        if (fill) {
            rowCrossings(points, y, crossings);
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                paintRun(out, y, crossings[i].ceilX, crossings[i + 1].floorX, brush.color);
        }
        for (std::size_t i = 0; i < n; ++i) {
            long long left = 0, right = 0;
            if (edgeRun(points[i], points[(i + 1) % n], y, left, right))
                paintRun(out, y, left, right, pen.color);
        }
    }
}

}  // namespace korvelin
