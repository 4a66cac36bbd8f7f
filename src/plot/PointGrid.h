// A uniform grid of points for finding those near a place: the points' numbers stored flat,
// cell by cell, over the cells of the points' bounding box.
#pragma once

#include "plot/PlotReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace korvelin::plot {

class PointGrid {
public:
    // Point i is number i.
    PointGrid(const std::vector<XY>& points, double minCell)
    {
        double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        for (XY p : points)
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        if (points.empty())
            x0 = y0 = x1 = y1 = 0;
        // Cells `minCell` wide where there are not many more of them than points, else wider.
        const double area = std::max(1.0, (x1 - x0) * (y1 - y0));
        const double count = double(std::max<std::size_t>(1, points.size()));
        cell_ = std::max(minCell, 1.0);
        if (area / (cell_ * cell_) > 4 * count)
            cell_ = std::sqrt(area / (2 * count));
        // Cell edges at whole multiples of the cell size.
        origin_ = {std::floor(x0 / cell_) * cell_, std::floor(y0 / cell_) * cell_};
        x1 -= origin_.x, y1 -= origin_.y, x0 = y0 = 0;
        columns_ = std::int64_t((x1 - x0) / cell_) + 1;
        rows_ = std::int64_t((y1 - y0) / cell_) + 1;
        start_.assign(std::size_t(columns_ * rows_) + 1, 0);
        std::vector<std::uint32_t> cellOfPoint(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            cellOfPoint[i] = std::uint32_t(row(points[i].y) * columns_ + column(points[i].x));
            ++start_[cellOfPoint[i] + 1];
        }
        for (std::size_t c = 1; c < start_.size(); ++c)
            start_[c] += start_[c - 1];
        ids_.resize(points.size());
        // Each start serves as its cell's cursor, and is the next cell's start once filled.
        for (std::size_t i = 0; i < points.size(); ++i)
            ids_[start_[cellOfPoint[i]]++] = int(i);
        std::move_backward(start_.begin(), start_.end() - 1, start_.end());
        start_[0] = 0;
    }

    double cell() const { return cell_; }

    // Calls visit(id) for every point in the cells within `radius` of `p`, in the order of their
    // numbers within a cell.
    template <class Visit>
    void near(XY p, double radius, Visit visit) const
    {
        const std::int64_t x0 = column(p.x - radius), x1 = column(p.x + radius);
        const std::int64_t y0 = row(p.y - radius), y1 = row(p.y + radius);
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y) {
                const std::size_t c = std::size_t(y * columns_ + x);
                for (std::size_t k = start_[c]; k < start_[c + 1]; ++k)
                    visit(ids_[k]);
            }
    }

private:
    XY origin_;
    double cell_ = 1;
    std::int64_t columns_ = 1, rows_ = 1;
    std::vector<std::uint32_t> start_;  // the first of each cell's numbers in ids_, and the end
    std::vector<int> ids_;

    std::int64_t column(double x) const { return cellAlong((x - origin_.x) / cell_, columns_); }
    std::int64_t row(double y) const { return cellAlong((y - origin_.y) / cell_, rows_); }
    // The cell of offset q (in cells) among `count`: clamped first, so that a whole number's
    // truncation is its floor (and a call to floor, not inlined here, is saved: this runs for
    // every point and every search).
    static std::int64_t cellAlong(double q, std::int64_t count)
    {
        if (!(q > 0))
            return 0;
        if (q >= double(count - 1))
            return count - 1;
        return std::int64_t(q);
    }
};

}  // namespace korvelin::plot
