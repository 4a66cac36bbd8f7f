// A written plot cut into its pen-down paths, grouped into runs between the commands that keep
// their place (IN, SP, VS, PT, ... and a pen-up move the plot ends a run with), and written
// back in the engine's line format.
#pragma once

#include "plot/PlotReader.h"
#include "plot/PointStore.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin::plot {

// A run of paths that may be drawn in any order and direction, then the command after them.
struct PlotPiece {
    XY startAt;  // where the pen stood before the run
    std::vector<Path> paths;
    std::string command;    // without ";"; empty after the last run
    bool moveOnly = false;  // the command is a pen-up move to `moveTo`
    XY moveTo;
    bool liftedAtCommand = true;  // the pen was up when the command came
};

// Moved, never copied: the pieces' paths keep their points in `points`.
struct PlotPaths {
    PointStore points;
    std::vector<PlotPiece> pieces;
    bool endsLifted = true;
    std::size_t pathCount() const;
};

PlotPaths cutIntoPaths(std::string_view text);

// The same for a plot read in pieces, each ending where a command ends.
class PathCutter {
public:
    PathCutter();
    ~PathCutter();
    void read(std::string_view text);
    PlotPaths finish();

private:
    class Cutter;
    std::unique_ptr<Cutter> cutter_;
    std::unique_ptr<PlotReading> reading_;
};
// Whether a plotter stepping the path from its other end reaches the same positions: its
// coordinates are whole units and no segment has a position whose minor coordinate lies half way
// between two (rounded up from either end, such a position moves when the segment is turned).
bool drawsAlikeBothWays(std::span<const XY> points);
// One command a line, CR LF: "PA x,y;PD;" starts a path, "PA x,y;" draws on, "PU;" lifts.
std::string writePaths(const PlotPaths& plot);

}  // namespace korvelin::plot
