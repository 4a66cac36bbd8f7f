#include "plot/PathJoin.h"

#include "plot/PointGrid.h"
#include "plot/Shares.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <span>
#include <utility>

namespace korvelin::plot {

namespace {

// End e (0: first point, 1: last) of path i is node 2i + e.
XY endPoint(const std::vector<Path>& paths, int node)
{
    const Path& p = paths[std::size_t(node / 2)];
    return node % 2 == 0 ? p.front() : p.back();
}

struct Link {
    double length;
    int a, b;
};

// The few nearest connections each end could take, shortest first.
constexpr std::size_t CandidatesPerEnd = 6;

// The links of ends [first, last), each end's shortest first.
void linksOf(const std::vector<XY>& ends, const PointGrid& grid, const JoinRules& rules, int first, int last,
             std::vector<Link>& links)
{
    const double reach = std::max(rules.reach, MeetingDistance);
    std::vector<Link> near;
    for (int n = first; n < last; ++n) {
        const XY p = ends[std::size_t(n)];
        near.clear();
        grid.near(p, reach, [&](int m) {
            if (m / 2 == n / 2 || m < n)
                return;  // each pair once, never a path with itself
            // Most ends in the cells searched lie beyond the reach: their distance is compared
            // squared, and its root taken only for a link.
            const double squared = gapSquared(p, ends[std::size_t(m)]);
            if (squared <= reach * reach)
                near.push_back({std::sqrt(squared), n, m});
        });
        std::sort(near.begin(), near.end(), [](const Link& x, const Link& y) { return x.length < y.length; });
        std::size_t taken = 0;
        for (const Link& link : near) {
            const XY q = ends[std::size_t(link.b)];
            const bool meets = link.length <= MeetingDistance;
            if (!meets && (taken >= CandidatesPerEnd || !rules.insideFill || !rules.insideFill(p, q)))
                continue;
            if (rules.clear && !rules.clear(p, q))
                continue;
            links.push_back(link);
            ++taken;
        }
    }
}

// Ends a share of the search on one thread takes.
constexpr int EndsPerShare = 4096;

bool shorter(const Link& x, const Link& y)
{
    return x.length < y.length;
}

// Links held without setting them first: the merges below write every one, on their threads.
struct Links {
    std::unique_ptr<Link[]> held;
    std::size_t size = 0;
    const Link* begin() const { return held.get(); }
    const Link* end() const { return held.get() + size; }
};

// The shares' links, shortest first, links of equal length in the order of the shares and of
// their places in them: each share sorted on its own, then neighbouring runs merged, a round of
// merges at once.
Links mergedShortestFirst(std::vector<std::vector<Link>>& shares, bool parallel)
{
    forEachShare(
        shares.size(), [&](std::size_t s) { std::stable_sort(shares[s].begin(), shares[s].end(), shorter); }, parallel);
    std::vector<std::span<const Link>> runs;
    std::size_t total = 0;
    for (const auto& share : shares) {
        runs.emplace_back(share);
        total += share.size();
    }
    Links links{std::unique_ptr<Link[]>(new Link[total]), total}, spare;
    for (bool first = true; first || runs.size() > 1; first = false) {
        // A lone run is copied in the first round, so that the links end up in `links`.
        std::vector<std::span<const Link>> merged;
        std::vector<std::size_t> at;
        for (std::size_t k = 0, place = 0; k < runs.size(); k += 2) {
            at.push_back(place);
            const std::size_t size = runs[k].size() + (k + 1 < runs.size() ? runs[k + 1].size() : 0);
            merged.emplace_back(links.held.get() + place, size);
            place += size;
        }
        forEachShare(
            merged.size(),
            [&](std::size_t m) {
                const std::span<const Link> a = runs[2 * m];
                const std::span<const Link> b = 2 * m + 1 < runs.size() ? runs[2 * m + 1] : std::span<const Link>();
                std::merge(a.begin(), a.end(), b.begin(), b.end(), links.held.get() + at[m], shorter);
            },
            parallel);
        runs = std::move(merged);
        if (runs.size() > 1) {
            if (!spare.held)
                spare = {std::unique_ptr<Link[]>(new Link[total]), total};
            std::swap(links, spare);  // the merged runs are read from `spare` next
        }
    }
    return links;
}

Links candidateLinks(const std::vector<Path>& paths, const JoinRules& rules, bool parallel)
{
    const int nodes = int(paths.size() * 2);
    std::vector<XY> ends;
    ends.reserve(std::size_t(nodes));
    for (int n = 0; n < nodes; ++n)
        ends.push_back(endPoint(paths, n));
    const PointGrid grid(ends, std::max(rules.reach, MeetingDistance));
    // Each share of the ends searched on its own, put together in the order of the ends: the same
    // links as one search over all of them.
    std::vector<std::vector<Link>> found(std::size_t((nodes + EndsPerShare - 1) / EndsPerShare));
    forEachShare(
        found.size(),
        [&](std::size_t s) {
            const int first = int(s) * EndsPerShare;
            linksOf(ends, grid, rules, first, std::min(nodes, first + EndsPerShare), found[s]);
        },
        parallel);
    Links links = mergedShortestFirst(found, parallel);
    return links;
}

// The paths joined so far, with the way each is drawn relative to its chain's first path (a
// chain may still be turned as a whole), and for each chain the way round its paths that may not
// be turned need: -1 when it has none.
class Chains {
public:
    explicit Chains(const std::vector<Path>& paths) : parent_(paths.size()), turned_(paths.size(), 0)
    {
        std::iota(parent_.begin(), parent_.end(), 0);
        for (const Path& p : paths)
            need_.push_back(p.reversible ? -1 : 0);
    }

    // Joins the chains of paths i and j so that j is drawn turned relative to i exactly when
    // `relative`; false when they are one chain already or their fixed paths would disagree.
    bool join(std::size_t i, std::size_t j, int relative)
    {
        const auto [ri, ti] = find(i);
        const auto [rj, tj] = find(j);
        if (ri == rj)
            return false;
        const int between = relative ^ ti ^ tj;  // rj turned relative to ri
        int need = need_[ri];
        if (need_[rj] >= 0) {
            const int fromJ = need_[rj] ^ between;
            if (need >= 0 && need != fromJ)
                return false;
            need = fromJ;
        }
        parent_[rj] = ri;
        turned_[rj] = between;
        need_[ri] = need;
        return true;
    }

private:
    std::vector<std::size_t> parent_;
    std::vector<int> turned_;  // relative to the parent
    std::vector<int> need_;

    std::pair<std::size_t, int> find(std::size_t i)
    {
        int turned = 0;
        std::size_t root = i;
        while (parent_[root] != root) {
            turned ^= turned_[root];
            root = parent_[root];
        }
        // Every path on the way points at the root from now on.
        for (int own = turned; parent_[i] != root && i != root;) {
            const std::size_t next = parent_[i];
            const int nextTurned = own ^ turned_[i];
            parent_[i] = root;
            turned_[i] = own;
            i = next;
            own = nextTurned;
        }
        return {root, turned};
    }
};

// The first and the last point of path p drawn turned or not.
XY entered(const Path& p, bool turned)
{
    return turned ? p.back() : p.front();
}
XY left(const Path& p, bool turned)
{
    return turned ? p.front() : p.back();
}

// Copies p's points to `at`, drawn turned or not, after the chain's points so far ending at
// `at[-1]` (when `joined`): a connection of no length adds no point. Returns the end of the copy.
XY* append(XY* at, const Path& p, bool turned, bool joined)
{
    const std::span<const XY> points = p.points();
    std::size_t skip = joined && at[-1] == entered(p, turned) ? 1 : 0;
    if (turned)
        return std::copy(points.rbegin() + std::ptrdiff_t(skip), points.rend(), at);
    return std::copy(points.begin() + std::ptrdiff_t(skip), points.end(), at);
}

// Chains a share of the copying on one thread takes.
constexpr std::size_t ChainsPerShare = 8192;

}  // namespace

std::vector<Path> joinPaths(std::vector<Path>&& paths, PointStore& store, const JoinRules& rules,
                            std::vector<std::size_t>* earliest, bool parallel)
{
    const Links links = candidateLinks(paths, rules, parallel);
    std::vector<int> linked(paths.size() * 2, -1);
    Chains joined(paths);
    for (const Link& link : links) {
        if (linked[std::size_t(link.a)] >= 0 || linked[std::size_t(link.b)] >= 0)
            continue;
        // Leaving a by its first point turns it; entering b by its last point turns b.
        const int relative = int(link.a % 2 == 0) ^ int(link.b % 2 == 1);
        if (!joined.join(std::size_t(link.a / 2), std::size_t(link.b / 2), relative))
            continue;  // would close a loop, or turn a path that must not be
        linked[std::size_t(link.a)] = link.b;
        linked[std::size_t(link.b)] = link.a;
    }
    // The chains' walks found one after another, their points copied at once.
    std::vector<std::pair<std::size_t, bool>> walks;  // path, turned; chain after chain
    std::vector<std::size_t> walkStart;
    walks.reserve(paths.size());
    std::vector<bool> done(paths.size(), false);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (done[i])
            continue;
        int entry;  // the node the chain is entered by
        if (linked[2 * i] < 0)
            entry = int(2 * i);
        else if (linked[2 * i + 1] < 0)
            entry = int(2 * i + 1);
        else
            continue;  // inside a chain: reached from one of its ends
        const std::size_t first = walks.size();
        bool turnsAFixedPath = false;
        while (entry >= 0) {
            const std::size_t p = std::size_t(entry / 2);
            done[p] = true;
            walks.push_back({p, entry % 2 == 1});
            turnsAFixedPath = turnsAFixedPath || (entry % 2 == 1 && !paths[p].reversible);
            entry = linked[std::size_t(entry ^ 1)];
        }
        const auto walk = walks.begin() + std::ptrdiff_t(first);
        // Its fixed paths agree: walked from its other end, each is drawn its own way.
        if (turnsAFixedPath) {
            std::reverse(walk, walks.end());
            for (auto step = walk; step != walks.end(); ++step)
                step->second = !step->second;
        }
        if (earliest)
            earliest->push_back(std::min_element(walk, walks.end())->first);
        walkStart.push_back(first);
    }
    walkStart.push_back(walks.size());
    const std::size_t chainCount = walkStart.size() - 1;
    const auto shares = [&](const std::function<void(std::size_t)>& job) {
        forEachInShares(chainCount, ChainsPerShare, job, parallel);
    };
    // The points each chain of several paths takes: its paths' less the connections of no length.
    std::vector<std::size_t> room(chainCount, 0);
    shares([&](std::size_t c) {
        if (walkStart[c + 1] - walkStart[c] == 1)
            return;
        XY at = left(paths[walks[walkStart[c]].first], walks[walkStart[c]].second);
        room[c] = paths[walks[walkStart[c]].first].count;
        for (std::size_t k = walkStart[c] + 1; k < walkStart[c + 1]; ++k) {
            const auto [p, turned] = walks[k];
            room[c] += paths[p].count - (at == entered(paths[p], turned) ? 1 : 0);
            at = left(paths[p], turned);
        }
    });
    // Their points side by side in one block, in the order of the chains.
    std::vector<std::size_t> place(chainCount + 1, 0);
    std::partial_sum(room.begin(), room.end(), place.begin() + 1);
    XY* const joinedPoints = place.back() > 0 ? store.allocate(place.back()) : nullptr;
    std::vector<Path> chains(chainCount);
    shares([&](std::size_t c) {
        Path& chain = chains[c];
        const auto [first, firstTurned] = walks[walkStart[c]];
        if (room[c] == 0) {
            // Most chains are a single path: it keeps its points.
            chain = paths[first];
            if (firstTurned)
                std::reverse(chain.points().begin(), chain.points().end());
            return;
        }
        XY* const begin = joinedPoints + place[c];
        XY* at = append(begin, paths[first], firstTurned, false);
        chain.reversible = paths[first].reversible;
        for (std::size_t k = walkStart[c] + 1; k < walkStart[c + 1]; ++k) {
            const auto [p, turned] = walks[k];
            at = append(at, paths[p], turned, true);
            chain.reversible = chain.reversible && paths[p].reversible;
        }
        chain.first = begin;
        chain.count = std::uint32_t(at - begin);
    });
    return chains;
}

}  // namespace korvelin::plot
