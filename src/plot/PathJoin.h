// Joins paths into longer pen-down paths: ends that meet (within one plotter unit), and ends a
// connecting move may join with the pen down (inside a filled area, which is inked anyway).
#pragma once

#include "plot/PlotPaths.h"

#include <functional>
#include <vector>

namespace korvelin::plot {

struct JoinRules {
    // Ends at most this far apart are candidates for a pen-down connection; 0: only ends that meet.
    double reach = 0;
    // Whether a connection longer than one unit may be drawn (it lies inside a filled area).
    std::function<bool(XY, XY)> insideFill;
    // Whether the pen may be down along any connection (it crosses nothing lifted over).
    std::function<bool(XY, XY)> clear;
};

// Ends at most this far apart meet.
constexpr double MeetingDistance = 1.0;

// The paths joined into chains, each drawn in one direction; the shortest connections are made
// first, no path end takes two and no chain closes on itself.
// `earliest`, when given, receives for each chain the lowest index of the paths it joins.
// A chain of one path keeps its points (turned round in place when drawn the other way); the
// points of a longer chain are put together in `store`. Not `parallel`: all on this thread
// (beside other joins).
std::vector<Path> joinPaths(std::vector<Path>&& paths, PointStore& store, const JoinRules& rules,
                            std::vector<std::size_t>* earliest = nullptr, bool parallel = true);

}  // namespace korvelin::plot
