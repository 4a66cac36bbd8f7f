#include "gerber/Image.h"

#include "gerber/Fault.h"

#include <string>

namespace korvelin::gerber {

namespace {

using ClipperLib::Paths;

Paths applyRun(const Paths& below, const Run& run)
{
    if (!run.dark && below.empty())
        return {};
    ClipperLib::Clipper clipper;
    clipper.AddPaths(below, ClipperLib::ptSubject, true);
    clipper.AddPaths(run.shapes, run.dark ? ClipperLib::ptSubject : ClipperLib::ptClip, true);
    Paths out;
    clipper.Execute(run.dark ? ClipperLib::ctUnion : ClipperLib::ctDifference, out, ClipperLib::pftNonZero,
                    ClipperLib::pftNonZero);
    return out;
}

}  // namespace

void PointBudget::spend(std::size_t points)
{
    spent_ += points;
    if (spent_ > MaxLayerPoints)
        throw Fault("The layer needs more than " + std::to_string(MaxLayerPoints) +
                    " polygon points; it is too complex to read");
}

Paths unite(const Paths& shapes)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(shapes, ClipperLib::ptSubject, true);
    Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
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
        run.shapes = unite(run.shapes);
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
            run.shapes = unite(run.shapes);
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
