// The figures of a plot that decide how long a pen plotter takes over it: the length drawn with
// the pen down, the travel with the pen up, the pen lifts and the strokes, and a time estimated
// from them.
#pragma once

#include <string>
#include <string_view>

namespace korvelin::plot {

// The plotter the time is estimated for. A VS in the plot sets the drawing speed from there on.
struct PlotterSpeeds {
    double plotCmPerS = 10;    // pen down
    double travelCmPerS = 40;  // pen up
    double liftSeconds = 0.1;  // each lift with the lowering that follows it
};

struct PlotStats {
    double penDownMm = 0;
    double penUpMm = 0;
    long long lifts = 0;    // pen lowered, then lifted again (also by an IN)
    long long strokes = 0;  // pen lowered
    double seconds = 0;     // the estimated plotting time
};

// Plotter units (1/40 mm), as HPGL counts them.
constexpr double UnitsPerMm = 40;

PlotStats measurePlot(std::string_view text, const PlotterSpeeds& speeds = {});

// "pen down 15.40 m, pen up 3.30 m, 10988 lifts, 10990 strokes, 21 min 1 s"
std::string describeStats(const PlotStats& stats);
// "pen_down_mm=15400.0" and so on, one per line, each key after `prefix` ("output.").
std::string statsKeyValues(const PlotStats& stats, const std::string& prefix);
// "1 h 2 min", "21 min 1 s", "34 s".
std::string describeDuration(double seconds);

}  // namespace korvelin::plot
