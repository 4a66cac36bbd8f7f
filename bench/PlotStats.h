// Counts what the engine has to step through in a plot, so that the benchmarks can report a
// rate of plotted positions. Reads plain plots of the generator's kind ("PA x,y;" with one
// separator character); it is not a second HPGL reader.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvelin::bench {

// Pen-down positions: one for every unit step of a pen-down PA segment along its major axis,
// plus the position plotted by each PD.
std::int64_t countPlottedPositions(std::string_view hpgl);

}  // namespace korvelin::bench
