// A small board for alignment tests: pads as short horizontal strokes of a plot, and a metric drill
// file with a hole at each pad, measured from another origin as a CAD program measuring from the
// page's top does.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace korvelin::test::padboard {

// The pads' centres in plotter units (one unit is one pixel).
inline const std::vector<std::pair<int, int>> Pads{{100, 150}, {400, 220}, {260, 90}, {330, 300}, {150, 280}};

// The pads moved by dx, dy.
inline std::string padPlot(int dx = 0, int dy = 0)
{
    std::string plot = "IN;";
    for (const auto& [x, y] : Pads)
        plot += "PU;PA " + std::to_string(x + dx - 3) + "," + std::to_string(y + dy) + ";PD;PA " +
                std::to_string(x + dx + 3) + "," + std::to_string(y + dy) + ";";
    return plot + "PU;";
}

// Holes at the pads in 1/1000 mm (25 to a plotter unit), from an origin `drop` units above the plot's.
inline std::string drillFile(int drop)
{
    std::string file = "M48\nMETRIC,TZ,000.000\nT1C0.400\n%\nT1\n";
    for (const auto& [x, y] : Pads)
        file += "X" + std::to_string(25 * x) + "Y" + std::to_string(25 * (y - drop)) + "\n";
    return file + "M30\n";
}

}  // namespace korvelin::test::padboard
