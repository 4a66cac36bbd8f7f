// The pen paths as a plain HPGL/1 plot, as every plotter draws it: IN, SP1, then PU, PA, PD and
// one PA per point, 40 plotter units to the millimetre.
#pragma once

#include "gerber/Copper.h"

#include <string>

namespace korvelin::gerber {

struct PlotFigures {
    std::size_t paths = 0;   // pen-down paths
    double penDownMm = 0;    // length drawn with the pen down
    std::size_t points = 0;  // PA commands written
};

// `shift` is added to every point (copper units) before it is rounded to plotter units.
std::string writePlot(const PenPlan& plan, ClipperLib::IntPoint shift, PlotFigures* figures = nullptr);

}  // namespace korvelin::gerber
