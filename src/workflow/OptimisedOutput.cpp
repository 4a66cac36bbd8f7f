#include "workflow/OptimisedOutput.h"

#include "plot/FillIndex.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace korvelin {

namespace {

std::vector<plot::Area> areasOf(const FillAreas& fills)
{
    std::vector<plot::Area> areas;
    areas.reserve(fills.areas.size());
    for (const FilledArea& filled : fills.areas) {
        plot::Area area;
        area.nonZero = filled.rule == FillRule::NonZero;
        for (const auto& ring : filled.rings) {
            area.rings.emplace_back();
            for (const RealPoint& p : ring)
                area.rings.back().push_back({double(p.x), double(p.y)});
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

// The rules of the fills, and a connection drawn with the pen down only where masked(x, row)
// holds at no position between its ends; without a mask, none.
template <class Masked>
plot::JoinRules joinRules(const FillAreas& fills, bool anyMask, Masked masked)
{
    plot::JoinRules rules;
    if (!fills.areas.empty()) {
        auto index = std::make_shared<plot::FillIndex>(areasOf(fills));
        rules.reach = plot::FillReach;
        rules.insideFill = [index](plot::XY a, plot::XY b) { return index->contains(a, b); };
    }
    if (!anyMask)
        return rules;
    // The positions the pen would step through between the ends, as the output pass tests them.
    // The ends are inked already: the output pass draws onto the first masked position before
    // it lifts the pen there.
    rules.clear = [masked](plot::XY a, plot::XY b) {
        const double steps = std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
        // A position half way between two pixels may be stepped to either: both must be clear.
        for (double i = 1; i < steps; ++i) {
            const double t = i / steps;
            const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
            for (const double px : {std::floor(x + 0.5), std::ceil(x - 0.5)})
                for (const double py : {std::floor(y + 0.5), std::ceil(y - 0.5)})
                    if (masked(static_cast<long long>(px), static_cast<long long>(py)))
                        return false;
        }
        return true;
    };
    return rules;
}

}  // namespace

plot::JoinRules joinRulesFor(const FillAreas& fills, const Bitmap& work, int drawingHeight)
{
    return joinRules(fills, !work.isUntouchedWhite(), [&work, drawingHeight](long long x, long long y) {
        const long long row = drawingHeight - y - 1;
        return row >= 0 && row < work.height() && x >= 0 && x < work.width() &&
               work.row(int(row))[3 * std::size_t(x) + 2] < 250;
    });
}

plot::JoinRules joinRulesFor(const FillAreas& fills, const BitRaster& work, int drawingHeight)
{
    return joinRules(fills, !work.isClear(),
                     [&work, drawingHeight](long long x, long long y) { return work.at(x, drawingHeight - y - 1); });
}

}  // namespace korvelin
