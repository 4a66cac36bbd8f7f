// A uniform grid of points for finding those near a place.
#pragma once

#include "plot/PlotReader.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace korvelin::plot {

class PointGrid {
public:
    explicit PointGrid(double cell) : cell_(cell > 0 ? cell : 1) {}

    void add(XY p, int id) { cells_[key(cellOf(p.x), cellOf(p.y))].push_back(id); }

    // Calls visit(id) for every point in the cells within `radius` of `p`.
    template <class Visit>
    void near(XY p, double radius, Visit visit) const
    {
        const std::int64_t x0 = cellOf(p.x - radius), x1 = cellOf(p.x + radius);
        const std::int64_t y0 = cellOf(p.y - radius), y1 = cellOf(p.y + radius);
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y) {
                const auto found = cells_.find(key(x, y));
                if (found != cells_.end())
                    for (int id : found->second)
                        visit(id);
            }
    }

private:
    double cell_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;

    std::int64_t cellOf(double v) const { return std::int64_t(std::floor(v / cell_)); }
    static std::uint64_t key(std::int64_t x, std::int64_t y)
    {
        return (std::uint64_t(x) << 32) ^ (std::uint64_t(y) & 0xffffffffu);
    }
};

}  // namespace korvelin::plot
