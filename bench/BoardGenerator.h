// A dense synthetic board for the benchmarks, made in memory: a grid of a few thousand pads
// filled with pen-down hatching (as a CAD program's HPGL device fills them), long traces across
// the board and an outline, in the style of a real plot (init line, pen selects, one command a
// line, LF line ends). Also its drill file, one hole at every pad centre.
//
// Everything is deterministic: the same layout gives the same bytes.
#pragma once

#include "platform/Canvas.h"

#include <string>
#include <vector>

namespace korvelin::bench {

struct BoardLayout {
    int width = 3937;          // plotter units: 100 mm
    int height = 3150;         // 80 mm
    int margin = 60;           // from the board's edge to the first pad centre
    double pitch = 50.8;       // pad grid: 0.05 inch
    int padSize = 32;          // across the flats of an octagon, the side of a square
    int squareEvery = 8;       // every n-th pad is square, the others octagons
    int hatchPitch = 2;        // units between fill strokes
    int traceHalfWidth = 3;    // traces 4 strokes wide
    int rowTraceEvery = 2;     // a trace along every n-th gap between pad rows
    int columnTraceEvery = 3;  // and along every n-th gap between pad columns
    int diagonalTraces = 7;    // slanted traces from the left edge to the right one
};

// The centres of every pad, in plotter units, in the order the plot draws them.
std::vector<Point> padCentres(const BoardLayout& layout = {});

// The board's HPGL text.
std::string generateBoard(const BoardLayout& layout = {});

// A drill file in the 2.5 inch format (coordinates in 1/100000 inch) with one tool of the given
// diameter and one hole at each of the points (plotter units, converted to the nearest drill unit).
std::string generateDrillFile(const std::vector<Point>& centres, double diameterInches = 0.032);

}  // namespace korvelin::bench
