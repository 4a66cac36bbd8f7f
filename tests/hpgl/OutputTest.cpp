// The interpreter and subtraction writer: the worked example byte for byte, each
// output rule, the end of the file, unknown commands, and the engine's own decisions (the held
// move emptied at each start, IN while the output pen is down, positions outside the work raster
// counting as clear, huge coordinates, StoppedAt).
#include "CaseNames.h"
#include "hpgl/EngineHarness.h"
#include "hpgl/ReferencePlotter.h"
#include "platform/Errors.h"

#include <chrono>
#include <random>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// Ends each line with CR LF, the last one too. A closing "" in a list therefore stands for a bare
// "\r\n", the empty line that a final empty command writes when no move is held.
std::string crlfLines(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// The plotter positions of every non-white pixel of a raster of the given image height.
std::vector<reference::Pos> colouredPositions(const Bitmap& b, int imageHeight)
{
    std::vector<reference::Pos> out;
    for (int row = 0; row < b.height(); ++row)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, row) != White)
                out.push_back({x, imageHeight - row - 1});
    // The scan runs from the top row down, which is from high y to low y. Sorting gives the order
    // in which the expected lists are written: by x first, then by y.
    std::sort(out.begin(), out.end());
    return out;
}

// Both ends are included, so horizontal(2, 10, 2) holds nine positions. They come out in ascending
// x, the order colouredPositions sorts into, so the two lists can be compared directly.
std::vector<reference::Pos> horizontal(int x0, int x1, int y)
{
    std::vector<reference::Pos> out;
    for (int x = x0; x <= x1; ++x)
        out.push_back({x, y});
    return out;
}

// --- The worked example -----------------------------------------------------------------------

TEST(WorkedExample, WritesTheEightLinesByteForByte)
{
    EngineHarness h;
    h.load("IN;\r\nSP1;\r\nPU;\r\nPA 2,2;\r\nPD;\r\nPA 10,2;\r\nPU;\r\n");
    // Each side is the largest coordinate of a PA plus a margin of 100: 10 + 100 wide and 2 + 100
    // high. Image3, the work raster that holds the mask, has to match Image1 in size.
    ASSERT_EQ(h.img.Image1.picture().width(), 110);
    ASSERT_EQ(h.img.Image1.picture().height(), 102);
    ASSERT_EQ(h.img.Image3.picture().width(), 110);
    ASSERT_EQ(h.img.Image3.picture().height(), 102);
    // The mask is painted after the load, so it affects the save but not the drawing the load has
    // already made.
    h.maskColumns({5, 6});

    const std::string out = h.save();
    // The PU before the first move is dropped because the output pen is already up, and PA 2,2 is
    // held until PD and shares its line. The pen lifts on the first masked column, 5, and comes
    // down on the first clear one, 7. The last bare line comes from the line break after the final
    // PU.
    EXPECT_EQ(out, "IN;\r\n"
                   "SP1;\r\n"
                   "PA 2,2;PD;\r\n"
                   "PA 5,2;PU;\r\n"
                   "PA 7,2;PD;\r\n"
                   "PA 10,2;\r\n"
                   "PU;\r\n"
                   "\r\n");
    EXPECT_FALSE(h.s.StoppedAt.has_value());
    // Image1 receives every pixel from (2, 2) to (10, 2), the masked ones included, on row 99.
    EXPECT_EQ(colouredPositions(h.img.Image1.picture(), 102), horizontal(2, 10, 2));
    for (int x = 2; x <= 10; ++x)
        EXPECT_EQ(h.img.Image1.picture().pixel(x, 99), Blue) << x;
}

// --- The output rules, one case each ----------------------------------------------------------

struct RuleCase {
    // One source with its mask and the exact bytes the save must write. maskedColumns names
    // columns of the work raster, and red is the red value they are painted with: up to 249 counts
    // as masked, 250 as clear. An empty column list leaves the mask out of play.
    const char* name;
    std::string source;
    std::vector<int> maskedColumns;
    std::uint8_t red;
    std::string expected;
};

class OutputRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(OutputRuleTest, WritesTheExpectedLines)
{
    const RuleCase& c = GetParam();
    EngineHarness h;
    // The order matters: load builds the rasters for this source, maskColumns paints into them,
    // and save then interprets the source against the painted mask.
    h.load(c.source);
    h.maskColumns(c.maskedColumns, c.red);
    EXPECT_EQ(h.save(), c.expected);

    // The per-step reference agrees, drawing included.
    reference::Interpreter ref;
    Bitmap drawing(h.img.Image1.picture().width(), h.img.Image1.picture().height());
    ref.drawing = &drawing;
    ref.imageHeight = h.img.Image1.height();
    // The reference reads the same painted raster as the engine, so it has to be set up after
    // maskColumns. imageHeight lets it turn a plotter y into a raster row.
    ref.work = &h.img.Image3.picture();
    ref.run(c.source);
    EXPECT_EQ(ref.outputText(), c.expected) << "reference";
}

// Two traces show how the rules combine. With column 2 masked, PD at 2,2 writes nothing and
// discards the held move; the step to 3 is the first clear one and writes "PA 3,2;PD;". With
// column 0 masked, the stroke from 2 to -5 lifts at 0 and comes down at -1, which lies outside the
// raster and so counts as clear. A held move shares the line of the command that releases it, as
// in "PA 3,3;SP2;".
INSTANTIATE_TEST_SUITE_P(
    Rules, OutputRuleTest,
    ::testing::Values(
        RuleCase{"StrokeStartsOnAMaskPixel",
                 "IN;PA 2,2;PD;PA 6,2;PU;\r\n",
                 {2},
                 0,
                 crlfLines({"IN;", "PA 3,2;PD;", "PA 6,2;", "PU;", ""})},
        RuleCase{"StrokeEndsOnAMaskPixel",
                 "IN;PA 2,2;PD;PA 6,2;PU;PA 8,8;\r\n",
                 {6},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 6,2;PU;", "PA 8,8;"})},
        RuleCase{"PuWhileUpIsDropped",
                 "IN;PU;PU;PA 1,1;PU;PD;PU;PU;\r\n",
                 {},
                 0,
                 crlfLines({"IN;", "PA 1,1;PD;", "PU;", ""})},
        RuleCase{"PenUpRunCollapsesIntoItsLastMoveOnPd",
                 "IN;PA 1,1;PA 5,5;PU;PA 2,2;PD;PU;\r\n",
                 {},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "PU;", ""})},
        RuleCase{"HeldMoveWrittenWithSp", "PA 1,1;PA 3,3;SP2;PU;\r\n", {}, 0, crlfLines({"PA 3,3;SP2;", ""})},
        RuleCase{"HeldMoveWrittenWithIn", "PA 1,1;PA 4,4;IN;\r\n", {}, 0, crlfLines({"PA 4,4;IN;", ""})},
        RuleCase{"HeldMoveWrittenWithIp", "PA 1,1;PA 5,5;IP;", {}, 0, crlfLines({"PA 5,5;IP;"})},
        RuleCase{"HeldMoveWrittenWithSc", "PA 1,1;PA 6,6;SC;\r\n", {}, 0, crlfLines({"PA 6,6;SC;", ""})},
        RuleCase{
            "HeldMoveWrittenWithTheFinalEmptyCommand", "IN;PA 9,1;PA 7,7;\r\n", {}, 0, crlfLines({"IN;", "PA 7,7;"})},
        RuleCase{"FinalLineFeedAloneIsAnEmptyCommandToo", "IN;PA 7,7;\n", {}, 0, crlfLines({"IN;", "PA 7,7;"})},
        RuleCase{"FinalCrLfWithNothingHeldIsAnEmptyLine",
                 "IN;PA 2,2;PD;PA 4,2;PU;\r\n",
                 {},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 4,2;", "PU;", ""})},
        RuleCase{"NoFinalLineBreakDropsTheHeldMove",
                 "IN;PA 2,2;PD;PA 4,2;PU;PA 9,9;",
                 {},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 4,2;", "PU;"})},
        RuleCase{"NoFinalSemicolonTheLastByteIsStillRead",
                 "IN;PA 2,2;PD;PA 4,2",
                 {},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 4,2"})},
        RuleCase{"FinalCrLfWhileLiftedOverTheMaskWritesNothing",
                 "IN;PA 2,2;PD;PA 6,2;\r\n",
                 {5, 6},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 5,2;PU;"})},
        RuleCase{"PuAndPdWithCoordinatesAreCopiedWithoutMoving",
                 "IN;PA 2,2;PD 7,7;PA 4,2;PU 9,9;PA 3,3;PD;\r\n",
                 {},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD 7,7;", "PA 4,2;", "PU 9,9;", "PA 3,3;PD;", ""})},
        RuleCase{"Red249IsMasked",
                 "IN;PA 2,2;PD;PA 8,2;PU;\r\n",
                 {5},
                 249,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 5,2;PU;", "PA 6,2;PD;", "PA 8,2;", "PU;", ""})},
        RuleCase{"Red250IsClear",
                 "IN;PA 2,2;PD;PA 8,2;PU;\r\n",
                 {5},
                 250,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 8,2;", "PU;", ""})},
        RuleCase{"PdOverAMaskPixelDropsTheHeldMove",
                 "IN;PA 5,2;PD;PU;PA 1,1;SP1;\r\n",
                 {5},
                 0,
                 crlfLines({"IN;", "PA 1,1;SP1;", ""})},
        RuleCase{"SpWrittenWhilePenDown",
                 "IN;PA 2,2;PD;SP2;PA 8,2;SP3;PU;\r\n",
                 {5, 6},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "SP2;", "PA 5,2;PU;", "PA 7,2;PD;", "PA 8,2;", "SP3;", "PU;", ""})},
        RuleCase{"SpIpScNotWrittenWhileLiftedOverTheMask",
                 "IN;PA 2,2;PD;PA 5,2;SP3;IP;SC;PA 8,2;PU;PA 1,1;SP4;\r\n",
                 {5, 6},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 5,2;PU;", "PA 7,2;PD;", "PA 8,2;", "PU;", "PA 1,1;SP4;", ""})},
        RuleCase{"SpWrittenWhilePenUpWithNothingHeld", "SP1;IN;\r\n", {}, 0, crlfLines({"SP1;", "IN;", ""})},
        RuleCase{"CommandsAreWrittenAsStored",
                 "  IN;\r\n\tSP 1;PA 2,2 ;  PD;PA 3,2,9,9;\r\n",
                 {},
                 0,
                 crlfLines({"IN;", "SP 1;", "PA 2,2 ;PD;", "PA 3,2,9,9;", ""})},
        RuleCase{"UnknownCommandEndsTheOutput",
                 "IN;PA 2,2;PD;PA 4,2;AA 3,3,360;PA 8,8;PU;\r\n",
                 {},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 4,2;", "PU;"})},
        RuleCase{"LoneSemicolonEndsTheOutput",
                 "IN;PA 2,2;PD;PA 4,2; ;PU;\r\n",
                 {},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 4,2;", "PU;"})},
        RuleCase{
            "LowerCasePaEndsTheOutput", "IN;PA 2,2;PD;pa 4,2;PU;\r\n", {}, 0, crlfLines({"IN;", "PA 2,2;PD;", "PU;"})},
        // The decision for IN while the output pen is down: the general rule writes its line
        // once, the PA rule writes the PA at once and holds nothing.
        RuleCase{"InWhileOutputPenDown",
                 "PA 2,2;PD;IN;PA 4,4;SP1;PU;\r\n",
                 {},
                 0,
                 crlfLines({"PA 2,2;PD;", "IN;", "PA 4,4;", "SP1;", "PU;", ""})},
        RuleCase{"InWhileOutputPenDownThenPd",
                 "PA 2,2;PD;IN;PA 4,4;PD;PA 6,4;PU;\r\n",
                 {},
                 0,
                 crlfLines({"PA 2,2;PD;", "IN;", "PA 4,4;", "PD;", "PA 6,4;", "PU;", ""})},
        // The decision for positions outside the work raster: they count as clear.
        RuleCase{"NegativeCoordinatesCountAsClear",
                 "IN;PA 2,2;PD;PA -5,2;PA -5,-5;PA 3,-2;PU;\r\n",
                 {0},
                 0,
                 crlfLines({"IN;", "PA 2,2;PD;", "PA 0,2;PU;", "PA -1,2;PD;", "PA -5,2;", "PA -5,-5;", "PA 3,-2;",
                            "PU;", ""})},
        RuleCase{"PdAtANegativePosition", "PA -3,-3;PD;PU;\r\n", {}, 0, crlfLines({"PA -3,-3;PD;", "PU;", ""})}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Details of single rules ------------------------------------------------------------------

TEST(OutputRules, PuAndPdWithCoordinatesDoNotMoveThePen)
{
    EngineHarness h;
    h.load("IN;PA 2,2;PD 7,7;PA 4,2;PU 9,9;PA 3,3;PD;\r\n");
    // The largest x of a PA is 4 and the largest y is 3, so the margin of 100 gives 104 x 103.
    // Counting PD 7,7 would have made it 107 x 107 or more.
    EXPECT_EQ(h.img.Image1.picture().width(), 104);  // PD 7,7 and PU 9,9 are not measured
    EXPECT_EQ(h.img.Image1.picture().height(), 103);
    // The stroke covers x = 2 to 4 on y = 2. The point 3,3 comes from the last PD alone: lowering
    // the pen colours the pixel under it even when no stroke follows.
    EXPECT_EQ(colouredPositions(h.img.Image1.picture(), h.img.Image1.height()),
              (std::vector<reference::Pos>{{2, 2}, {3, 2}, {3, 3}, {4, 2}}));
}

TEST(OutputRules, DrawingModeWritesNothing)
{
    EngineHarness h;
    h.load("IN;PA 2,2;PD;PA 9,2;PU;PA 1,1;\r\n");
    TextFile out;
    const std::string path = h.dir.file("draw.plt");
    out.create(path);
    // The run is given a real output file, so that a line written by mistake would show up in it
    // instead of going unnoticed.
    h.s.OutputFile = &out;
    h.engine.run(h.sourcePass(false));
    // The file is closed before it is read back, so that text still buffered would reach the disk
    // and be seen.
    out.close();
    EXPECT_EQ(readFile(path), "");
    // The pen-up moves of the source must not be held either, since holding belongs to output
    // mode.
    EXPECT_EQ(h.s.PendingCommand, "");
}

TEST(OutputRules, HeldMoveIsReplacedNotAppended)
{
    EngineHarness h;
    // The middle move is the longest, 9 characters against 7, so remains of it would show if a new
    // move did not fully replace the old one. The final line break releases what is held, which is
    // the last move only.
    h.load("PA 1,1;PA 22,22;PA 3,3;\r\n");
    EXPECT_EQ(h.save(), crlfLines({"PA 3,3;"}));
}

TEST(OutputRules, PendingAndGeneralLineStaysWhole)
{
    // A held move of 20 characters and a command of 20 characters make one line of 40.
    EngineHarness h;
    h.load("PA -99999,-99999999;SP 4567890123456789;");
    const std::string out = h.save();
    // The source has no final line break, so no empty command follows and the output is this
    // single line.
    EXPECT_EQ(out, "PA -99999,-99999999;SP 4567890123456789;\r\n");
}

// --- Unknown commands and StoppedAt -----------------------------------------------------------

struct StopCase {
    // A source with the command it must stop at. command is the text as stored, with its semicolon
    // if it has one; offset counts bytes from 0 and points at the first stored character, past
    // skipped spaces and line breaks; number counts commands from 1.
    const char* name;
    std::string source;
    std::string command;
    std::int64_t offset;
    std::int64_t number;
};

class StoppedAtTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedAtTest, ReportsTheFirstUnknownCommand)
{
    const StopCase& c = GetParam();
    EngineHarness h;
    h.load(c.source);  // drawing mode reports it as well
    // The assertion ends the test here when nothing was reported, so the lines below never read an
    // empty optional.
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    EXPECT_EQ(h.s.StoppedAt->command, c.command);
    EXPECT_EQ(h.s.StoppedAt->offset, c.offset);
    EXPECT_EQ(h.s.StoppedAt->commandNumber, c.number);
    // The save interprets the same source again in output mode and has to arrive at the same
    // report.
    h.save();
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    EXPECT_EQ(h.s.StoppedAt->command, c.command);
    EXPECT_EQ(h.s.StoppedAt->offset, c.offset);
    EXPECT_EQ(h.s.StoppedAt->commandNumber, c.number);
    // This checks the table itself: the bytes of the source at the offset must be the expected
    // command, so a miscounted offset in a case cannot pass.
    EXPECT_EQ(c.source.compare(std::size_t(c.offset), c.command.size(), c.command), 0)
        << "the offset points at the command's first stored character";
}

// In AfterLineBreakAndSpaces, "IN;" takes bytes 0 to 2, CR and LF 3 and 4, and the spaces 5 to 7,
// so VS20 starts at 8 as command 2. In TwoSemicolons the second semicolon is a command of its own,
// at offset 3. "XY" has no semicolon and is completed by the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoppedAtTest,
    ::testing::Values(StopCase{"Arc", "IN;PA 2,2;PD;PA 4,2;AA 3,3,360;PA 8,8;PU;\r\n", "AA 3,3,360;", 20, 5},
                      StopCase{"LoneSemicolonAfterSpace", "IN;PA 2,2;PD;PA 4,2; ;PU;\r\n", ";", 21, 5},
                      StopCase{"TwoSemicolons", "IN;;PU;", ";", 3, 2}, StopCase{"OnlySemicolon", ";", ";", 0, 1},
                      StopCase{"LowerCase", "IN;PA 2,2;PD;pa 4,2;PU;\r\n", "pa 4,2;", 13, 4},
                      StopCase{"AfterLineBreakAndSpaces", "IN;\r\n   VS20;PA 1,1;", "VS20;", 8, 2},
                      StopCase{"LastCommandWithoutSemicolon", "IN;PA 1,1;XY", "XY", 10, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoppedAt, StopsTheDrawingButNotTheMeasuring)
{
    EngineHarness h;
    h.load("IN;PA 2,2;PD;PA 4,2;AA 3,3,360;PA 8,8;PU;\r\n");
    // PA 8,8 stands behind the unknown AA and is still measured: 8 + 100 = 108 on both sides. The
    // drawing ends at 4,2, the last move before the AA.
    EXPECT_EQ(h.img.Image1.picture().width(), 108);  // the raster still covers the whole file
    EXPECT_EQ(h.img.Image1.picture().height(), 108);
    EXPECT_EQ(colouredPositions(h.img.Image1.picture(), 108), horizontal(2, 4, 2));
}

TEST(StoppedAt, IsEmptyAfterARunThatReadsItsFileToTheEnd)
{
    EngineHarness h;
    h.load("IN;XX;");
    // Without a report left by the first run, the check at the end would prove nothing.
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    // Only the source is exchanged here, with no new load, so it is the save that has to clear the
    // old report.
    h.openSource("IN;PA 1,1;\r\n");
    h.save();
    EXPECT_FALSE(h.s.StoppedAt.has_value());
}

// --- The pen at the end of an output cut short -------------------------------------------------

// A plotter must not be left with its pen on the paper: an output that stops at an unknown
// command with the pen down gets a closing "PU;". One whose pen is up already gets nothing, and
// so does one that reads its source to the end.
struct PenAtEndCase {
    const char* name;
    std::string source;
    std::vector<int> maskedColumns;
    std::string expected;
};

class PenAtEndTest : public ::testing::TestWithParam<PenAtEndCase> {};

TEST_P(PenAtEndTest, LeavesThePenUpWhenCutShort)
{
    const PenAtEndCase& c = GetParam();
    EngineHarness h;
    h.load(c.source);
    h.maskColumns(c.maskedColumns);
    EXPECT_EQ(h.save(), c.expected);
}

// In StopWithThePenDown the closing "PU;" is added, while in StopWithThePenUp the same text is the
// source's own PU. Over the mask the pen is already up after "PA 5,2;PU;", and an IN written last
// needs no PU after it. SourceEndingWithThePenDown is not cut short, so its pen stays as the
// source left it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PenAtEndTest,
    ::testing::Values(
        PenAtEndCase{"StopWithThePenDown",
                     "IN;PA 2,2;PD;PA 6,2;XX;PA 8,8;PU;",
                     {},
                     crlfLines({"IN;", "PA 2,2;PD;", "PA 6,2;", "PU;"})},
        PenAtEndCase{"StopRightAfterPd", "IN;PA 2,2;PD;AA 3,3,360;", {}, crlfLines({"IN;", "PA 2,2;PD;", "PU;"})},
        PenAtEndCase{
            "StopWithThePenUp", "IN;PA 2,2;PD;PA 6,2;PU;XX;", {}, crlfLines({"IN;", "PA 2,2;PD;", "PA 6,2;", "PU;"})},
        PenAtEndCase{"StopWithThePenLiftedOverTheMask",
                     "IN;PA 2,2;PD;PA 6,2;XX;",
                     {5, 6},
                     crlfLines({"IN;", "PA 2,2;PD;", "PA 5,2;PU;"})},
        PenAtEndCase{"StopAfterIn", "PA 2,2;PD;PA 4,2;IN;XX;", {}, crlfLines({"PA 2,2;PD;", "PA 4,2;", "IN;"})},
        PenAtEndCase{"StopAtTheFirstCommand", "XX;PD;", {}, ""},
        PenAtEndCase{
            "SourceEndingWithThePenDown", "IN;PA 2,2;PD;PA 6,2;", {}, crlfLines({"IN;", "PA 2,2;PD;", "PA 6,2;"})}),
    CaseName());

// --- The end of the file ----------------------------------------------------------------------

TEST(EndOfFile, ZeroByteFileFailsWithReadBeyondEndOfFile)
{
    EngineHarness h;
    // The first load gives the engine its rasters. The empty source is then only opened, so the
    // error has to come from the save.
    h.load("IN;");
    h.openSource("");
    try {
        h.save();
        // Reached only when save did not throw. FAIL records the failure and returns from the
        // test; it does not throw, so the handler below is not involved.
        FAIL() << "expected IoError";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "Read beyond end of file");
        EXPECT_EQ(e.code(), IoError::ReadBeyondEnd);
    }
}

TEST(EndOfFile, SingleByteFiles)
{
    EngineHarness h;
    h.load("\n");
    EXPECT_EQ(h.save(), "\r\n");  // the line feed completes an empty command
    h.load(";");
    // A lone semicolon is an unknown command, not an empty one, so nothing is written, not even a
    // line break.
    EXPECT_EQ(h.save(), "");
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    EXPECT_EQ(h.s.StoppedAt->command, ";");
    // The single byte has no terminator; the end of the file completes it as the command "X",
    // which is unknown.
    h.load("X");
    EXPECT_EQ(h.save(), "");
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    EXPECT_EQ(h.s.StoppedAt->command, "X");
}

TEST(EndOfFile, WithAndWithoutALineBreak)
{
    EngineHarness h;
    h.load("IN;PA 2,2;PD;PA 4,2;PU;");
    // No byte follows the last semicolon, so there is no empty command and no closing blank line.
    // The variants below differ from this one only by that line.
    EXPECT_EQ(h.save(), crlfLines({"IN;", "PA 2,2;PD;", "PA 4,2;", "PU;"}));
    h.load("IN;PA 2,2;PD;PA 4,2;PU;\r\n");
    EXPECT_EQ(h.save(), crlfLines({"IN;", "PA 2,2;PD;", "PA 4,2;", "PU;", ""}));
    h.load("IN;PA 2,2;PD;PA 4,2;PU;\n");
    EXPECT_EQ(h.save(), crlfLines({"IN;", "PA 2,2;PD;", "PA 4,2;", "PU;", ""}));
    // Control characters only after the last ";" make one empty command, however many.
    h.load("IN;PA 2,2;PD;PA 4,2;PU;\r\n\r\n\t\r\n");
    EXPECT_EQ(h.save(), crlfLines({"IN;", "PA 2,2;PD;", "PA 4,2;", "PU;", ""}));
}

// --- The held move does not leak from one run into the next -----------------------------------

TEST(PendingCommand, IsEmptiedWhenEachInterpretationStarts)
{
    EngineHarness h;
    h.load("IN;PA 2,2;PD;PA 4,2;PU;PA 9,9;");
    const std::string first = h.save();
    // The source ends right at the semicolon, so no command follows that could release PA 9,9 and
    // it is still held after the run.
    EXPECT_EQ(h.s.PendingCommand, "PA 9,9;");  // left as the last command set it
    // If the second run did not start by emptying the held move, its first line would be "PA
    // 9,9;IN;".
    const std::string second = h.save();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second, crlfLines({"IN;", "PA 2,2;PD;", "PA 4,2;", "PU;"}));
}

TEST(PendingCommand, DoesNotLeakIntoTheNextSourcesRun)
{
    EngineHarness h;
    h.load("PA 5,5;");
    h.save();
    // The test needs this leftover: without it, the next output could not show a leak. A leaked
    // move would turn the first line into "PA 5,5;SP1;".
    ASSERT_EQ(h.s.PendingCommand, "PA 5,5;");
    h.openSource("SP1;\r\n");
    EXPECT_EQ(h.save(), crlfLines({"SP1;", ""}));
}

// --- Huge coordinates -------------------------------------------------------------------------

TEST(HugeCoordinates, OutputModeAgainstASmallRasterNeitherCrashesNorHangs)
{
    EngineHarness h;
    h.load("IN;PA 10,10;");  // 110 x 110
    h.maskColumns({20, 21});
    // XYmax would refuse this file; it is only interpreted here, against the small raster.
    h.openSource("IN;PA 5,5;PD;PA 2147483647,9999;PU;PA -2147483648,-999;PD;PA 2147483647,9999;"
                 "PA 50,-2147483648;PU;\r\n");
    // The steady clock never runs backwards, so a change of the system time cannot distort the
    // limit. The second long stroke alone spans 4294967295 steps in x, far too many to walk one by
    // one in that time.
    const auto started = std::chrono::steady_clock::now();
    const std::string out = h.save();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 10.0) << "far segments are passed over, not stepped through";
    // The first stroke climbs by less than 10000 over two thousand million steps, so it is still
    // on y = 5 when it crosses the masked columns: up at 20, down at 22. The other two strokes
    // pass far from the raster and need no pen change on their way.
    EXPECT_EQ(out, crlfLines({"IN;", "PA 5,5;PD;", "PA 20,5;PU;", "PA 22,5;PD;", "PA 2147483647,9999;", "PU;",
                              "PA -2147483648,-999;PD;", "PA 2147483647,9999;", "PA 50,-2147483648;", "PU;", ""}));
    EXPECT_EQ(h.s.PenX, 50);
    // The lowest 32-bit value is written as a subtraction because 2147483648 itself does not fit a
    // 32-bit int.
    EXPECT_EQ(h.s.PenY, -2147483647 - 1);
    // The first stroke runs along row 110 - 5 - 1 = 104 to the raster's right edge.
    EXPECT_EQ(colouredPositions(h.img.Image1.picture(), 110), horizontal(5, 109, 5));
}

TEST(HugeCoordinates, ARasterTooLargeIsRefusedAtLoad)
{
    EngineHarness h;
    h.openSource("IN;PA 2147483647,9999;");
    try {
        // XYmax is called directly, so the refusal comes from the measuring, before a raster of
        // that size is made.
        h.engine.XYmax();
        FAIL() << "expected RasterTooLarge";
    } catch (const RasterTooLarge& e) {
        // The sizes are the coordinates plus the margin of 100. The width, 2147483747, no longer
        // fits a signed 32-bit integer, so it has to be computed in a wider type to be reported
        // correctly.
        EXPECT_STREQ(e.what(), "Raster too large: 2147483747 \u00d7 10099 pixels");
    }
}

// --- Random programs against the per-step reference -------------------------------------------

std::string randomProgram(std::mt19937& random)
{
    // The test below uses rasters of 40 to 79 by 30 to 69 pixels, so this range puts moves inside
    // them and beyond each edge, negative positions included.
    std::uniform_int_distribution<int> coordinate(-40, 110);
    // Of 20 equally likely values, 10 give a PA, 3 a PD, 3 a PU, and one each an IN, an SP1, a
    // line break and an IP. Moves and pen changes therefore dominate, and unknown commands do not
    // occur, so the programs are read to their end.
    std::uniform_int_distribution<int> kind(0, 19);
    std::string out;
    const int commands = 5 + int(random() % 25);
    for (int k = 0; k < commands; ++k) {
        const int what = kind(random);
        if (what < 10)
            out += "PA " + std::to_string(coordinate(random)) + "," + std::to_string(coordinate(random)) + ";";
        else if (what < 13)
            out += "PD;";
        else if (what < 16)
            out += "PU;";
        else if (what == 16)
            out += "IN;";
        else if (what == 17)
            out += "SP1;";
        else if (what == 18)
            out += "\r\n";
        else
            out += "IP;";
    }
    // About half of the programs end in a line break, so both endings are met: the held move
    // released by an empty command, and the held move dropped.
    if (random() % 2)
        out += "\r\n";
    return out;
}

TEST(RandomPrograms, OutputAndDrawingEqualThePerStepReference)
{
    // The fixed seed repeats the same rounds on each run, and the messages below print the
    // program, so a failing round can be tried on its own.
    std::mt19937 random(7411);
    for (int round = 0; round < 400; ++round) {
        const std::string program = randomProgram(random);
        const int width = 40 + int(random() % 40);
        const int height = 30 + int(random() % 40);
        EngineHarness h;
        // The rasters are assigned by hand instead of through load, which would size them to the
        // program. Here they are meant to be smaller than the drawing, so that strokes leave them.
        h.img.Image1.setAutoSize(true);
        h.img.Image3.setAutoSize(true);
        h.img.Image1.assign(Bitmap(width, height));
        Bitmap work(width, height);
        // A few masked blocks and single pixels.
        for (int block = 0; block < 3; ++block) {
            // A block starts inside the raster and is 1 to 12 pixels wide and high, so it may run
            // past the right or bottom edge. Its red values stay below 250, which makes each pixel
            // masked, although green and blue are at 255: red alone decides.
            const int x0 = int(random() % width);
            const int y0 = int(random() % height);
            const int w = 1 + int(random() % 12);
            const int hgt = 1 + int(random() % 12);
            for (int y = y0; y < y0 + hgt; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    work.setPixel(x, y, rgb(std::uint8_t(random() % 250), 255, 255));
        }
        h.img.Image3.assign(work);
        h.s.PenColor = Blue;
        // One round in five draws with a pen 3 wide. The mask is still looked up at the pen
        // position, so the width must change the drawing but not the text.
        if (round % 5 == 0)
            h.img.Image1.canvas().pen.width = 3;
        h.openSource(program);
        const std::string out = h.save();

        reference::Interpreter ref;
        Bitmap drawing(width, height);
        ref.drawing = &drawing;
        ref.imageHeight = height;
        // The reference takes the width from the canvas, so the two drawings stay comparable in
        // the rounds with the wide pen.
        ref.penWidth = h.img.Image1.canvas().pen.width;
        ref.work = &work;
        ref.run(program);
        // Three results are compared: the text, the drawing, and below them the pen position at
        // the end. The assertions stop at the first round that differs, as later rounds would add
        // little.
        ASSERT_EQ(out, ref.outputText()) << "round " << round << ": " << program;
        ASSERT_TRUE(h.img.Image1.picture() == drawing) << "round " << round << ": " << program;
        ASSERT_EQ(h.s.PenX, ref.pen.x) << program;
        ASSERT_EQ(h.s.PenY, ref.pen.y) << program;
    }
}

// Long strokes that cross the work raster's edges in output mode: the runs passed over outside
// the raster must write exactly the pen changes that stepping every position writes.
TEST(RandomPrograms, LongStrokesAcrossTheRasterEdgesInOutputMode)
{
    std::mt19937 random(99);
    // The far range leads hundreds of raster widths away, yet a stroke has at most 60000 steps,
    // few enough for the reference to walk them all.
    std::uniform_int_distribution<int> far(-30000, 30000);
    std::uniform_int_distribution<int> near(-20, 120);
    for (int round = 0; round < 150; ++round) {
        std::string program = "IN;";
        for (int k = 0; k < 4; ++k) {
            const bool isFar = random() % 2;
            const int x = isFar ? far(random) : near(random);
            // y is far only when x is far and a second draw agrees, about one time in four. The
            // rest of the far moves keep y near the raster, which gives long flat strokes that
            // have a good chance of crossing it.
            const int y = isFar && random() % 2 ? far(random) : near(random);
            program += "PA " + std::to_string(x) + "," + std::to_string(y) + ";";
            if (k == 0)
                program += "PD;";
        }
        program += "PU;\r\n";
        const int width = 100;
        const int height = 100;
        EngineHarness h;
        h.img.Image1.setAutoSize(true);
        h.img.Image3.setAutoSize(true);
        h.img.Image1.assign(Bitmap(width, height));
        // Positions outside count as clear, so a stroke that leaves through the masked border has
        // to come down exactly on its first position outside, and lift again on the first masked
        // one when it returns. A run passed over one step too far or too short would show in those
        // coordinates.
        Bitmap work(width, height);
        // Mask the raster's border strips, so strokes leave it over the mask.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (x < 3 || y < 3 || x >= width - 3 || y >= height - 3 || (x + y) % 17 == 0)
                    work.setPixel(x, y, rgb(0, 0, 0));
        h.img.Image3.assign(work);
        h.s.PenColor = Blue;
        h.openSource(program);
        const std::string out = h.save();

        reference::Interpreter ref;
        Bitmap drawing(width, height);
        ref.drawing = &drawing;
        ref.imageHeight = height;
        ref.work = &work;
        ref.run(program);
        // Equal text means that each lift and each lowering happened at the same coordinate in
        // both, also where the engine skipped the positions in between.
        ASSERT_EQ(out, ref.outputText()) << "round " << round << ": " << program;
        ASSERT_TRUE(h.img.Image1.picture() == drawing) << "round " << round << ": " << program;
    }
}

}  // namespace
}  // namespace korvelin::test
