// The hole shapes: one hole of the drill layer as a circle, square, octagon or diamond.
#include "drill/DrillReader.h"

#include "platform/Convert.h"
#include "platform/WorkBudget.h"

#include <algorithm>
#include <climits>

namespace korvelin {

namespace {

// The octagon's flat sides run from -kR to +kR about the hole's centre lines (tan 22.5 degrees).
constexpr long double OctagonK = 0.38268L;

int clampToInt(long long v)
{
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The pixels of the hole's block (corners in either order) that lie on a raster of w x h: what
// drawing it costs, whatever its shape.
std::int64_t blockOnRaster(long long x1, long long y1, long long x2, long long y2, int w, int h)
{
    const long long across = std::min<long long>(std::max(x1, x2), w) - std::max(0LL, std::min(x1, x2));
    const long long down = std::min<long long>(std::max(y1, y2), h) - std::max(0LL, std::min(y1, y2));
    return across > 0 && down > 0 ? across * down : 0;
}

}  // namespace

void DrillReader::Vrtej()
{
    const long double f = s.DrillUnitFactor;
    const long long x = s.TargetX;
    const long long r = s.HoleRadius;
    // The file's Y grows upwards, the raster's rows downwards.
    s.HoleFlippedY = static_cast<double>(s.ExtentY * f - s.TargetY);
    const long double h = s.HoleFlippedY;
    const long double kr = OctagonK * r;
    // A radius of 0 or below (a tolerance that eats the whole diameter) leaves no hole.
    if (r <= 0)
        return;

    // Drill units to layer pixels, moved by the hole shift; the sums are formed in 64 bits or
    // extended precision.
    const long long sx = holeShiftX_;
    const long long sy = holeShiftY_;
    const auto px = [f, sx](long double v) { return int(roundHalfEven(v / f) + sx); };
    const auto py = [f, sy](long double w) {
        return clampToInt(static_cast<long long>(roundHalfEven(w / f)) - 1 + sy);
    };

    const Bitmap& raster = s.DrawTarget->picture();
    WorkBudget::charge(WorkBudget::Measure::HoleArea,
                       blockOnRaster(px(x - r), py(h - r), px(x + r), py(h + r), raster.width(), raster.height()));
    Canvas& canvas = s.DrawTarget->canvas();
    switch (settings_.Shape) {
    case HoleShape::Diamond:
        s.HolePoints = {{px(x), py(h - r)}, {px(x + r), py(h)}, {px(x), py(h + r)}, {px(x - r), py(h)}};
        canvas.polygon(s.HolePoints);
        break;
    case HoleShape::Octagon:
        s.HolePoints = {{px(x + kr), py(h - r)}, {px(x + r), py(h - kr)}, {px(x + r), py(h + kr)},
                        {px(x + kr), py(h + r)}, {px(x - kr), py(h + r)}, {px(x - r), py(h + kr)},
                        {px(x - r), py(h - kr)}, {px(x - kr), py(h - r)}};
        canvas.polygon(s.HolePoints);
        break;
    case HoleShape::Square:
        canvas.rectangle(px(x - r), py(h - r), px(x + r), py(h + r));
        break;
    case HoleShape::Circle:
        canvas.ellipse(px(x - r), py(h - r), px(x + r), py(h + r));
        break;
    }
}

}  // namespace korvelin
