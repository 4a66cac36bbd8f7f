// Copper and ink as pixels, to judge pen paths the way the plot will look: the copper's pixels
// are those whose centre lies inside it, the ink's those whose centre lies within half a pen of
// a path. Shared by the pen path tests and the coverage script.
#pragma once

#include "gerber/Copper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korvelin::test {

using gerber::Coord;

// Rasterises polygons and pen strokes onto one shared pixel grid and measures how well the two
// agree. Copper and ink are separate byte masks of the same size, stored row by row from the
// bottom. Filling and drawing only set pixels, so repeated calls add up, and whatever falls
// outside the box is dropped. The measures read the masks as they stand, so copper and ink go in
// first; coverage and spill divide by the copper count and need at least one copper pixel.
class InkRaster {
public:
    // A raster over the box [left, right] x [bottom, top] in copper units.
    InkRaster(Coord left, Coord bottom, Coord right, Coord top, Coord pixel)
        : left_(left), bottom_(bottom), pixel_(static_cast<double>(pixel)),
          width_(static_cast<int>((right - left) / pixel) + 1), height_(static_cast<int>((top - bottom) / pixel) + 1),
          copper_(size(), 0), ink_(size(), 0)
    {
    }

    // Polygons filled by the non-zero rule, as the polygon library unites them.
    void fillCopper(const ClipperLib::Paths& polygons)
    {
        // Where edges cross the row's centre line: the x, and +1 for an edge going up or -1 for
        // one going down.
        std::vector<std::pair<double, int>> crossings;
        for (int y = 0; y < height_; ++y) {
            const double cy = centreY(y);
            crossings.clear();
            for (const auto& polygon : polygons)
                for (std::size_t i = 0; i < polygon.size(); ++i) {
                    const auto& a = polygon[i];
                    // The modulo closes the polygon from its last vertex back to the first.
                    const auto& b = polygon[(i + 1) % polygon.size()];
                    const double ay = static_cast<double>(a.Y), by = static_cast<double>(b.Y);
                    // An end exactly on the line counts as below it, so a contour rising through a
                    // vertex there crosses once, not twice. Horizontal edges are skipped as well,
                    // which keeps by - ay below from being zero.
                    if ((ay <= cy) == (by <= cy))
                        continue;
                    const double x = static_cast<double>(a.X) + (cy - ay) / (by - ay) * static_cast<double>(b.X - a.X);
                    crossings.emplace_back(x, by > ay ? 1 : -1);
                }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                // A counter-clockwise square with a clockwise hole runs -1, 0, -1, 0 from left to
                // right, so the hole stays empty.
                winding += crossings[i].second;
                if (winding == 0)
                    continue;
                // Spans include a centre on their left crossing but not on their right one, so two
                // crossings at the same x fill nothing.
                for (int x = std::max(0, firstColumnFrom(crossings[i].first));
                     x < width_ && centreX(x) < crossings[i + 1].first; ++x)
                    copper_[index(x, y)] = 1;
            }
        }
    }

    // Each path drawn with a round pen of the given radius.
    void drawInk(const std::vector<ClipperLib::Path>& paths, double radius)
    {
        // The last point is paired with itself, so a path of one point still leaves a round dot.
        for (const auto& path : paths)
            for (std::size_t i = 0; i < path.size(); ++i)
                stamp(path[i], path[i + 1 < path.size() ? i + 1 : i], radius);
    }

    int copperPixels() const
    {
        return count([](bool copper, bool) { return copper; });
    }
    int inkPixels() const
    {
        return count([](bool, bool ink) { return ink; });
    }
    // The share of copper pixels inked.
    double coverage() const
    {
        return static_cast<double>(count([](bool copper, bool ink) { return copper && ink; })) / copperPixels();
    }
    // Ink pixels farther than `allowance` from any copper pixel, as a share of the copper pixels.
    double spill(double allowance) const
    {
        // Rounded up so the search window holds the whole circle; copperWithin then checks the
        // true distance. With pixel 10 and allowance 15 the reach is 2: a diagonal neighbour at
        // 14.1 counts, one two columns away at 20 does not.
        const int reach = static_cast<int>(std::ceil(allowance / pixel_));
        int spilt = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (ink_[index(x, y)] && !copperWithin(x, y, reach, allowance))
                    ++spilt;
        return static_cast<double>(spilt) / copperPixels();
    }
    // Ink pixels whose centre lies within `radius` of the point.
    int inkWithin(Coord x, Coord y, double radius) const
    {
        int found = 0;
        for (int py = 0; py < height_; ++py)
            for (int px = 0; px < width_; ++px)
                if (ink_[index(px, py)] &&
                    std::hypot(centreX(px) - static_cast<double>(x), centreY(py) - static_cast<double>(y)) < radius)
                    ++found;
        return found;
    }

private:
    std::size_t size() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    double centreX(int x) const { return static_cast<double>(left_) + (x + 0.5) * pixel_; }
    double centreY(int y) const { return static_cast<double>(bottom_) + (y + 0.5) * pixel_; }
    // The first column whose centre is at or right of x; negative left of the box, so the caller
    // clamps it. With left 0 and pixel 10, x = 15 gives column 1 (centre 15) and x = 16 gives
    // column 2.
    int firstColumnFrom(double x) const
    {
        return static_cast<int>(std::ceil((x - static_cast<double>(left_)) / pixel_ - 0.5));
    }

    template <class Pick>
    int count(Pick pick) const
    {
        int n = 0;
        for (std::size_t i = 0; i < copper_.size(); ++i)
            n += pick(copper_[i] != 0, ink_[i] != 0);
        return n;
    }

    // Neighbours outside the raster count as bare.
    bool copperWithin(int x, int y, int reach, double allowance) const
    {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int qx = x + dx, qy = y + dy;
                if (qx >= 0 && qy >= 0 && qx < width_ && qy < height_ && copper_[index(qx, qy)] &&
                    std::hypot(dx * pixel_, dy * pixel_) <= allowance)
                    return true;
            }
        return false;
    }

    void stamp(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, double radius)
    {
        const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
        const double dx = static_cast<double>(b.X) - ax, dy = static_cast<double>(b.Y) - ay;
        const double length2 = dx * dx + dy * dy;
        // The pixel range is the segment's bounding box grown by the radius, plus one pixel
        // against truncation, clipped to the raster.
        const int x0 =
            std::max(0, static_cast<int>((std::min(ax, ax + dx) - radius - static_cast<double>(left_)) / pixel_) - 1);
        const int x1 = std::min(
            width_ - 1, static_cast<int>((std::max(ax, ax + dx) + radius - static_cast<double>(left_)) / pixel_) + 1);
        const int y0 =
            std::max(0, static_cast<int>((std::min(ay, ay + dy) - radius - static_cast<double>(bottom_)) / pixel_) - 1);
        const int y1 =
            std::min(height_ - 1,
                     static_cast<int>((std::max(ay, ay + dy) + radius - static_cast<double>(bottom_)) / pixel_) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = centreX(x) - ax, py = centreY(y) - ay;
                // The nearest point of the segment, as a fraction of its length; clamping gives
                // round ends, and a zero length avoids the division. For a segment from (0, 0) to
                // (10, 0) and a centre at (13, 4), 1.3 becomes 1 and the distance is 5.
                const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
                if (std::hypot(px - t * dx, py - t * dy) <= radius)
                    ink_[index(x, y)] = 1;
            }
    }

    Coord left_;
    Coord bottom_;
    double pixel_;
    // Width and height must stay declared before the masks, whose initialisers call size().
    int width_;
    int height_;
    std::vector<std::uint8_t> copper_;
    std::vector<std::uint8_t> ink_;
};

}  // namespace korvelin::test
