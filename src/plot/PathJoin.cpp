#include "plot/PathJoin.h"

#include "plot/PointGrid.h"

#include <algorithm>
#include <numeric>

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

std::vector<Link> candidateLinks(const std::vector<Path>& paths, const JoinRules& rules)
{
    const double reach = std::max(rules.reach, MeetingDistance);
    PointGrid grid(reach);
    const int nodes = int(paths.size() * 2);
    for (int n = 0; n < nodes; ++n)
        grid.add(endPoint(paths, n), n);
    std::vector<Link> links;
    std::vector<Link> near;
    for (int n = 0; n < nodes; ++n) {
        const XY p = endPoint(paths, n);
        near.clear();
        grid.near(p, reach, [&](int m) {
            if (m / 2 == n / 2 || m < n)
                return;  // each pair once, never a path with itself
            const double d = distance(p, endPoint(paths, m));
            if (d <= reach)
                near.push_back({d, n, m});
        });
        std::sort(near.begin(), near.end(), [](const Link& x, const Link& y) { return x.length < y.length; });
        std::size_t taken = 0;
        for (const Link& link : near) {
            const XY q = endPoint(paths, link.b);
            const bool meets = link.length <= MeetingDistance;
            if (!meets && (taken >= CandidatesPerEnd || !rules.insideFill || !rules.insideFill(p, q)))
                continue;
            if (rules.clear && !rules.clear(p, q))
                continue;
            links.push_back(link);
            ++taken;
        }
    }
    std::stable_sort(links.begin(), links.end(), [](const Link& x, const Link& y) { return x.length < y.length; });
    return links;
}

int findRoot(std::vector<int>& parent, int i)
{
    while (parent[std::size_t(i)] != i) {
        parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
        i = parent[std::size_t(i)];
    }
    return i;
}

void append(Path& chain, const Path& p, bool reversed)
{
    const std::size_t before = chain.points.size();
    if (reversed)
        chain.points.insert(chain.points.end(), p.points.rbegin(), p.points.rend());
    else
        chain.points.insert(chain.points.end(), p.points.begin(), p.points.end());
    // A connection of no length adds no point.
    if (before > 0 && chain.points[before - 1] == chain.points[before])
        chain.points.erase(chain.points.begin() + std::ptrdiff_t(before));
}

}  // namespace

std::vector<Path> joinPaths(const std::vector<Path>& paths, const JoinRules& rules)
{
    const std::vector<Link> links = candidateLinks(paths, rules);
    std::vector<int> linked(paths.size() * 2, -1);
    std::vector<int> parent(paths.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (const Link& link : links) {
        if (linked[std::size_t(link.a)] >= 0 || linked[std::size_t(link.b)] >= 0)
            continue;
        const int ra = findRoot(parent, link.a / 2), rb = findRoot(parent, link.b / 2);
        if (ra == rb)
            continue;  // would close a chain into a loop
        parent[std::size_t(ra)] = rb;
        linked[std::size_t(link.a)] = link.b;
        linked[std::size_t(link.b)] = link.a;
    }
    std::vector<Path> chains;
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
        Path chain;
        while (entry >= 0) {
            const std::size_t p = std::size_t(entry / 2);
            done[p] = true;
            append(chain, paths[p], entry % 2 == 1);
            const int exit = entry ^ 1;
            entry = linked[std::size_t(exit)];
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

}  // namespace korvelin::plot
