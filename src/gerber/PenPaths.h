// Pen paths that ink a copper layer with an etch-resist pen: along every copper outline half a
// pen inside, then rings inward to fill, extra strokes where the rings leave gaps, and centre
// lines through copper narrower than the pen. Drill holes are cut out first and stay open.
#pragma once

#include "gerber/Copper.h"

#include <cstddef>
#include <vector>

namespace korvelin::gerber {

// The most pen travel, in pen widths, a plan may hold: a finer pen than this allows for the
// copper is refused rather than planned for minutes (a 100 mm square ground plane takes about
// 130 000 of them with a 0.3 mm pen, 13 million with a 0.03 mm one).
inline constexpr double MaxPenWidthsOfStroke = 10'000'000;
// Copper further than this from the origin (1 m) is refused: no plotter reaches it, and Clipper
// stays in its fast 64-bit range.
inline constexpr Coord MaxCopperCoordinate = 10'000'000'000;
// The most points a plan may hold, a guard beside the pen-width budget for very detailed copper.
inline constexpr std::size_t MaxPlanPoints = 20'000'000;

// dark: the layer's copper (as CopperLayer::dark); holes: cut out first (circles, chords within
// 1/10 plotter unit); penWidth in copper units (> 0). Throws Error for a pen width that is not
// positive, too fine for the copper or wider than 1 m, for copper or holes beyond 1 m, and for
// paths of more than maxPoints points; the threads it started have ended when it returns or throws.
PenPlan planPenPaths(const ClipperLib::Paths& dark, const std::vector<CopperHole>& holes, Coord penWidth,
                     std::size_t maxPoints = MaxPlanPoints);

}  // namespace korvelin::gerber
