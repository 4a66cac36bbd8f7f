// Rewrites a plot to draw the same ink faster: paths that meet are joined, fill lines drawn back
// and forth where the move between them stays inside their area, and the paths of each run
// (between SP, VS and the other commands that keep their place) ordered for short pen-up travel.
#pragma once

#include "plot/PathJoin.h"
#include "plot/PlotPaths.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvelin::plot {

struct OptimiseOptions {
    // The time the ordering may spend improving: this many seconds, or by default one second
    // per 100 000 paths.
    std::optional<double> budgetSeconds;
    JoinRules join;
};

struct OptimiseReport {
    std::size_t pathsBefore = 0;
    std::size_t pathsAfter = 0;
    bool improvedToEnd = true;  // false: the time budget ended the improvement
    double budgetSeconds = 0;
};

std::string optimisePlot(std::string_view text, const OptimiseOptions& options, OptimiseReport* report = nullptr);
// The same for a plot cut into its paths already.
std::string optimisePaths(PlotPaths plot, const OptimiseOptions& options, OptimiseReport* report = nullptr);

// The reach of pen-down connections between fill lines: far enough for the neighbouring line along
// a slanted edge.
constexpr double FillReach = 80;

}  // namespace korvelin::plot
