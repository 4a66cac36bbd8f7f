// The filled areas of a plot, for asking whether a straight move between two points lies inside
// one of them: there, a pen-down move inks nothing that is not inked already.
#pragma once

#include "plot/PlotReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvelin::plot {

// Closed rings, each last point joining its first; inside by even-odd or non-zero winding.
struct Area {
    std::vector<std::vector<XY>> rings;
    bool nonZero = false;
};

class FillIndex {
public:
    explicit FillIndex(std::vector<Area> areas);
    bool empty() const { return areas_.empty(); }
    // Whether the segment a-b lies inside one area (its edge counts as inside; points within
    // `Slack` units of it, as rounding leaves the ends of fill lines, too).
    bool contains(XY a, XY b) const;

    static constexpr double Slack = 1.0;

private:
    struct Box {
        double x0, y0, x1, y1;
    };
    struct Edge {
        XY c, d;
    };
    // An area's edges, found by place: the cells each edge passes within `Slack` of, and the
    // bands of rows each edge spans (for counting the edges a ray to the right crosses).
    struct EdgeIndex {
        std::vector<Edge> edges;
        XY origin;
        double cell = 16;
        std::int64_t columns = 1, rows = 1;
        std::vector<std::size_t> cellStart;  // the first of each cell's edges in cellEdges, and the end
        std::vector<std::uint32_t> cellEdges;
        std::vector<std::size_t> bandStart;  // the same for each band of rows
        std::vector<std::uint32_t> bandEdges;
        std::int64_t column(double x) const;
        std::int64_t row(double y) const;
    };
    std::vector<Area> areas_;
    std::vector<Box> boxes_;
    std::vector<EdgeIndex> edges_;
    double cell_ = 256;
    std::vector<std::vector<std::size_t>> grid_;
    std::int64_t columns_ = 0, rows_ = 0;
    double gx0_ = 0, gy0_ = 0;

    static EdgeIndex indexEdges(const Area& area, const Box& box);
    static bool inArea(const EdgeIndex& index, const Area& area, XY a, XY b);
    static bool insideOrOnEdge(const EdgeIndex& index, const Area& area, XY p);
};

}  // namespace korvelin::plot
