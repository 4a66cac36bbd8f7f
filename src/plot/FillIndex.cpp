#include "plot/FillIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace korvelin::plot {

namespace {

double cross(XY o, XY a, XY b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double pointToSegment(XY p, XY a, XY b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return distance(p, {a.x + t * dx, a.y + t * dy});
}

// The winding number of the rings round p, and the number of edges a ray to the right crosses.
void windAround(const Area& area, XY p, int& winding, int& crossings)
{
    winding = crossings = 0;
    for (const auto& ring : area.rings)
        for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
            const XY a = ring[i], b = ring[(i + 1) % n];
            if ((a.y <= p.y) != (b.y <= p.y)) {
                const double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
                if (x > p.x) {
                    ++crossings;
                    winding += b.y > a.y ? 1 : -1;
                }
            }
        }
}

bool nearEdge(const Area& area, XY p)
{
    for (const auto& ring : area.rings)
        for (std::size_t i = 0, n = ring.size(); i < n; ++i)
            if (pointToSegment(p, ring[i], ring[(i + 1) % n]) <= FillIndex::Slack)
                return true;
    return false;
}

bool insideOrOnEdge(const Area& area, XY p)
{
    int winding = 0, crossings = 0;
    windAround(area, p, winding, crossings);
    const bool inside = area.nonZero ? winding != 0 : crossings % 2 == 1;
    return inside || nearEdge(area, p);
}

}  // namespace

FillIndex::FillIndex(std::vector<Area> areas) : areas_(std::move(areas))
{
    if (areas_.empty())
        return;
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Area& area : areas_) {
        Box box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
        for (const auto& ring : area.rings)
            for (XY p : ring) {
                box.x0 = std::min(box.x0, p.x - Slack), box.y0 = std::min(box.y0, p.y - Slack);
                box.x1 = std::max(box.x1, p.x + Slack), box.y1 = std::max(box.y1, p.y + Slack);
            }
        boxes_.push_back(box);
        x0 = std::min(x0, box.x0), y0 = std::min(y0, box.y0), x1 = std::max(x1, box.x1), y1 = std::max(y1, box.y1);
    }
    gx0_ = x0, gy0_ = y0;
    cell_ = std::max(16.0, std::sqrt((x1 - x0) * (y1 - y0) / double(areas_.size())));
    columns_ = std::int64_t((x1 - x0) / cell_) + 1;
    rows_ = std::int64_t((y1 - y0) / cell_) + 1;
    grid_.resize(std::size_t(columns_ * rows_));
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& b = boxes_[i];
        for (std::int64_t y = std::int64_t((b.y0 - gy0_) / cell_); y <= std::int64_t((b.y1 - gy0_) / cell_); ++y)
            for (std::int64_t x = std::int64_t((b.x0 - gx0_) / cell_); x <= std::int64_t((b.x1 - gx0_) / cell_); ++x)
                grid_[std::size_t(y * columns_ + x)].push_back(i);
    }
}

bool FillIndex::contains(XY a, XY b) const
{
    if (areas_.empty())
        return false;
    const double cx = (a.x - gx0_) / cell_, cy = (a.y - gy0_) / cell_;
    if (cx < 0 || cy < 0 || cx >= double(columns_) || cy >= double(rows_))
        return false;
    for (std::size_t i : grid_[std::size_t(std::int64_t(cy) * columns_ + std::int64_t(cx))]) {
        const Box& box = boxes_[i];
        if (std::min(a.x, b.x) < box.x0 || std::max(a.x, b.x) > box.x1 || std::min(a.y, b.y) < box.y0 ||
            std::max(a.y, b.y) > box.y1)
            continue;
        if (inArea(areas_[i], a, b))
            return true;
    }
    return false;
}

// Inside when the segment crosses no edge away from its ends (there, rounding may put it a
// little outside) and a few points along it are inside or on the edge: crossing nothing, its
// middle lies in one face; the points between catch one that only touches corners of a hole.
bool FillIndex::inArea(const Area& area, XY a, XY b) const
{
    const double length = distance(a, b);
    for (const auto& ring : area.rings)
        for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
            const XY c = ring[i], d = ring[(i + 1) % n];
            const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
                const double t = d1 / (d1 - d2);
                if (t * length > 2 * Slack && (1 - t) * length > 2 * Slack)
                    return false;
            }
        }
    for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        if (!insideOrOnEdge(area, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}))
            return false;
    }
    return true;
}

}  // namespace korvelin::plot
