// The plotting figures read from written plots: lengths with the pen down and up, lifts,
// strokes and the estimated time, with the drawing speed a VS sets.
#include "plot/PlotStats.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

using plot::PlotStats;

struct StatsCase {
    const char* name;
    // The pen starts raised at 0,0, so a first PA 0,400 already counts as 400 / 40 = 10 mm of
    // travel.
    const char* plot;
    // Filled by position in the table: millimetres down, millimetres up, lifts, strokes, seconds.
    // The seconds are written as sums of drawing, travel and 0.1 per lift, so a wrong term can be
    // traced.
    PlotStats expected;
};

// 400 units are 10 mm: 0.1 s at 10 cm/s, 0.025 s at 40 cm/s.
const StatsCase StatsCases[] = {
    {"OneStrokeAndAMoveHome",
     "IN;\r\nPA 0,0;PD;\r\nPA 400,0;\r\nPU;\r\nPA 400,400;\r\n",
     {10, 10, 1, 1, 0.1 + 0.025 + 0.1}},
    {"TravelBeforeTheFirstStroke", "PA 0,400;PD;PA 0,800;PU;", {10, 10, 1, 1, 0.225}},
    {"ADotIsAStroke", "PA 4,4;PD;\r\nPU;\r\n", {0, 0.1414213562373095, 1, 1, 0.1414213562373095 / 400 + 0.1}},
    {"ParametersOfPuAndPdMove", "PD 400,0,400,400;PU 400,0;", {20, 10, 1, 1, 0.2 + 0.025 + 0.1}},
    {"RelativeMoves", "PA 0,0;PD;PR 400,0;PR 0,400;PU;", {20, 0, 1, 1, 0.3}},
    {"VsSetsTheDrawingSpeed", "VS20;PD;PA 400,0;PU;VS;PD;PA 0,0;PU;", {20, 0, 2, 2, 0.05 + 0.1 + 0.1 + 0.1}},
    {"InLiftsALoweredPen", "PD;PA 400,0;IN;", {10, 10, 1, 1, 0.1 + 0.025 + 0.1}},
    {"CopiedCommandsMoveNothing", "SP1;PT 0.3;IP 0,0,1,1;SC 0,1,0,1;", {0, 0, 0, 0, 0}},
    {"PenAlreadyDownIsNoNewStroke", "PD;PD;PA 400,0;PU;PU;", {10, 0, 1, 1, 0.2}},
};

class StatsTest : public ::testing::TestWithParam<StatsCase> {};

INSTANTIATE_TEST_SUITE_P(Plots, StatsTest, ::testing::ValuesIn(StatsCases), CaseName());

TEST_P(StatsTest, MeasuresWhatThePlotterDoes)
{
    const PlotStats& expected = GetParam().expected;
    const PlotStats s = plot::measurePlot(GetParam().plot);
    // Lengths and time are floating-point sums and get a tolerance; lifts and strokes are counts
    // and must match exactly.
    EXPECT_NEAR(s.penDownMm, expected.penDownMm, 1e-9);
    EXPECT_NEAR(s.penUpMm, expected.penUpMm, 1e-9);
    EXPECT_EQ(s.lifts, expected.lifts);
    EXPECT_EQ(s.strokes, expected.strokes);
    EXPECT_NEAR(s.seconds, expected.seconds, 1e-9);
}

TEST(PlotStats, TheSpeedsAreSettings)
{
    // Drawing speed and travel speed in cm/s, then the seconds one lift costs.
    const PlotStats s = plot::measurePlot("PA 400,0;PD;PA 800,0;PU;PA 0,0;", {20, 80, 0.5});
    // 10 mm drawn at 200 mm/s, 10 mm out plus 20 mm home at 800 mm/s, and one lift: 0.05 + 0.0375
    // + 0.5 = 0.5875 s.
    EXPECT_NEAR(s.seconds, 10.0 / 200 + 30.0 / 800 + 0.5, 1e-9);
}

TEST(PlotStats, DescribedOnOneLineAndAsKeyValues)
{
    // Lifts and strokes differ here so that swapping them in the text would fail.
    const PlotStats s{15400, 3300, 10988, 10990, 1261};
    EXPECT_EQ(plot::describeStats(s), "pen down 15.40 m, pen up 3.30 m, 10988 lifts, 10990 strokes, 21 min 1 s");
    // The key values stay in millimetres and seconds with one decimal, and the prefix goes before
    // every key.
    EXPECT_EQ(plot::statsKeyValues(s, "output."), "output.pen_down_mm=15400.0\noutput.pen_up_mm=3300.0\n"
                                                  "output.lifts=10988\noutput.strokes=10990\noutput.seconds=1261.0\n");
    EXPECT_EQ(plot::describeDuration(34.4), "34 s");
    // 125 s past the hour is 2 min 5 s; once hours are shown the seconds are left out.
    EXPECT_EQ(plot::describeDuration(14 * 3600 + 125), "14 h 2 min");
}

}  // namespace
}  // namespace korvelin::test
