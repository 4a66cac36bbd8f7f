/*
 * Draws pixels, lines, boxes and raster copies on one of three targets. For pixels and lines a bit
 * target comes first, then an index target, then the 24-bit raster. When the index target cannot
 * take a colour, or a box or copy is drawn, leaveIndex() moves its pixels into the raster and
 * drawing goes on there. Lines go through setPixel, except wide horizontal ones, which are swept
 * as whole runs.
 */
#include "platform/Canvas.h"

#include "platform/WideStroke.h"
#include "platform/WorkBudget.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

namespace korvelin {

void Canvas::leaveIndex()
{
    if (!index_)
        return;
    if (target_)
        *target_ = index_->toBitmap();
    *index_ = IndexRaster();
    index_ = nullptr;
}

bool Canvas::paintIndexRun(long long y, long long left, long long right, Color colour)
{
    if (!index_)
        return false;
    if (index_->paintRun(y, left, right, colour))
        return true;
    leaveIndex();
    // The run that did not fit has not been moved with the rest: on false the caller must paint it
    // into the raster itself.
    return false;
}

void Canvas::setPixel(int x, int y, Color c)
{
    if (bits_)
        bits_->paintRun(y, x, x, redOf(c) < 250);
    else if (paintIndexRun(y, x, x, c))
        return;
    else if (target_)
        target_->setPixel(x, y, c);
}

const std::vector<Point>& Canvas::roundFootprint(int width)
{
    // The cache serves all canvases, hence the lock. The reference stays valid after the lock is
    // released because a map does not move its entries when others are added, and none is erased
    // here.
    static std::mutex guard;
    static std::map<int, std::vector<Point>> cache;
    std::lock_guard lock(guard);
    auto found = cache.find(width);
    if (found != cache.end())
        return found->second;
    // A disc of diameter `width`: the offsets whose distance from the centre is at most width / 2.
    std::vector<Point> footprint;
    const int reach = width / 2;
    const long long limit = static_cast<long long>(width) * width;
    // Both sides are multiplied by four to stay in whole numbers. Width 2 has limit 4: (1, 0)
    // gives 4 and is in, (1, 1) gives 8 and is out, leaving a plus of five pixels. Width 3 has
    // limit 9, so (1, 1) is in and the whole 3 x 3 block is painted.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (4LL * (dx * dx + dy * dy) <= limit)
                footprint.push_back({dx, dy});
    return cache.emplace(width, std::move(footprint)).first->second;
}

void Canvas::stamp(int x, int y, const std::vector<Point>& footprint)
{
    // setPixel picks the target anew for each offset, so if the index target is left halfway
    // through, the remaining pixels go to the raster.
    for (const Point& p : footprint)
        setPixel(x + p.x, y + p.y, pen.color);
}

void Canvas::lineTo(int x, int y)
{
    const Point from = position_;
    // Moved before the early return, so the pen position follows even when there is nothing to
    // draw on.
    position_ = {x, y};
    if (!target_ && !bits_ && !index_)
        return;
    const bool wide = pen.width >= 2;
    // The area a wide pen sweeps, footprints counted whole, as the job's budget counts it.
    if (wide)
        WorkBudget::charge(
            WorkBudget::Measure::WideStrokeArea,
            (std::max(std::llabs(static_cast<long long>(x) - from.x), std::llabs(static_cast<long long>(y) - from.y)) +
             pen.width) *
                pen.width);
    if (wide && from.y == y && bits_) {
        sweepWidePen(*bits_, redOf(pen.color) < 250, std::min(from.x, x), std::max(from.x, x), y, pen.width);
        return;
    }
    if (wide && from.y == y && index_) {
        // If the index target cannot take the sweep, its pixels move to the raster and the whole
        // sweep is drawn again there; repainting the same colour does no harm.
        if (sweepWidePen(*index_, pen.color, std::min(from.x, x), std::max(from.x, x), y, pen.width))
            return;
        leaveIndex();
    }
    if (wide && from.y == y) {
        // Along a row the footprints of the positions merge: one run per row, each pixel once.
        sweepWidePen(*target_, pen.color, std::min(from.x, x), std::max(from.x, x), y, pen.width);
        return;
    }
    const std::vector<Point>* footprint = wide ? &roundFootprint(pen.width) : nullptr;
    // Bresenham from `from` towards (x, y); a thin pen stops before the end point.
    long long dx = std::llabs(static_cast<long long>(x) - from.x);
    // dy is kept negative, so one error term serves both axes. From (0, 0) to (3, 1), dx is 3, dy
    // is -1 and err starts at 2; a thin pen paints (0, 0), (1, 0) and (2, 1), then stops at (3,
    // 1).
    long long dy = -std::llabs(static_cast<long long>(y) - from.y);
    const int sx = from.x < x ? 1 : -1;
    const int sy = from.y < y ? 1 : -1;
    long long err = dx + dy;
    int cx = from.x;
    int cy = from.y;
    for (;;) {
        const bool atEnd = cx == x && cy == y;
        if (atEnd && !wide)
            break;
        if (wide)
            stamp(cx, cy, *footprint);
        else
            setPixel(cx, cy, pen.color);
        if (atEnd)
            break;
        // Taken once for both tests, so a step in x does not sway the decision about y; when both
        // pass, the move is diagonal.
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
}

void Canvas::fillRect(int x1, int y1, int x2, int y2)
{
    leaveIndex();  // boxes are drawn in colour
    if (!target_ || target_->empty())
        return;
    // Corners may come in either order: on a raster 10 wide, x1 = 12 and x2 = -3 fill columns 0 to
    // 9.
    const int left = std::max(0, std::min(x1, x2));
    const int right = std::min(target_->width(), std::max(x1, x2));
    const int top = std::max(0, std::min(y1, y2));
    const int bottom = std::min(target_->height(), std::max(y1, y2));
    for (int row = top; row < bottom; ++row) {
        std::uint8_t* p = target_->mutableRow(row);
        for (int col = left; col < right; ++col) {
            p[3 * col] = blueOf(brush.color);
            p[3 * col + 1] = greenOf(brush.color);
            p[3 * col + 2] = redOf(brush.color);
        }
    }
}

void Canvas::copyRect(int dx1, int dy1, int dx2, int dy2, const Bitmap& source, int sx1, int sy1, int, int)
{
    leaveIndex();  // copies too
    if (!target_ || target_->empty() || source.empty())
        return;
    // Rectangles of equal size: destination (x, y) takes source (x + sx1 - dx1, y + sy1 - dy1).
    const long long shiftX = static_cast<long long>(sx1) - dx1;
    const long long shiftY = static_cast<long long>(sy1) - dy1;
    // The third term keeps the source column x + shiftX inside the source. With a source 10 wide,
    // dx1 = 5 and sx1 = 0, shiftX is -5 and columns 5 to 14 at most are written. Reversed corners
    // are not swapped here; they copy nothing.
    const long long left = std::max<long long>({0, dx1, -shiftX});
    const long long right = std::min<long long>({target_->width(), dx2, source.width() - shiftX});
    const long long top = std::max<long long>({0, dy1, -shiftY});
    const long long bottom = std::min<long long>({target_->height(), dy2, source.height() - shiftY});
    if (left >= right || top >= bottom)
        return;
    // Copying over the whole raster, or ANDing onto white, gives the source's pixels exactly:
    // the target shares them instead of copying 3 bytes a pixel.
    const bool whole = shiftX == 0 && shiftY == 0 && left == 0 && top == 0 && right == target_->width() &&
                       bottom == target_->height() && source.width() == target_->width() &&
                       source.height() == target_->height();
    if (whole && (copyMode == CopyMode::SrcCopy || target_->isUntouchedWhite())) {
        target_->sharePixelsOf(source);
        return;
    }
    const std::size_t bytes = std::size_t(right - left) * 3;
    for (long long row = top; row < bottom; ++row) {
        // Fetched before the source row: if both rasters share pixels, this gives the target its
        // own buffer and leaves the source's pixels alone.
        std::uint8_t* d = target_->mutableRow(int(row)) + left * 3;
        const std::uint8_t* s = source.row(int(row + shiftY)) + (left + shiftX) * 3;
        if (copyMode == CopyMode::SrcCopy) {
            std::copy(s, s + bytes, d);
        } else {
            for (std::size_t i = 0; i < bytes; ++i)
                d[i] &= s[i];
        }
    }
}

}  // namespace korvelin
