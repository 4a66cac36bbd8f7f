#include "plot/Optimise.h"

#include "plot/PathOrder.h"

#include "platform/Parallel.h"
#include "plot/Shares.h"

#include <algorithm>
#include <chrono>
#include <functional>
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

// Chains a share of the placing on one thread takes.
constexpr std::size_t ChainsPerShare = 8192;

// Calls job(k) for every k below `count`, shares of them on several threads.
void inShares(std::size_t count, const std::function<void(std::size_t)>& job)
{
    forEachShare((count + ChainsPerShare - 1) / ChainsPerShare, [&](std::size_t share) {
        for (std::size_t k = share * ChainsPerShare; k < std::min(count, (share + 1) * ChainsPerShare); ++k)
            job(k);
    });
}

// The chains in `order`, each the way round it is drawn.
std::vector<Path> placed(std::vector<Path>&& chains, const std::vector<Placed>& order)
{
    std::vector<Path> paths(order.size());
    inShares(order.size(), [&](std::size_t k) {
        paths[k] = std::move(chains[order[k].path]);
        if (order[k].reversed)
            std::reverse(paths[k].points.begin(), paths[k].points.end());
    });
    return paths;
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
        inShares(piece.paths.size(), [&](std::size_t k) { piece.paths[k].reversible = drawsAlikeBothWays(piece.paths[k]); });
        std::vector<std::size_t> earliest;
        std::vector<Path> chains = joinPaths(std::move(piece.paths), options.join, &earliest);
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
        piece.paths = placed(std::move(chains), order.order);
    }
    r.pathsAfter = plot.pathCount();
    if (report)
        *report = r;
    auto written = writePaths(plot);
    return written;
}

}  // namespace korvelin::plot
