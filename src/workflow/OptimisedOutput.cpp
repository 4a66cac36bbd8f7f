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

}  // namespace

plot::JoinRules joinRulesFor(const FillAreas& fills, const Bitmap& work, int drawingHeight)
{
    plot::JoinRules rules;
    if (!fills.areas.empty()) {
        auto index = std::make_shared<plot::FillIndex>(areasOf(fills));
        rules.reach = plot::FillReach;
        rules.insideFill = [index](plot::XY a, plot::XY b) { return index->contains(a, b); };
    }
    if (work.isUntouchedWhite())
        return rules;
    // Every position the pen would step through, as the output pass tests them.
    rules.clear = [&work, drawingHeight](plot::XY a, plot::XY b) {
        const double steps = std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
        for (double i = 0; i <= steps; ++i) {
            const double t = steps > 0 ? i / steps : 0;
            const long long x = std::llround(a.x + t * (b.x - a.x));
            const long long row = drawingHeight - std::llround(a.y + t * (b.y - a.y)) - 1;
            if (row >= 0 && row < work.height() && x >= 0 && x < work.width() &&
                work.row(int(row))[3 * std::size_t(x) + 2] < 250)
                return false;
        }
        return true;
    };
    return rules;
}

}  // namespace korvelin
