// Filling a polygon with hatching: straight horizontal strokes, spaced evenly, that a pen plotter
// without polygon support draws like any other line.
#pragma once

#include "hpgl/RealPoint.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace korvelin {

// A polygon of closed rings: each ring's last point joins its first.
using Rings = std::vector<std::vector<RealPoint>>;

enum class FillRule {
    EvenOdd,  // inside where a ray crosses the edges an odd number of times
    NonZero,  // inside where the edges wind round the point a non-zero number of times
};

struct Stroke {
    RealPoint from;
    RealPoint to;
};

// The most hatching lines one fill may take; a larger fill is refused.
constexpr std::size_t MaxHatchLines = 100000;
// The most strokes one fill may make, and the most edge crossings it may work out.
constexpr std::size_t MaxHatchStrokes = 4000000;
constexpr std::size_t MaxHatchCrossings = 20000000;
// The farthest from the origin a point of a filled polygon may lie.
constexpr long double MaxHatchCoordinate = 1e15L;

// The strokes that fill `rings` under `rule`: horizontal lines `spacing` apart (at least 1),
// centred on the polygon's height so that no point inside lies farther than half a spacing from
// a line, each cut at the edges into the runs that lie inside. The lines run back and forth,
// the first one left to right, so that the pen travels little between them. Empty when the fill
// would take more than MaxHatchLines lines, MaxHatchStrokes strokes or MaxHatchCrossings
// crossings, or a point lies beyond MaxHatchCoordinate (or is not a number).
std::optional<std::vector<Stroke>> hatch(const Rings& rings, FillRule rule, long double spacing);

// The area a ring encloses, signed: positive when it runs counter-clockwise.
long double ringArea(const std::vector<RealPoint>& ring);

}  // namespace korvelin
