#include "gerber/Image.h"

#include "gerber/Fault.h"
#include "platform/Parallel.h"

#include <algorithm>
#include <string>
#include <utility>

namespace korvelin::gerber {

namespace {

using ClipperLib::Paths;

Paths applyRun(const Paths& below, const Run& run)
{
    if (!run.dark && below.empty())
        return {};
    Paths shapes = run.pending > 0 ? uniteShapes(run.shapes) : run.shapes;
    // A dark run on nothing is its own union: another sweep across the whole layer would only
    // reorder its contours.
    if (run.dark && below.empty())
        return shapes;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(below, ClipperLib::ptSubject, true);
    clipper.AddPaths(shapes, run.dark ? ClipperLib::ptSubject : ClipperLib::ptClip, true);
    Paths out;
    clipper.Execute(run.dark ? ClipperLib::ctUnion : ClipperLib::ctDifference, out, ClipperLib::pftNonZero,
                    ClipperLib::pftNonZero);
    return out;
}

}  // namespace

namespace {

[[noreturn]] void overBudget(std::size_t limit)
{
    throw Fault("The layer needs more than " + std::to_string(limit) + " polygon points; it is too complex to read");
}

}  // namespace

void PointBudget::spend(std::size_t points)
{
    spent_ += points;
    if (spent_ > limit_)
        overBudget(limit_);
}

void PointBudget::check(std::size_t points, std::size_t times) const
{
    if (times > 0 && points > (limit_ - std::min(spent_, limit_)) / times)
        overBudget(limit_);
}

namespace {

Paths uniteAll(const Paths& shapes)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(shapes, ClipperLib::ptSubject, true);
    Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// Points per group of the first unions: small groups of neighbouring shapes keep Clipper's
// scan line short, which makes a board of thousands of pads many times faster than one union.
constexpr std::size_t GroupPoints = 4000;

}  // namespace

Paths uniteShapes(const Paths& shapes)
{
    if (shapes.size() < 64)
        return uniteAll(shapes);
    // Neighbours together: sorted by the left edge, grouped, then the groups merged in pairs.
    std::vector<std::pair<ClipperLib::cInt, std::size_t>> order;
    order.reserve(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        ClipperLib::cInt left = 0;
        for (std::size_t k = 0; k < shapes[i].size(); ++k)
            left = k == 0 ? shapes[i][k].X : std::min(left, shapes[i][k].X);
        order.push_back({left, i});
    }
    std::sort(order.begin(), order.end());
    std::vector<Paths> level;
    Paths group;
    std::size_t points = 0;
    for (const auto& [left, i] : order) {
        group.push_back(shapes[i]);
        points += shapes[i].size();
        if (points >= GroupPoints) {
            level.push_back(std::move(group));
            group.clear();
            points = 0;
        }
    }
    if (!group.empty())
        level.push_back(std::move(group));
    // The groups, and the pairs of each level, are united independently, on threads; the result
    // is the same as one after another.
    const auto uniteEach = [](std::vector<Paths>& sets) {
        std::vector<std::size_t> indices(sets.size());
        for (std::size_t i = 0; i < indices.size(); ++i)
            indices[i] = i;
        forEachInParallel(indices, [&sets](std::size_t i) { sets[i] = uniteAll(sets[i]); });
    };
    uniteEach(level);
    while (level.size() > 1) {
        std::vector<Paths> next;
        for (std::size_t i = 0; i < level.size(); i += 2) {
            Paths both = std::move(level[i]);
            if (i + 1 < level.size())
                both.insert(both.end(), level[i + 1].begin(), level[i + 1].end());
            next.push_back(std::move(both));
        }
        // The last set of an odd level is already united; uniting it again would change nothing
        // but its contours' order.
        Paths odd;
        if (level.size() % 2 == 1) {
            odd = std::move(next.back());
            next.pop_back();
        }
        uniteEach(next);
        if (level.size() % 2 == 1)
            next.push_back(std::move(odd));
        level = std::move(next);
    }
    return level.empty() ? Paths{} : std::move(level[0]);
}

void Image::add(bool dark, Paths shapes)
{
    std::size_t points = 0;
    for (const auto& s : shapes)
        points += s.size();
    if (points == 0)
        return;
    budget_->spend(points);
    if (runs_.empty() || runs_.back().dark != dark) {
        if (folding_ && !runs_.empty()) {
            Paths below = flatten();
            runs_.clear();
            if (!below.empty())
                runs_.push_back({true, std::move(below), 0});
        }
        if (runs_.empty() || runs_.back().dark != dark)
            runs_.push_back({dark, {}, 0});
    }
    Run& run = runs_.back();
    for (auto& s : shapes)
        run.shapes.push_back(std::move(s));
    run.pending += points;
    if (run.pending > MaxPendingPoints) {
        run.shapes = uniteShapes(run.shapes);
        run.pending = 0;
    }
}

void Image::add(bool dark, ClipperLib::Path shape)
{
    Paths one;
    one.push_back(std::move(shape));
    add(dark, std::move(one));
}

std::vector<Run> Image::takeRuns()
{
    for (Run& run : runs_)
        if (run.pending > 0) {
            run.shapes = uniteShapes(run.shapes);
            run.pending = 0;
        }
    return std::move(runs_);
}

Paths Image::flatten() const
{
    Paths out;
    for (const Run& run : runs_)
        out = applyRun(out, run);
    return out;
}

}  // namespace korvelin::gerber
