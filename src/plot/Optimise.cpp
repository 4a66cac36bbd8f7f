#include "plot/Optimise.h"

#include "plot/PathOrder.h"

#include "platform/Parallel.h"
#include "plot/Shares.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <utility>

namespace korvelin::plot {

namespace {

// Chains a share of the work on one thread takes. The steps sharing work this way do little for
// each chain (a copy, a gap, a move): below this many, starting and waiting for threads costs more
// than it saves, and on a loaded machine each thread waits for a core too.
constexpr std::size_t ChainsPerShare = 65536;

// Calls job(k) for every k below `count`, shares of them on several threads.
void inShares(std::size_t count, const std::function<void(std::size_t)>& job)
{
    forEachInShares(count, ChainsPerShare, job);
}

// What the choice between orders reads of a chain, held side by side: the chains' points lie
// all over the memory.
struct ChainEnds {
    XY front, back;
    bool reversible = true;
};

std::vector<ChainEnds> endsOf(const std::vector<Path>& chains)
{
    std::vector<ChainEnds> ends(chains.size());
    inShares(chains.size(), [&](std::size_t c) {
        ends[c] = {chains[c].front(), chains[c].back(), chains[c].reversible};
    });
    return ends;
}

// The chains in the order of their first paths in the source (`earliest`, one path each), each
// entered by its nearer end.
std::vector<Placed> sourceOrder(const std::vector<ChainEnds>& chains, const std::vector<std::size_t>& earliest, XY from)
{
    constexpr std::size_t None = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> chainAt(earliest.empty() ? 0 : *std::max_element(earliest.begin(), earliest.end()) + 1,
                                     None);
    for (std::size_t c = 0; c < earliest.size(); ++c)
        chainAt[earliest[c]] = c;
    std::vector<Placed> order;
    order.reserve(chains.size());
    for (const std::size_t c : chainAt) {
        if (c == None)
            continue;
        const ChainEnds& chain = chains[c];
        const bool reversed = chain.reversible && gap(from, chain.back) < gap(from, chain.front);
        order.push_back({c, reversed});
        from = reversed ? chain.front : chain.back;
    }
    return order;
}

// The pen-up travel of drawing the chains in `order` from `from`: shares of it summed at once,
// then in their order.
double travelOf(const std::vector<ChainEnds>& chains, const std::vector<Placed>& order, XY from)
{
    const auto start = [&](const Placed& p) { return p.reversed ? chains[p.path].back : chains[p.path].front; };
    const auto end = [&](const Placed& p) { return p.reversed ? chains[p.path].front : chains[p.path].back; };
    std::vector<double> sums((order.size() + ChainsPerShare - 1) / ChainsPerShare, 0);
    forEachShare(sums.size(), [&](std::size_t share) {
        const std::size_t first = share * ChainsPerShare;
        XY at = first == 0 ? from : end(order[first - 1]);
        for (std::size_t k = first; k < std::min(order.size(), first + ChainsPerShare); ++k) {
            sums[share] += gap(at, start(order[k]));
            at = end(order[k]);
        }
    });
    return std::accumulate(sums.begin(), sums.end(), 0.0);
}

// The chains in `order`, each the way round it is drawn.
std::vector<Path> placed(std::vector<Path>&& chains, const std::vector<Placed>& order)
{
    std::vector<Path> paths(order.size());
    inShares(order.size(), [&](std::size_t k) {
        paths[k] = chains[order[k].path];
        if (order[k].reversed)
            std::reverse(paths[k].points().begin(), paths[k].points().end());
    });
    return paths;
}

// Runs of at least this many paths are joined strip by strip, each strip's paths joined and
// ordered on a thread of its own: ends that meet across a strip's edge stay apart, a few lifts
// in runs of tens of thousands.
constexpr std::size_t JoinInStripsFrom = 32768;

// The chains of `paths` joined within each strip, and their order; `earliest` as joinPaths gives it.
std::vector<Path> joinedAndOrderedInStrips(std::vector<Path>&& paths, PointStore& store, const JoinRules& rules,
                                           XY from, std::chrono::steady_clock::time_point deadline,
                                           std::vector<std::size_t>& earliest, OrderResult& order)
{
    const std::vector<std::vector<std::uint32_t>> strips = stripsOf(paths);
    std::vector<std::vector<Path>> chainsOf(strips.size());
    std::vector<std::vector<std::size_t>> earliestOf(strips.size());
    std::vector<OrderResult> parts(strips.size());
    forEachShare(strips.size(), [&](std::size_t k) {
        std::vector<Path> own;
        own.reserve(strips[k].size());
        for (const std::uint32_t i : strips[k])
            own.push_back(paths[i]);
        chainsOf[k] = joinPaths(std::move(own), store, rules, &earliestOf[k], false);
        for (std::size_t& first : earliestOf[k])
            first = strips[k][first];
        parts[k] = orderStrip(chainsOf[k], k, from, deadline);
    });
    // The strips' chains numbered one strip after another.
    std::vector<Path> chains;
    std::vector<std::vector<std::uint32_t>> numbers(strips.size());
    for (std::size_t k = 0; k < strips.size(); ++k) {
        numbers[k].resize(chainsOf[k].size());
        std::iota(numbers[k].begin(), numbers[k].end(), std::uint32_t(chains.size()));
        std::move(chainsOf[k].begin(), chainsOf[k].end(), std::back_inserter(chains));
        earliest.insert(earliest.end(), earliestOf[k].begin(), earliestOf[k].end());
    }
    order = stripsInTurn(chains, numbers, parts, from);
    return chains;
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
        std::vector<std::size_t> earliest;
        std::vector<Path> chains;
        OrderResult order;
        if (piece.paths.size() >= JoinInStripsFrom) {
            chains = joinedAndOrderedInStrips(std::move(piece.paths), plot.points, options.join, piece.startAt,
                                              deadline, earliest, order);
        } else {
            chains = joinPaths(std::move(piece.paths), plot.points, options.join, &earliest);
            order = orderPaths(chains, piece.startAt, deadline);
        }
        r.improvedToEnd = r.improvedToEnd && order.improvedToEnd;
        // A run the source ordered well already may travel less in its own order: then that is kept.
        const std::vector<ChainEnds> ends = endsOf(chains);
        std::vector<Placed> kept = sourceOrder(ends, earliest, piece.startAt);
        if (travelOf(ends, kept, piece.startAt) <= travelOf(ends, order.order, piece.startAt))
            order.order = std::move(kept);
        piece.paths = placed(std::move(chains), order.order);
    }
    r.pathsAfter = plot.pathCount();
    if (report)
        *report = r;
    return writePaths(plot);
}

}  // namespace korvelin::plot
