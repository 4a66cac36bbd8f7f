#include "plot/Optimise.h"

#include "plot/PathOrder.h"

#include "platform/Parallel.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace korvelin::plot {

namespace {

// The chains in the order of their first paths in the source, each entered by its nearer end.
std::vector<Placed> sourceOrder(const std::vector<Path>& chains, const std::vector<std::size_t>& earliest, XY from)
{
    std::vector<Placed> order;
    for (std::size_t i = 0; i < chains.size(); ++i)
        order.push_back({i, false});
    std::stable_sort(order.begin(), order.end(),
                     [&](const Placed& a, const Placed& b) { return earliest[a.path] < earliest[b.path]; });
    for (Placed& p : order) {
        const Path& chain = chains[p.path];
        p.reversed = chain.reversible && distance(from, chain.back()) < distance(from, chain.front());
        from = p.reversed ? chain.front() : chain.back();
    }
    return order;
}

}  // namespace

std::string optimisePlot(std::string_view text, const OptimiseOptions& options, OptimiseReport* report)
{
    return optimisePaths(cutIntoPaths(text), options, report);
}

std::string optimisePaths(PlotPaths plot, const OptimiseOptions& options, OptimiseReport* report)
{
    OptimiseReport r;
    r.pathsBefore = plot.pathCount();
    r.budgetSeconds = options.budgetSeconds.value_or(double(r.pathsBefore) / 100000);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(std::max(0.0, r.budgetSeconds)));
    for (PlotPiece& piece : plot.pieces) {
        if (piece.paths.empty())
            continue;
        for (Path& path : piece.paths)
            path.reversible = drawsAlikeBothWays(path);
        std::vector<std::size_t> earliest;
        std::vector<Path> chains = joinPaths(piece.paths, options.join, &earliest);
        // A run the source ordered well already may travel less in its own order: then that is kept.
        // Its travel is measured while the order is made.
        OrderResult order;
        std::vector<Placed> kept;
        double keptTravel = 0;
        forEachInParallel({0, 1}, [&](std::size_t job) {
            if (job == 0) {
                order = orderPaths(chains, piece.startAt, deadline);
                return;
            }
            kept = sourceOrder(chains, earliest, piece.startAt);
            keptTravel = travel(chains, kept, piece.startAt);
        });
        r.improvedToEnd = r.improvedToEnd && order.improvedToEnd;
        if (keptTravel <= travel(chains, order.order, piece.startAt))
            order.order = std::move(kept);
        piece.paths.clear();
        for (const Placed& p : order.order) {
            Path path = std::move(chains[p.path]);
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
