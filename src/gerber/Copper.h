// The copper of a Gerber layer as polygons, and the pen paths made from it. Everything in this
// folder works in whole "copper units" of 0.1 µm, so that the polygon library's integer
// coordinates keep the precision of any Gerber format; the plotter's unit (1/40 mm) is 250 of them.
#pragma once

#include <polyclipping/clipper.hpp>

#include <optional>
#include <string>
#include <vector>

namespace korvelin::gerber {

using Coord = ClipperLib::cInt;
inline constexpr double UnitsPerMm = 10000.0;
inline constexpr Coord UnitsPerPlotterUnit = 250;

// Where a layer's reading ended early: a command that cannot be drawn, reported as a plot's stop.
struct Stop {
    int line = 0;         // 1-based line of the file
    std::string command;  // the command as written, e.g. "G12*"
    std::string reason;   // what could not be drawn, in English
};

// The dark image of one layer: draws swept by their aperture, flashes and regions, clear
// polarity subtracted in file order, step-and-repeat applied. Outer contours run
// counter-clockwise and holes clockwise, none overlapping (the result of a union).
struct CopperLayer {
    ClipperLib::Paths dark;
    std::optional<Stop> stop;  // the image holds what came before the stop
    bool metric = true;        // the unit the file stated (%MO or G70/G71)
    std::size_t commands = 0;  // drawing commands read (draws, flashes, regions)
};

// A drill hole in copper units, in the layer's own coordinates.
struct CopperHole {
    Coord x = 0;
    Coord y = 0;
    Coord radius = 0;  // the cut radius
};

// Open polylines for the pen, in copper units, in drawing order.
struct PenPlan {
    std::vector<ClipperLib::Path> paths;
    int narrowPlaces = 0;  // pieces of copper narrower than the pen, drawn along their centre line
};

}  // namespace korvelin::gerber
