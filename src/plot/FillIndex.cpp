/*
 * Answers whether a segment lies within one filled area by narrowing down through two levels of
 * grid. The constructor gives each area a box and an index of its edges, then lists the areas in a
 * coarse grid by their boxes. A query takes the areas listed in the cell of its first point, drops
 * those whose box does not hold both ends, and tests the rest edge by edge. Nothing changes after
 * construction, so queries only read.
 */
#include "plot/FillIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace korvelin::plot {

namespace {

// Twice the signed area of the triangle o, a, b: its sign tells on which side of the line o-a the
// point b lies, and 0 means on it. For (0,0), (1,0), (0,1) it is 1.
double cross(XY o, XY a, XY b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double pointToSegment(XY p, XY a, XY b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // An edge of no length takes t = 0, which avoids dividing by zero and measures to a.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return distance(p, {a.x + t * dx, a.y + t * dy});
}

// Numbers grouped by the bucket they were put in, stored flat: start[b] is the first of bucket
// b's numbers in ids, start[b + 1] the end.
void flatten(std::size_t buckets, const std::vector<std::pair<std::size_t, std::uint32_t>>& pairs,
             std::vector<std::size_t>& start, std::vector<std::uint32_t>& ids)
{
    // A counting sort. Numbers in buckets 0, 2, 2 of three give the counts 0, 1, 0, 2 and, once
    // summed, the starts 0, 1, 1, 3: bucket 1 is empty.
    start.assign(buckets + 1, 0);
    for (const auto& pair : pairs)
        ++start[pair.first + 1];
    for (std::size_t b = 1; b <= buckets; ++b)
        start[b] += start[b - 1];
    ids.resize(pairs.size());
    // A copy serves as the write positions, since start itself must stay as the result.
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (const auto& [bucket, id] : pairs)
        ids[next[bucket]++] = id;
}

// Rounding must not leave an edge out of a cell it reaches: cells take edges a little wider.
constexpr double CellMargin = FillIndex::Slack + 0.5;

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
                // Widened by Slack, so that ends which rounding left just outside the area still
                // pass the box test.
                box.x0 = std::min(box.x0, p.x - Slack), box.y0 = std::min(box.y0, p.y - Slack);
                box.x1 = std::max(box.x1, p.x + Slack), box.y1 = std::max(box.y1, p.y + Slack);
            }
        boxes_.push_back(box);
        edges_.push_back(indexEdges(area, box));
        x0 = std::min(x0, box.x0), y0 = std::min(y0, box.y0), x1 = std::max(x1, box.x1), y1 = std::max(y1, box.y1);
    }
    gx0_ = x0, gy0_ = y0;
    // Sized for about one cell per area, but at least 16 units wide. An extent of 1600 by 900 with
    // 100 areas gives cells of 120, so 14 columns and 8 rows; the added one keeps the far border
    // in the grid.
    cell_ = std::max(16.0, std::sqrt((x1 - x0) * (y1 - y0) / double(areas_.size())));
    columns_ = std::int64_t((x1 - x0) / cell_) + 1;
    rows_ = std::int64_t((y1 - y0) / cell_) + 1;
    grid_.resize(std::size_t(columns_ * rows_));
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& b = boxes_[i];
        // An area goes into each cell its box touches, so a query need look in one cell only.
        for (std::int64_t y = std::int64_t((b.y0 - gy0_) / cell_); y <= std::int64_t((b.y1 - gy0_) / cell_); ++y)
            for (std::int64_t x = std::int64_t((b.x0 - gx0_) / cell_); x <= std::int64_t((b.x1 - gx0_) / cell_); ++x)
                grid_[std::size_t(y * columns_ + x)].push_back(i);
    }
}

bool FillIndex::contains(XY a, XY b) const
{
    if (areas_.empty())
        return false;
    // An area holding the segment has a in its box and is therefore listed in the cell of a.
    // Points off the grid are turned away before the cast to an index.
    const double cx = (a.x - gx0_) / cell_, cy = (a.y - gy0_) / cell_;
    if (cx < 0 || cy < 0 || cx >= double(columns_) || cy >= double(rows_))
        return false;
    for (std::size_t i : grid_[std::size_t(std::int64_t(cy) * columns_ + std::int64_t(cx))]) {
        const Box& box = boxes_[i];
        if (std::min(a.x, b.x) < box.x0 || std::max(a.x, b.x) > box.x1 || std::min(a.y, b.y) < box.y0 ||
            std::max(a.y, b.y) > box.y1)
            continue;
        if (inArea(edges_[i], areas_[i], a, b))
            return true;
    }
    return false;
}

std::int64_t FillIndex::EdgeIndex::column(double x) const
{
    // Clamped, because CellMargin is wider than the box's Slack and can reach past the border.
    return std::clamp(std::int64_t(std::floor((x - origin.x) / cell)), std::int64_t(0), columns - 1);
}

std::int64_t FillIndex::EdgeIndex::row(double y) const
{
    return std::clamp(std::int64_t(std::floor((y - origin.y) / cell)), std::int64_t(0), rows - 1);
}

FillIndex::EdgeIndex FillIndex::indexEdges(const Area& area, const Box& box)
{
    EdgeIndex index;
    for (const auto& ring : area.rings)
        for (std::size_t i = 0, n = ring.size(); i < n; ++i)
            index.edges.push_back({ring[i], ring[(i + 1) % n]});
    const double width = box.x1 - box.x0, height = box.y1 - box.y0;
    index.origin = {box.x0, box.y0};
    // The same sizing as the coarse grid, by edges; the 1 guards the division when there are none.
    index.cell = std::max(16.0, std::sqrt(width * height / double(std::max<std::size_t>(1, index.edges.size()))));
    index.columns = std::int64_t(width / index.cell) + 1;
    index.rows = std::int64_t(height / index.cell) + 1;
    std::vector<std::pair<std::size_t, std::uint32_t>> inCells, inBands;
    for (std::uint32_t e = 0; e < index.edges.size(); ++e) {
        const XY c = index.edges[e].c, d = index.edges[e].d;
        const double lowY = std::min(c.y, d.y), highY = std::max(c.y, d.y);
        // Bands need no margin: row() never decreases as y grows, so an edge spanning a height is
        // listed in that height's band.
        for (std::int64_t r = index.row(lowY); r <= index.row(highY); ++r)
            inBands.push_back({std::size_t(r), e});
        // Row by row, the stretch of the edge within the row's reach.
        for (std::int64_t r = index.row(lowY - CellMargin); r <= index.row(highY + CellMargin); ++r) {
            // With the origin at 0 and cells of 16, row 1 reaches from 14.5 to 33.5. An edge from
            // (0,0) to (100,100) is there between x 14.5 and 33.5 and, with the margin, goes into
            // columns 0 to 2 instead of all it spans.
            const double rowLow = index.origin.y + double(r) * index.cell - CellMargin;
            const double rowHigh = rowLow + index.cell + 2 * CellMargin;
            double t0 = 0, t1 = 1;
            if (c.y != d.y) {
                t0 = std::clamp((rowLow - c.y) / (d.y - c.y), 0.0, 1.0);
                t1 = std::clamp((rowHigh - c.y) / (d.y - c.y), 0.0, 1.0);
            }
            const double xa = c.x + t0 * (d.x - c.x), xb = c.x + t1 * (d.x - c.x);
            // On an edge running towards smaller y, t0 is the larger share, hence the min and max.
            const std::int64_t from = index.column(std::min(xa, xb) - CellMargin);
            const std::int64_t to = index.column(std::max(xa, xb) + CellMargin);
            for (std::int64_t x = from; x <= to; ++x)
                inCells.push_back({std::size_t(r * index.columns + x), e});
        }
    }
    flatten(std::size_t(index.columns * index.rows), inCells, index.cellStart, index.cellEdges);
    flatten(std::size_t(index.rows), inBands, index.bandStart, index.bandEdges);
    return index;
}

// By the winding number of the rings round p, or the number of edges a ray to the right crosses;
// a point within `Slack` of an edge counts as inside.
bool FillIndex::insideOrOnEdge(const EdgeIndex& index, const Area& area, XY p)
{
    int winding = 0, crossings = 0;
    const std::size_t band = std::size_t(index.row(p.y));
    for (std::size_t k = index.bandStart[band]; k < index.bandStart[band + 1]; ++k) {
        const auto [a, b] = index.edges[index.bandEdges[k]];
        // An end exactly at p.y counts with the lower side, so a corner passed by two edges is
        // counted once. Level edges never get in, which keeps the division below from zero.
        if ((a.y <= p.y) != (b.y <= p.y)) {
            const double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (x > p.x) {
                ++crossings;
                winding += b.y > a.y ? 1 : -1;
            }
        }
    }
    // Within two nested rings of the same direction, winding is 2 and crossings 2: inside by
    // non-zero, outside by even-odd.
    if (area.nonZero ? winding != 0 : crossings % 2 == 1)
        return true;
    // One cell is enough, as edges were listed in the cells up to CellMargin away from them.
    const std::size_t cell = std::size_t(index.row(p.y) * index.columns + index.column(p.x));
    for (std::size_t k = index.cellStart[cell]; k < index.cellStart[cell + 1]; ++k) {
        const Edge& edge = index.edges[index.cellEdges[k]];
        if (pointToSegment(p, edge.c, edge.d) <= Slack)
            return true;
    }
    return false;
}

// Inside when the segment crosses no edge away from its ends (there, rounding may put it a
// little outside) and a few points along it are inside or on the edge: crossing nothing, its
// middle lies in one face; the points between catch one that only touches corners of a hole.
bool FillIndex::inArea(const EdgeIndex& index, const Area& area, XY a, XY b)
{
    const double length = distance(a, b);
    const std::int64_t x0 = index.column(std::min(a.x, b.x)), x1 = index.column(std::max(a.x, b.x));
    const std::int64_t y0 = index.row(std::min(a.y, b.y)), y1 = index.row(std::max(a.y, b.y));
    for (std::int64_t y = y0; y <= y1; ++y)
        for (std::int64_t x = x0; x <= x1; ++x) {
            const std::size_t cell = std::size_t(y * index.columns + x);
            for (std::size_t k = index.cellStart[cell]; k < index.cellStart[cell + 1]; ++k) {
                const auto [c, d] = index.edges[index.cellEdges[k]];
                // The signs must differ strictly on both lines, so touching an edge or running
                // along it is no crossing.
                const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
                if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
                    // The share of a-b at which it meets the edge: d1 = 30 and d2 = -10 give 0.75.
                    // At length 8 that is 2 units from b, still near enough to the end to be let
                    // through.
                    const double t = d1 / (d1 - d2);
                    if (t * length > 2 * Slack && (1 - t) * length > 2 * Slack)
                        return false;
                }
            }
        }
    for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        if (!insideOrOnEdge(index, area, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}))
            return false;
    }
    return true;
}

}  // namespace korvelin::plot
