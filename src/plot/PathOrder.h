// The order paths are drawn in, chosen for short pen-up travel: nearest neighbour first (with a
// grid of path ends), then 2-opt and Or-opt moves with the paths nearest each path until nothing
// improves or the time runs out. Many paths are ordered in vertical strips, each on its own and
// all at once, drawn up and down in turn: the order depends on the paths only, never on the
// threads' timing (while the time lasts).
#pragma once

#include "plot/PlotPaths.h"

#include <chrono>
#include <vector>

namespace korvelin::plot {

struct Placed {
    std::size_t path;
    bool reversed = false;
};

struct OrderResult {
    std::vector<Placed> order;
    bool improvedToEnd = true;  // false: the time ran out first
};

// `from`: where the pen stands before the first path.
OrderResult orderPaths(const std::vector<Path>& paths, XY from, std::chrono::steady_clock::time_point deadline);

// The pen-up travel of drawing `paths` in `order` from `from`, in plotter units.
double travel(const std::vector<Path>& paths, const std::vector<Placed>& order, XY from);

}  // namespace korvelin::plot
