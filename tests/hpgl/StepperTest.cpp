// The pen stepper and the drawing half of Plotting: the positions each segment plots
// and their order, the row mapping, and segments far outside the raster, which the engine passes
// over in one move but which must give exactly what stepping every position gives.
#include "CaseNames.h"
#include "hpgl/EngineHarness.h"
#include "hpgl/ReferencePlotter.h"

#include <random>
#include <set>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

using reference::Pos;

// Image1 (drawing) and Image3 (work raster) of one size, white; blue thin pen; scale 1.
struct Rig {
    EngineHarness h;

    Rig(int width, int height)
    {
        h.img.Image1.setAutoSize(true);
        h.img.Image3.setAutoSize(true);
        h.img.Image1.assign(Bitmap(width, height));
        h.img.Image3.assign(Bitmap(width, height));
        h.s.DrawTarget = &h.img.Image1;
        h.s.PenColor = Blue;
        h.s.ScaleDivisor = 1.0;
        h.s.Mnemonic = "PA";
        h.s.OutputMode = false;
    }

    int height() const { return h.img.Image1.height(); }

    // Runs Pohyb from `from` to `to` with the pen down (or up).
    void segment(Pos from, Pos to, bool penDown = true)
    {
        h.s.PenX = std::int32_t(from.x);
        h.s.PenY = std::int32_t(from.y);
        h.s.TargetX = std::int32_t(to.x);
        h.s.TargetY = std::int32_t(to.y);
        h.s.PenDown = penDown;
        h.engine.Pohyb();
    }

    // The plotter positions of every non-white pixel of Image1.
    std::set<Pos> drawn() const
    {
        std::set<Pos> out;
        const Bitmap& b = h.img.Image1.picture();
        for (int row = 0; row < b.height(); ++row)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, row) != White)
                    out.insert({x, height() - row - 1});
        return out;
    }

    // Steps the segment in output mode with the output pen down and only `masked` marked in the
    // work raster; returns the lines written. A lone mask pixel on the path is reported by its
    // "PU;" line, and the position plotted right after it by the "PD;" line that follows.
    std::string strokeOverOneMaskPixel(Pos from, Pos to, Pos masked)
    {
        Bitmap work(h.img.Image3.picture().width(), h.img.Image3.picture().height());
        work.setPixel(int(masked.x), int(height() - masked.y - 1), rgb(0, 0, 0));
        h.img.Image3.assign(work);
        TextFile out;
        const std::string path = h.dir.file("stroke.plt");
        out.create(path);
        h.s.OutputFile = &out;
        h.s.OutputMode = true;
        h.s.OutputPenDown = true;
        segment(from, to);
        out.close();
        h.s.OutputFile = nullptr;
        h.s.OutputMode = false;
        return readFile(path);
    }
};

std::string paLine(Pos p, const char* pen)
{
    return "PA " + reference::toText(p) + ";" + pen + "\r\n";
}

struct TableCase {
    const char* name;
    Pos from;
    Pos to;
    std::vector<Pos> plotted;  // in order
};

class StepperTableTest : public ::testing::TestWithParam<TableCase> {};

// The table of positions plotted for some segments.
INSTANTIATE_TEST_SUITE_P(
    Part12, StepperTableTest,
    ::testing::Values(TableCase{"XMajor_0_0_to_5_2", {0, 0}, {5, 2}, {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
                      TableCase{"XMajor_0_0_to_4_2", {0, 0}, {4, 2}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}}},
                      TableCase{"XMajorReverse_4_2_to_0_0", {4, 2}, {0, 0}, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
                      TableCase{"YMajor_0_0_to_2_5", {0, 0}, {2, 5}, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
                      TableCase{"EqualSpans_0_0_to_3_3", {0, 0}, {3, 3}, {{1, 1}, {2, 2}, {3, 3}}},
                      TableCase{"LengthZero_3_3_to_3_3", {3, 3}, {3, 3}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(StepperTableTest, PlotsExactlyTheTablePixels)
{
    const TableCase& c = GetParam();
    Rig rig(20, 20);
    rig.segment(c.from, c.to);
    EXPECT_EQ(rig.drawn(), std::set<Pos>(c.plotted.begin(), c.plotted.end()));
    EXPECT_EQ(rig.h.s.PenX, c.to.x);
    EXPECT_EQ(rig.h.s.PenY, c.to.y);
}

TEST_P(StepperTableTest, PlotsThePositionsInTableOrder)
{
    const TableCase& c = GetParam();
    for (std::size_t k = 0; k < c.plotted.size(); ++k) {
        Rig rig(20, 20);
        std::string expected = paLine(c.plotted[k], "PU;");
        if (k + 1 < c.plotted.size())
            expected += paLine(c.plotted[k + 1], "PD;");
        EXPECT_EQ(rig.strokeOverOneMaskPixel(c.from, c.to, c.plotted[k]), expected) << "position " << k;
    }
}

TEST_P(StepperTableTest, MatchesThePerStepReference)
{
    const TableCase& c = GetParam();
    EXPECT_EQ(reference::segmentPositions(c.from, c.to), c.plotted);
}

TEST(Stepper, SegmentAndItsReverseDifferWhereTheRoundingMeetsAHalf)
{
    Rig forward(20, 20);
    forward.segment({0, 0}, {4, 2});
    Rig backward(20, 20);
    backward.segment({4, 2}, {0, 0});
    const std::set<Pos> f = forward.drawn();
    const std::set<Pos> b = backward.drawn();
    EXPECT_TRUE(f.count({1, 1}) && f.count({3, 2}));
    EXPECT_FALSE(f.count({3, 1}) || f.count({1, 0}));
    EXPECT_TRUE(b.count({3, 1}) && b.count({1, 0}));
    EXPECT_FALSE(b.count({1, 1}) || b.count({3, 2}));
    EXPECT_NE(f, b);
}

TEST(Stepper, EqualSpansStepAlongXAsACleanDiagonal)
{
    for (int sx : {1, -1})
        for (int sy : {1, -1}) {
            Rig rig(40, 40);
            const Pos from{15, 15};
            const Pos to{15 + 7 * sx, 15 + 7 * sy};
            rig.segment(from, to);
            std::set<Pos> expected;
            for (int i = 1; i <= 7; ++i)
                expected.insert({15 + i * sx, 15 + i * sy});
            EXPECT_EQ(rig.drawn(), expected) << sx << "," << sy;
            EXPECT_EQ(rig.h.s.StepIndexX, 7) << "X is the major axis";
        }
}

TEST(Stepper, PaToThePenPositionPlotsNothingNotEvenThePixelUnderThePen)
{
    Rig rig(20, 20);
    rig.segment({3, 3}, {3, 3});
    EXPECT_TRUE(rig.drawn().empty());
    // Not even a mask test: the pen over a mask pixel writes nothing.
    EXPECT_EQ(rig.strokeOverOneMaskPixel({3, 3}, {3, 3}, {3, 3}), "");
}

TEST(Stepper, PenUpMoveDrawsNothingAndEndsOnTheTarget)
{
    Rig rig(20, 20);
    rig.segment({1, 1}, {17, 9}, false);
    EXPECT_TRUE(rig.drawn().empty());
    EXPECT_EQ(rig.h.s.PenX, 17);
    EXPECT_EQ(rig.h.s.PenY, 9);
}

TEST(Stepper, PdAloneSetsTheOnePixelUnderThePen)
{
    EngineHarness h;
    h.load("IN;PU;PA 10,2;PA 2,2;PD;");
    ASSERT_EQ(h.img.Image1.picture().width(), 110);
    ASSERT_EQ(h.img.Image1.picture().height(), 102);
    const Bitmap& b = h.img.Image1.picture();
    int coloured = 0;
    for (int row = 0; row < b.height(); ++row)
        for (int x = 0; x < b.width(); ++x)
            coloured += b.pixel(x, row) != White;
    EXPECT_EQ(coloured, 1);
    // Height 102: the plotter point (2, 2) is column 2, row 102 - 2 - 1 = 99.
    EXPECT_EQ(b.pixel(2, 99), Blue);
}

TEST(Stepper, RowMappingFlipsPlotterYInARasterOfHeight102)
{
    Rig rig(110, 102);
    rig.segment({2, 0}, {2, 2});  // plots (2, 1) and (2, 2)
    const Bitmap& b = rig.h.img.Image1.picture();
    EXPECT_EQ(b.pixel(2, 99), Blue);
    EXPECT_EQ(b.pixel(2, 100), Blue);
    EXPECT_EQ(b.pixel(2, 101), White);  // the start (2, 0) is not plotted
    EXPECT_EQ(b.pixel(2, 2), White);
}

TEST(Stepper, OneUnitLineWithAThinPenSetsExactlyOnePixelPerPosition)
{
    for (int width : {0, 1}) {
        Rig rig(20, 20);
        rig.h.img.Image1.canvas().pen.width = width;
        rig.segment({2, 2}, {12, 5});
        EXPECT_EQ(rig.drawn().size(), 10u) << "width " << width;
    }
}

// --- Segments crossing the raster edge or lying wholly outside it ---------------------------

// What stepping every position draws into a raster of the given size (drawing mode).
Bitmap referenceDrawing(int width, int height, const std::vector<std::pair<Pos, Pos>>& segments, int penWidth)
{
    Bitmap b(width, height);
    for (const auto& [from, to] : segments)
        for (const Pos& p : reference::segmentPositions(from, to))
            reference::plotPixel(b, height, p, penWidth, Blue);
    return b;
}

struct CrossingCase {
    const char* name;
    std::vector<std::pair<Pos, Pos>> segments;
};

class OutsideRasterTest : public ::testing::TestWithParam<CrossingCase> {};

INSTANTIATE_TEST_SUITE_P(
    Segments, OutsideRasterTest,
    ::testing::Values(
        CrossingCase{"XMajorEntersAndLeaves", {{{-500, 50}, {600, 60}}}},
        CrossingCase{"XMajorLeftwards", {{{600, 60}, {-500, 50}}}},
        CrossingCase{"YMajorEntersAndLeaves", {{{50, -1000}, {80, 1000}}}},
        CrossingCase{"YMajorDownwards", {{{80, 1000}, {50, -1000}}}},
        CrossingCase{"StartsInsideLeavesRight", {{{120, 40}, {90000, 130}}}},
        CrossingCase{"StartsInsideLeavesBottom", {{{30, 70}, {-40, -70000}}}},
        CrossingCase{"SteepDiagonalThroughACorner", {{{-300, -290}, {300, 310}}}},
        CrossingCase{"AlongTheEdgeRowsOutside", {{{-50, -1}, {400, -1}}, {{-50, 150}, {400, 150}}}},
        CrossingCase{"AlongTheEdgeRowsInside", {{{-50, 0}, {400, 0}}, {{-50, 149}, {400, 149}}}},
        CrossingCase{
            "AlongTheEdgeColumns",
            {{{-1, -50}, {-1, 300}}, {{0, -50}, {0, 300}}, {{199, 300}, {199, -50}}, {{200, 300}, {200, -50}}}},
        CrossingCase{"WhollyOutside", {{{300, 300}, {5000, 9000}}, {{-10, -10}, {-90000, 7}}, {{250, 10}, {250, 140}}}},
        CrossingCase{"WhollyOutsideButMinorAxisPassesNear", {{{-100000, 200}, {100000, 151}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(OutsideRasterTest, DrawsWhatSteppingEveryPositionDraws)
{
    const CrossingCase& c = GetParam();
    for (int penWidth : {1, 3, 6}) {
        Rig rig(200, 150);
        rig.h.img.Image1.canvas().pen.width = penWidth;
        for (const auto& [from, to] : c.segments) {
            rig.segment(from, to);
            EXPECT_EQ(rig.h.s.PenX, to.x);
            EXPECT_EQ(rig.h.s.PenY, to.y);
        }
        EXPECT_TRUE(rig.h.img.Image1.picture() == referenceDrawing(200, 150, c.segments, penWidth))
            << "pen width " << penWidth;
    }
}

TEST(OutsideRaster, WhollyOutsideSegmentsLeaveTheRasterWhite)
{
    Rig rig(200, 150);
    rig.segment({300, 300}, {5000, 9000});
    rig.segment({5000, 9000}, {-2000000000, 9000});
    rig.segment({-2000000000, 9000}, {-2000000000, -2000000000});
    EXPECT_TRUE(rig.drawn().empty());
    EXPECT_EQ(rig.h.s.PenX, -2000000000);
    EXPECT_EQ(rig.h.s.PenY, -2000000000);
}

TEST(OutsideRaster, RandomSegmentsAroundASmallRasterMatchTheReference)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(-260, 300);
    for (int round = 0; round < 200; ++round) {
        const int penWidth = round % 4 == 0 ? 4 : 1;
        std::vector<std::pair<Pos, Pos>> segments;
        Pos at{coordinate(random), coordinate(random)};
        for (int k = 0; k < 4; ++k) {
            const Pos to{coordinate(random), coordinate(random)};
            segments.push_back({at, to});
            at = to;
        }
        Rig rig(60, 40);
        rig.h.img.Image1.canvas().pen.width = penWidth;
        for (const auto& [from, to] : segments)
            rig.segment(from, to);
        ASSERT_TRUE(rig.h.img.Image1.picture() == referenceDrawing(60, 40, segments, penWidth)) << "round " << round;
    }
}

// A segment between the extremes of the coordinates: 10 x SpanX x SpanY is far beyond 32 bits.
// Every column of the raster is compared with the formula evaluated at its own step.
TEST(OutsideRaster, HugeSegmentsCrossTheRasterAsTheFormulaSays)
{
    struct Huge {
        Pos from;
        Pos to;
    };
    for (const Huge& c :
         {Huge{{-2000000000, 50}, {2000000000, 60}}, Huge{{2147483647, 10}, {-2147483647 - 1, 90}},
          Huge{{70, -2147483647 - 1}, {20, 2147483647}}, Huge{{-1500000000, -1500000000}, {1500000100, 1500000000}}}) {
        Rig rig(200, 150);
        rig.segment(c.from, c.to);
        EXPECT_EQ(rig.h.s.PenX, c.to.x);
        EXPECT_EQ(rig.h.s.PenY, c.to.y);

        Bitmap expected(200, 150);
        const bool alongX = (c.from.x > c.to.x ? c.from.x - c.to.x : c.to.x - c.from.x) >=
                            (c.from.y > c.to.y ? c.from.y - c.to.y : c.to.y - c.from.y);
        const std::int64_t sign = alongX ? (c.to.x < c.from.x ? -1 : 1) : (c.to.y < c.from.y ? -1 : 1);
        const std::int64_t start = alongX ? c.from.x : c.from.y;
        for (std::int64_t major = -2; major < 202; ++major) {
            const std::int64_t i = (major - start) * sign;
            if (i < 1 || i > reference::majorSpan(c.from, c.to))
                continue;
            reference::plotPixel(expected, 150, reference::stepPosition(c.from, c.to, i), 1, Blue);
        }
        EXPECT_TRUE(rig.h.img.Image1.picture() == expected);
        EXPECT_FALSE(rig.drawn().empty()) << "the segment crosses the raster";
    }
}

}  // namespace
}  // namespace korvelin::test
