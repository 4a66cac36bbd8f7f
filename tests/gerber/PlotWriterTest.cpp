// The pen paths as a plot: plain HPGL/1, rounded to plotter units, and the board placed on the
// plotter (mirrored, its copper's corner at the origin).
#include "gerber/PlotWriter.h"
#include "gerber/BoardFrame.h"

#include <gtest/gtest.h>

namespace korvelin::gerber {
namespace {

constexpr Coord U = UnitsPerPlotterUnit;

TEST(PlotWriter, WritesEachPathAsOnePenDownStrokeAndCountsIt)
{
    PenPlan plan;
    plan.paths = {{{0, 0}, {100 * U, 0}, {100 * U, 40 * U}}, {{10 * U, 10 * U}}};
    PlotFigures figures;
    const std::string plot = writePlot(plan, {U, 2 * U}, &figures);
    EXPECT_EQ(plot, "IN;SP1;PU;\nPA 1,2;PD;PA 101,2;PA 101,42;PU;\nPA 11,12;PD;PU;\nSP0;\n");
    EXPECT_EQ(figures.paths, 2u);
    EXPECT_EQ(figures.points, 4u);
    EXPECT_DOUBLE_EQ(figures.penDownMm, (100 + 40) / 40.0);
}

// Points that round to the same plotter unit are written once; halves round away from zero, so
// a mirrored board gets mirrored units.
TEST(PlotWriter, RoundsToPlotterUnitsSymmetricallyAndDropsRepeatedPoints)
{
    PenPlan plan;
    plan.paths = {{{U / 2, -U / 2}, {U / 2 + 10, -U / 2 - 10}, {-3 * U / 2, 0}, {-U / 2 + 1, 0}}};
    EXPECT_EQ(writePlot(plan, {0, 0}), "IN;SP1;PU;\nPA 1,-1;PD;PA -2,0;PA 0,0;PU;\nSP0;\n");
}

TEST(BoardFrame, MirrorKeepsOuterContoursCounterClockwiseAndMovesHoles)
{
    ClipperLib::Paths dark{{{0, 0}, {10, 0}, {10, 5}, {0, 5}}};
    ASSERT_TRUE(ClipperLib::Orientation(dark[0]));
    std::vector<CopperHole> holes{{3, 2, 1}};
    mirrorLeftToRight(dark, holes);
    EXPECT_TRUE(ClipperLib::Orientation(dark[0]));
    EXPECT_DOUBLE_EQ(ClipperLib::Area(dark[0]), 50);
    EXPECT_EQ(holes[0].x, -3);
    EXPECT_EQ(holes[0].y, 2);
}

TEST(BoardFrame, OriginShiftPutsTheLowerLeftCornerAtZeroUnlessTheFileOriginIsKept)
{
    const ClipperLib::Paths dark{{{-50, 20}, {30, 20}, {30, 90}}, {{100, -7}, {120, -7}, {120, 0}}};
    const ClipperLib::IntPoint shift = originShift(dark, {});
    EXPECT_EQ(shift.X, 50);
    EXPECT_EQ(shift.Y, 7);
    const ClipperLib::IntPoint kept = originShift(dark, {false, true});
    EXPECT_EQ(kept.X, 0);
    EXPECT_EQ(kept.Y, 0);
    EXPECT_EQ(originShift({}, {}).X, 0);
}

}  // namespace
}  // namespace korvelin::gerber
