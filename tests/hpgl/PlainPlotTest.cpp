// A plot of plain commands, scanned once, gives what the engine's passes over it give: the
// extents, the end of a drawing into nothing, and the output with nothing to lift the pen.
#include "hpgl/PlainPlot.h"
#include "CaseNames.h"
#include "EngineHarness.h"
#include "hpgl/LiftRecorder.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

struct PlainCase {
    // The scan must accept every plot used with this type: the test asserts that before it
    // compares anything.
    const char* name;
    std::string plot;
};

class PlainPlotPasses : public ::testing::TestWithParam<PlainCase> {};
using korvelin::test::PrintTo;

// No drawTarget is set, so the pass has no image to draw on, and output alone selects whether it
// is an output pass. The scan takes over passes built this way; the cases near the end each turn
// one into a pass it must refuse.
HpglPass unseenPass(bool output)
{
    HpglPass pass;
    pass.output = output;
    pass.penColor = Black;
    return pass;
}

// The pen's state after a pass, as the next pass or a caller could see it.
struct PenState {
    // The defaulted == compares every member, but StoppedAt is reduced to set or not set and
    // NotDrawn to its size. Two passes that stopped at different places therefore still compare
    // equal.
    int penX, penY;
    bool penDown, outputPenDown;
    std::string pending;
    bool stopped;
    std::size_t notDrawn;
    bool operator==(const PenState&) const = default;
};

PenState penState(const WorkState& s)
{
    return {s.PenX, s.PenY, s.PenDown, s.OutputPenDown, s.PendingCommand, s.StoppedAt.has_value(), s.NotDrawn.size()};
}

// Two harnesses go through the same plot in step: read has the engine interpret the source, scan
// hands it the result of readPlainPlot. Each keeps its WorkState over the three passes (extents,
// no output, output), so what one pass leaves behind feeds the next.
TEST_P(PlainPlotPasses, TheScanGivesWhatThePassesGive)
{
    const std::string& plot = GetParam().plot;
    const std::optional<PlainPlot> scanned = readPlainPlot(plot);
    ASSERT_TRUE(scanned.has_value());

    EngineHarness read;
    read.openSource(plot);
    read.engine.run(unseenPass(false).as(HpglPass::Operation::XYmax));
    // The extents pass has to come first, because it sizes WorkBitmap and the rasters for the
    // later passes are set up from that bitmap.
    read.useRasters(read.s.WorkBitmap);
    EngineHarness scan;
    scan.openSource(plot);
    // A result of false means the pass was left undone, so this has to stop the test: the
    // comparisons below would have nothing to compare.
    ASSERT_TRUE(scan.engine.runFromScan(unseenPass(false).as(HpglPass::Operation::XYmax), *scanned));
    EXPECT_EQ(scan.s.WorkBitmap.width(), read.s.WorkBitmap.width());
    EXPECT_EQ(scan.s.WorkBitmap.height(), read.s.WorkBitmap.height());
    scan.useRasters(scan.s.WorkBitmap);

    read.engine.run(unseenPass(false));
    ASSERT_TRUE(scan.engine.runFromScan(unseenPass(false), *scanned));
    EXPECT_EQ(penState(scan.s), penState(read.s));

    TextFile readOut;
    readOut.keepInMemory();
    read.s.OutputFile = &readOut;
    read.engine.run(unseenPass(true));
    TextFile scanOut;
    scanOut.keepInMemory();
    scan.s.OutputFile = &scanOut;
    ASSERT_TRUE(scan.engine.runFromScan(unseenPass(true), *scanned));
    EXPECT_EQ(scanOut.takeText(), readOut.takeText());
    EXPECT_EQ(penState(scan.s), penState(read.s));
    // The text files are declared after the harnesses and are destroyed before them, so the states
    // must let go of their addresses first.
    read.s.OutputFile = scan.s.OutputFile = nullptr;
}

// The longest command, "PA -12345678,-12345;", has exactly 20 characters with its semicolon. A
// plot of nothing but line breaks is still accepted, and plots may start without IN or end on a
// pen-up move that no PD follows.
INSTANTIATE_TEST_SUITE_P(
    Plots, PlainPlotPasses,
    ::testing::Values(PlainCase{"GeneratedPaths",
                                "IN;SP1;PU;\nPA 10,20;PD;PA 30,40;PA 50,20;PU;\nPA 5,5;PD;PU;\nSP0;\n"},
                      PlainCase{"PenUpMovesCollapse", "IN;PU;PA 1,1;PA 2,2;PA 3,3;PD;PA 4,4;PU;"},
                      PlainCase{"InitialiseLeavesTheOutputPenDown", "IN;PD;PA 10,10;IN;PA 20,20;PD;PA 30,30;PU;"},
                      PlainCase{"LongestCommandsAndNegatives", "IN;PA 1000,500;PD;PA -12345678,-12345;PU;\r\n"},
                      PlainCase{"PenUpMoveLeftAtTheEnd", "IN;PD;PA 5,5;PU;PA 7,7;"},
                      PlainCase{"PenUpMoveBeforeAPenSelection", "PU;PA 3,3;SP2;PD;PA 4,4;\n\n"},
                      PlainCase{"DownFromTheStart", "PD;PA 100,0;PA 100,100;"}, PlainCase{"OnlyLineBreaks", "\n\n"}),
    CaseName());

struct RefusedCase {
    const char* name;
    std::string plot;
};

class PlainPlotRefuses : public ::testing::TestWithParam<RefusedCase> {};

// Refusal is an empty optional, not an exception, so a caller can fall back on the ordinary
// passes.
TEST_P(PlainPlotRefuses, AnythingElseIsLeftToThePasses)
{
    EXPECT_FALSE(readPlainPlot(GetParam().plot).has_value());
}

// Several cases sit one step outside what is accepted. "PA -12345678,1234567;" has 21 characters,
// one more than the longest accepted command, and 2147483648 is one above the largest signed
// 32-bit value. An empty string is refused although "\n\n" is not.
INSTANTIATE_TEST_SUITE_P(
    Plots, PlainPlotRefuses,
    ::testing::Values(RefusedCase{"Empty", ""}, RefusedCase{"Unterminated", "IN;PA 1,2"},
                      RefusedCase{"EmptyCommand", "IN;;PD;"}, RefusedCase{"SeveralPoints", "PA 1,2,3,4;"},
                      RefusedCase{"OnePoint", "PA 1;"}, RefusedCase{"NoSpace", "PA1,2;"},
                      RefusedCase{"LeadingSpace", " PA 1,2;"},
                      RefusedCase{"BeyondTheCommandLimit", "PA -12345678,1234567;"},
                      RefusedCase{"Beyond32Bits", "PA 2147483648,0;"}, RefusedCase{"Arc", "PA 0,0;AA 0,10,90;"},
                      RefusedCase{"Escape", "IN;\x1b.E;"}, RefusedCase{"BreakInsideACommand", "PA 1,\n2;"},
                      RefusedCase{"RelativeMove", "PR 1,2;"}, RefusedCase{"PenUpWithPoints", "PU 1,2;"}),
    CaseName());

// What a scan cannot give: the passes that draw, scale, read arcs, the mask file or the full
// mode, or that someone hears line by line.
struct OtherPassCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. Each gets the
    // pass, the state and the images, and changes only what its case needs.
    void (*change)(HpglPass& pass, WorkState& s, Images& img);
};

class PlainPlotOtherPasses : public ::testing::TestWithParam<OtherPassCase> {};

TEST_P(PlainPlotOtherPasses, AreLeftToTheEngineUntouched)
{
    const std::string plot = "IN;PU;PA 10,10;PD;PA 20,20;PU;";
    const std::optional<PlainPlot> scanned = readPlainPlot(plot);
    ASSERT_TRUE(scanned.has_value());
    EngineHarness h;
    h.openSource(plot);
    h.useRasters(Bitmap(200, 200));
    TextFile out;
    out.keepInMemory();
    h.s.OutputFile = &out;
    HpglPass pass = unseenPass(true);
    // The change comes after the setup so that it can undo part of it: NoOutputFile clears the
    // pointer set just above.
    GetParam().change(pass, h.s, h.img);
    // 77 is a mark that no coordinate in the plot matches. If a refused pass had begun to move the
    // pen or reset the state, the mark would be gone.
    h.s.PenX = 77;
    EXPECT_FALSE(h.engine.runFromScan(pass, *scanned));
    EXPECT_EQ(h.s.PenX, 77);
    EXPECT_EQ(h.s.WorkBitmap.width(), 0);
    EXPECT_EQ(out.takeText(), "");
    h.s.OutputFile = nullptr;
    h.s.Recorder = nullptr;
    h.s.OutputLines = nullptr;
}

// At namespace scope the recorder can be used by a lambda without a capture, and it outlives every
// harness that points to it.
LiftRecorder someRecorder;

INSTANTIATE_TEST_SUITE_P(
    Passes, PlainPlotOtherPasses,
    ::testing::Values(
        OtherPassCase{"Drawing", [](HpglPass& p, WorkState&, Images& img) { p.drawTarget = &img.Image1; }},
        OtherPassCase{"Scaled", [](HpglPass& p, WorkState&, Images&) { p.scaleDivisor = 2; }},
        OtherPassCase{"ArcsMeasured",
                      [](HpglPass& p, WorkState&, Images&) {
                          // The operation alone would not cause a refusal, since the scan does
                          // take an XYmax pass without arcMode, as the first test shows.
                          p.arcMode = true;
                          p = p.as(HpglPass::Operation::XYmax);
                      }},
        OtherPassCase{"FullMode", [](HpglPass& p, WorkState&, Images&) { p.fullHpgl = true; }},
        OtherPassCase{"MaskFile", [](HpglPass& p, WorkState&, Images&) { p.inputIsMask = true; }},
        OtherPassCase{"Recorded", [](HpglPass&, WorkState& s, Images&) { s.Recorder = &someRecorder; }},
        OtherPassCase{"LinesHeard", [](HpglPass&, WorkState& s, Images&) { s.OutputLines = [](std::string_view) {}; }},
        OtherPassCase{"NoOutputFile", [](HpglPass&, WorkState& s, Images&) { s.OutputFile = nullptr; }}),
    CaseName());

}  // namespace
}  // namespace korvelin::test
