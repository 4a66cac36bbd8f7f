#include "gerber/PlotWriter.h"

#include <cmath>

namespace korvelin::gerber {

namespace {

// Rounds half away from zero, so that a board and its mirror image get mirrored plotter units.
long long toPlotterUnits(Coord value)
{
    const Coord half = UnitsPerPlotterUnit / 2;
    return value >= 0 ? (value + half) / UnitsPerPlotterUnit : -((-value + half) / UnitsPerPlotterUnit);
}

struct PlotterPoint {
    long long x;
    long long y;
    bool operator==(const PlotterPoint&) const = default;
};

void moveTo(std::string& out, PlotterPoint p)
{
    out += "PA " + std::to_string(p.x) + "," + std::to_string(p.y) + ";";
}

}  // namespace

std::string writePlot(const PenPlan& plan, ClipperLib::IntPoint shift, PlotFigures* figures)
{
    PlotFigures counted;
    std::string out = "IN;SP1;PU;";
    for (const ClipperLib::Path& path : plan.paths) {
        if (path.empty())
            continue;
        std::vector<PlotterPoint> points;
        points.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path) {
            const PlotterPoint q{toPlotterUnits(p.X + shift.X), toPlotterUnits(p.Y + shift.Y)};
            if (points.empty() || !(points.back() == q))
                points.push_back(q);
        }
        out += '\n';
        moveTo(out, points.front());
        out += "PD;";
        // A path of one point (a dot on a tiny pad) is drawn as a dot where the pen comes down.
        for (std::size_t i = 1; i < points.size(); ++i) {
            moveTo(out, points[i]);
            counted.penDownMm +=
                std::hypot(double(points[i].x - points[i - 1].x), double(points[i].y - points[i - 1].y)) / 40.0;
        }
        out += "PU;";
        counted.points += points.size();
        ++counted.paths;
    }
    out += "\nSP0;\n";
    if (figures)
        *figures = counted;
    return out;
}

}  // namespace korvelin::gerber
