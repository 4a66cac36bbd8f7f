// The reordered plot on small hand-made plots: paths that meet are joined, either way round, a
// lifted stretch stays lifted, paths are ordered for short travel, and pen changes and the other
// copied commands keep their places.
#include "plot/Optimise.h"
#include "plot/FillIndex.h"
#include "plot/PlotStats.h"

#include "CaseNames.h"
#include "plot/PlotInk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace korvelin::test {
namespace {

struct JoinCase {
    const char* name;
    const char* plot;
    long long strokes;  // after reordering
};

const JoinCase JoinCases[] = {
    {"EndToStart", "PA 0,0;PD;PA 400,0;PU;PA 400,0;PD;PA 400,400;PU;", 1},
    {"EndToEnd", "PA 0,0;PD;PA 400,0;PU;PA 400,400;PD;PA 400,0;PU;", 1},
    {"StartToStart", "PA 400,0;PD;PA 0,0;PU;PA 400,0;PD;PA 400,400;PU;", 1},
    {"WithinOneUnit", "PA 0,0;PD;PA 400,0;PU;PA 401,0;PD;PA 800,0;PU;", 1},
    {"LiftedOverAHole", "PA 0,0;PD;PA 400,0;PU;PA 420,0;PD;PA 800,0;PU;", 2},
    {"ThreeMeetAtOnePoint", "PA 0,0;PD;PA 100,0;PU;PA 100,0;PD;PA 200,0;PU;PA 100,0;PD;PA 100,100;PU;", 2},
    {"ADotOnAnEnd", "PA 0,0;PD;PA 100,0;PU;PA 100,0;PD;PU;", 1},
    {"AClosedLoopStaysOnePath", "PA 0,0;PD;PA 100,0;PA 100,100;PA 0,0;PU;", 1},
    {"TwoPensKeepTheirGroups", "SP1;PA 0,0;PD;PA 100,0;PU;SP2;PA 100,0;PD;PA 200,0;PU;", 2},
    {"ACopiedCommandKeepsItsPlace", "VS10;PA 0,0;PD;PA 100,0;PU;VS20;PA 100,0;PD;PA 200,0;PU;", 2},
};

class JoinTest : public ::testing::TestWithParam<JoinCase> {};

INSTANTIATE_TEST_SUITE_P(Plots, JoinTest, ::testing::ValuesIn(JoinCases), CaseName());

TEST_P(JoinTest, DrawsTheSameInkInFewerStrokes)
{
    const std::string out = plot::optimisePlot(GetParam().plot, {});
    const InkChange change = compareInk(inkOf(GetParam().plot), inkOf(out));
    EXPECT_TRUE(change.lost.empty()) << out;
    for (const auto& s : change.added)
        EXPECT_LE(length(s), 1.0) << "a connection longer than a unit:\n" << out;
    EXPECT_EQ(inkOf(out).commands, inkOf(GetParam().plot).commands) << out;
    EXPECT_EQ(plot::measurePlot(out).strokes, GetParam().strokes) << out;
    EXPECT_LE(plot::measurePlot(out).penUpMm, plot::measurePlot(GetParam().plot).penUpMm + 1e-9) << out;
}

TEST(Optimise, PenChangesKeepTheirPathsAfterThem)
{
    const std::string out = plot::optimisePlot("SP1;PA 0,0;PD;PA 100,0;PU;SP2;PA 100,0;PD;PA 200,0;PU;"
                                               "SP1;PA 200,0;PD;PA 300,0;PU;",
                                               {});
    EXPECT_EQ(out, "SP1;\r\nPA 0,0;PD;\r\nPA 100,0;\r\nPU;\r\nSP2;\r\nPA 100,0;PD;\r\nPA 200,0;\r\nPU;\r\n"
                   "SP1;\r\nPA 200,0;PD;\r\nPA 300,0;\r\nPU;\r\n");
}

TEST(Optimise, OrdersByNearestNeighbourAndTurnsPathsRound)
{
    // Far, near, middle: drawn near, middle, far; the middle stroke is entered at its nearer end.
    const char* plot = "PA 4000,0;PD;PA 4000,100;PU;PA 10,0;PD;PA 10,100;PU;PA 30,300;PD;PA 30,100;PU;";
    EXPECT_EQ(plot::optimisePlot(plot, {}), "PA 10,0;PD;\r\nPA 10,100;\r\nPU;\r\nPA 30,100;PD;\r\nPA 30,300;\r\nPU;\r\n"
                                            "PA 4000,100;PD;\r\nPA 4000,0;\r\nPU;\r\n");
}

TEST(Optimise, KeepsThePenDownAcrossACopiedCommandAndTheWayHome)
{
    // A VS while drawing, and the plot's last pen-up move, stay as they were.
    const char* plot = "PA 0,0;PD;PA 100,0;VS5;PA 200,0;PU;PA 0,0;";
    const std::string out = plot::optimisePlot(plot, {});
    EXPECT_EQ(out, "PA 0,0;PD;\r\nPA 100,0;\r\nVS5;\r\nPA 200,0;\r\nPU;\r\nPA 0,0;\r\n");
}

// Hatching inside a square drawn as separate lines, back and forth.
std::string hatchedSquare(int size, int spacing)
{
    std::string plot;
    for (int y = 0, i = 0; y <= size; y += spacing, ++i) {
        const int from = i % 2 ? size : 0;
        plot += "PA " + std::to_string(from) + "," + std::to_string(y) + ";PD;PA " + std::to_string(size - from) + "," +
                std::to_string(y) + ";PU;";
    }
    return plot;
}

plot::JoinRules fillRules(std::vector<plot::Area> areas)
{
    auto index = std::make_shared<plot::FillIndex>(std::move(areas));
    plot::JoinRules rules;
    rules.reach = plot::FillReach;
    rules.insideFill = [index](XY a, XY b) { return index->contains(a, b); };
    return rules;
}

TEST(Optimise, FillLinesInsideTheirAreaAreDrawnBackAndForth)
{
    plot::OptimiseOptions options;
    options.join = fillRules({{{{{0, 0}, {400, 0}, {400, 400}, {0, 400}}}, false}});
    const std::string plain = hatchedSquare(400, 12);
    const std::string out = plot::optimisePlot(plain, options);
    EXPECT_EQ(plot::measurePlot(out).lifts, 1);
    const InkChange change = compareInk(inkOf(plain), inkOf(out));
    EXPECT_TRUE(change.lost.empty());
    for (const auto& s : change.added)  // along the square's left and right edges
        EXPECT_TRUE(s.first.first == s.second.first && (s.first.first == 0 || s.first.first == 400));
}

TEST(Optimise, NoPenDownConnectionWithoutAnArea)
{
    const std::string out = plot::optimisePlot(hatchedSquare(400, 12), {});
    EXPECT_EQ(plot::measurePlot(out).lifts, 34);
}

TEST(Optimise, ConnectionsCrossNothingTheRulesKeepClear)
{
    plot::OptimiseOptions options;
    options.join = fillRules({{{{{0, 0}, {400, 0}, {400, 400}, {0, 400}}}, false}});
    // A mask over the right edge's lower half: no connection drawn there.
    options.join.clear = [](XY a, XY b) { return !(a.x == 400 && b.x == 400 && std::min(a.y, b.y) < 200); };
    const std::string out = plot::optimisePlot(hatchedSquare(400, 12), options);
    for (const auto& s : compareInk(inkOf(hatchedSquare(400, 12)), inkOf(out)).added)
        EXPECT_FALSE(s.first.first == 400 && s.first.second < 200) << out;
    EXPECT_GT(plot::measurePlot(out).lifts, 1);
}

// The plot optimised within a time budget of `seconds`.
std::string optimisedWithin(const std::string& plain, double seconds, plot::OptimiseReport* report = nullptr)
{
    plot::OptimiseOptions options;
    options.budgetSeconds = seconds;
    return plot::optimisePlot(plain, options, report);
}

TEST(Optimise, StopsImprovingWhenTheBudgetIsSpent)
{
    const std::string plain = scatteredStrokes(60000, 20000);
    plot::OptimiseReport report;
    const std::string out = optimisedWithin(plain, 0, &report);
    EXPECT_FALSE(report.improvedToEnd);
    EXPECT_EQ(report.pathsBefore, 60000u);
    EXPECT_TRUE(compareInk(inkOf(plain), inkOf(out)).lost.empty());
    EXPECT_LT(plot::measurePlot(out).penUpMm, plot::measurePlot(plain).penUpMm / 10);
}

// The strokes in random order, as one plot.
std::string shuffled(std::vector<std::string> strokes, unsigned seed)
{
    std::shuffle(strokes.begin(), strokes.end(), std::mt19937(seed));
    std::string plot;
    for (const std::string& s : strokes)
        plot += s;
    return plot;
}

// A stroke from (x0, y0) to (x1, y1).
std::string stroke(int x0, int y0, int x1, int y1)
{
    return "PA " + std::to_string(x0) + "," + std::to_string(y0) + ";PD;PA " + std::to_string(x1) + "," +
           std::to_string(y1) + ";PU;";
}

// Short upright strokes on a square lattice, `spacing` apart, in random order.
std::string shuffledLattice(int side, int spacing)
{
    std::vector<std::string> strokes;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            strokes.push_back(stroke(i * spacing, j * spacing, i * spacing, j * spacing + spacing / 4));
    return shuffled(std::move(strokes), 11);
}

TEST(Optimise, ALongRunIsOrderedInStripsTheSameWayEveryRun)
{
    // 16 900 paths: ordered in four strips at once.
    const int side = 130, spacing = 40;
    const std::string plain = shuffledLattice(side, spacing);
    plot::OptimiseOptions generous;
    generous.budgetSeconds = 600;
    plot::OptimiseReport report;
    const std::string out = plot::optimisePlot(plain, generous, &report);
    EXPECT_TRUE(report.improvedToEnd);
    EXPECT_EQ(plot::optimisePlot(plain, generous), out);
    EXPECT_TRUE(compareInk(inkOf(plain), inkOf(out)).lost.empty());
    // From each stroke to the next on the lattice is at least 3/4 of the spacing; the strips'
    // seams and the pen's way to the first stroke add less than a tenth of that over all.
    const double nearestMm = double(side * side) * spacing * 0.75 / plot::UnitsPerMm;
    EXPECT_LT(plot::measurePlot(out).penUpMm, 1.1 * nearestMm);
}

// A straight line of `count` strokes `length` long, each ending where the next starts, in random
// order.
std::string shuffledLine(int count, int length)
{
    std::vector<std::string> strokes;
    for (int i = 0; i < count; ++i)
        strokes.push_back(stroke(i * length, 0, (i + 1) * length, 0));
    return shuffled(std::move(strokes), 5);
}

TEST(Optimise, AVeryLongRunIsJoinedStripByStrip)
{
    // 40 000 strokes: joined within each of the eight strips the run is cut into, the same on
    // every run; each strip's path starts where the one before ended, so the pen stays down.
    const std::string plain = shuffledLine(40000, 10);
    plot::OptimiseReport report;
    const std::string out = optimisedWithin(plain, 600, &report);
    EXPECT_EQ(report.pathsAfter, 8u);
    EXPECT_EQ(plot::measurePlot(out).strokes, 1);
    EXPECT_EQ(optimisedWithin(plain, 600), out);
    const InkChange change = compareInk(inkOf(plain), inkOf(out));
    EXPECT_TRUE(change.lost.empty());
    EXPECT_TRUE(change.added.empty());
    // The strips follow each other along the line: the pen travels only to its start.
    EXPECT_LT(plot::measurePlot(out).penUpMm, 1.0);
}

TEST(Optimise, ManyEndsOnOneSpotAreJoinedInPairs)
{
    // 40 strokes leave one spot, in eight directions that may be drawn either way: each joins one
    // other through it, so 20 are drawn, with nothing inked that was not.
    std::vector<std::string> strokes;
    for (int i = 0; i < 40; ++i) {
        const int dx[] = {1, 1, 0, -1, -1, -1, 0, 1}, dy[] = {0, 1, 1, 1, 0, -1, -1, -1};
        const int length = 100 + 10 * (i / 8);
        strokes.push_back(stroke(1000, 1000, 1000 + length * dx[i % 8], 1000 + length * dy[i % 8]));
    }
    const std::string plain = shuffled(std::move(strokes), 3);
    const std::string out = plot::optimisePlot(plain, {});
    EXPECT_EQ(plot::measurePlot(out).strokes, 20) << out;
    const InkChange change = compareInk(inkOf(plain), inkOf(out));
    EXPECT_TRUE(change.lost.empty()) << out;
    EXPECT_TRUE(change.added.empty()) << out;
}

TEST(Optimise, ImprovesToTheEndOnASmallPlot)
{
    const std::string plain = scatteredStrokes(300, 20000);
    plot::OptimiseReport report;
    const std::string out = plot::optimisePlot(plain, {}, &report);
    plot::OptimiseOptions generous;
    generous.budgetSeconds = 60;
    plot::OptimiseReport finished;
    plot::optimisePlot(plain, generous, &finished);
    EXPECT_TRUE(finished.improvedToEnd);
    EXPECT_LE(plot::measurePlot(out).penUpMm, plot::measurePlot(plain).penUpMm);
}

}  // namespace
}  // namespace korvelin::test
