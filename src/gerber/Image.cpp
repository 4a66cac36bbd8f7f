#include "gerber/Image.h"

#include "gerber/Fault.h"
#include "platform/Parallel.h"

#include <algorithm>
#include <iterator>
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
    // Neighbours together: sorted by the left edge and grouped; the groups' unions are united last.
    std::vector<std::pair<ClipperLib::cInt, std::size_t>> order;
    order.reserve(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        ClipperLib::cInt left = 0;
        for (std::size_t k = 0; k < shapes[i].size(); ++k)
            left = k == 0 ? shapes[i][k].X : std::min(left, shapes[i][k].X);
        order.push_back({left, i});
    }
    std::sort(order.begin(), order.end());
    std::vector<Paths> groups;
    Paths group;
    std::size_t points = 0;
    for (const auto& [left, i] : order) {
        group.push_back(shapes[i]);
        points += shapes[i].size();
        if (points >= GroupPoints) {
            groups.push_back(std::move(group));
            group.clear();
            points = 0;
        }
    }
    if (!group.empty())
        groups.push_back(std::move(group));
    // The groups are united independently, on threads; the result is the same as one after
    // another. Their unions are strips side by side that overlap only near their borders, so one
    // sweep over all of them costs about what merging the last two halves would: merging them in
    // pairs, level by level, swept every point once a level, mostly on one thread.
    forEachIndexInParallel(groups.size(), [&groups](std::size_t i) { groups[i] = uniteAll(groups[i]); });
    if (groups.size() == 1)
        return std::move(groups[0]);
    Paths strips;
    for (Paths& united : groups)
        std::move(united.begin(), united.end(), std::back_inserter(strips));
    return uniteAll(strips);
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
