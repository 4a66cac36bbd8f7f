#include "plot/Optimise.h"

#include "plot/PathOrder.h"

#include <algorithm>
#include <chrono>

namespace korvelin::plot {

std::string optimisePlot(std::string_view text, const OptimiseOptions& options, OptimiseReport* report)
{
    PlotPaths plot = cutIntoPaths(text);
    OptimiseReport r;
    r.pathsBefore = plot.pathCount();
    r.budgetSeconds = options.budgetSeconds.value_or(double(r.pathsBefore) / 100000);
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(std::max(0.0, r.budgetSeconds)));
    for (PlotPiece& piece : plot.pieces) {
        if (piece.paths.empty())
            continue;
        const std::vector<Path> chains = joinPaths(piece.paths, options.join);
        const OrderResult order = orderPaths(chains, piece.startAt, deadline);
        r.improvedToEnd = r.improvedToEnd && order.improvedToEnd;
        piece.paths.clear();
        for (const Placed& p : order.order) {
            Path path = chains[p.path];
            if (p.reversed)
                std::reverse(path.points.begin(), path.points.end());
            piece.paths.push_back(std::move(path));
        }
    }
    r.pathsAfter = plot.pathCount();
    if (report)
        *report = r;
    return writePaths(plot);
}

}  // namespace korvelin::plot
