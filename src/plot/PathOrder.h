// The order paths are drawn in, chosen for short pen-up travel: nearest neighbour first (with a
// grid of path ends), then 2-opt and Or-opt moves with the paths nearest each path until nothing
// improves or the time runs out. Many paths are ordered in vertical strips, each on its own and
// all at once, drawn up and down in turn: the order depends on the paths only, never on the
// threads' timing (while the time lasts).
#pragma once

#include "plot/PlotPaths.h"

#include <chrono>
#include <cstdint>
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

// The same in parts, for work done strip by strip (a strip's paths joined and ordered on one
// thread): a long run's paths in vertical strips of about equal numbers by the x of their
// middles, left to right (a short run is one strip), each strip's path numbers rising;
std::vector<std::vector<std::uint32_t>> stripsOf(const std::vector<Path>& paths);
// the order of the paths of strip k, on this thread, for a run begun at `from` (strips are
// drawn up and down in turn);
OrderResult orderStrip(const std::vector<Path>& paths, std::size_t k, XY from,
                       std::chrono::steady_clock::time_point deadline);
// and the strips drawn one after another, each turned round when the pen stands nearer its far
// end and all its paths may be turned: `strips[k]` numbers in `paths` the paths of `parts[k]`.
OrderResult stripsInTurn(const std::vector<Path>& paths, const std::vector<std::vector<std::uint32_t>>& strips,
                         const std::vector<OrderResult>& parts, XY from);

}  // namespace korvelin::plot
