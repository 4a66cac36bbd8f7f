// "--drill-at auto" and "--hpgl-mask-at auto": the layer aligned to the source's ink gives the file
// the right place gives, the result line tells the move and the score, and the usage stays checked.
#include "BatchRun.h"
#include "PadBoard.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace korvelin::test {
namespace {

using namespace ::korvelin::test::padboard;

class AlignBatch : public ::testing::Test {
protected:
    // Declared before plot, whose initialiser already writes into this folder; members are
    // initialised in the order of their declaration.
    TempDir dir;
    std::string plot = dir.write("zdroj.plt", padPlot());
};

TEST_F(AlignBatch, DrillAtAutoGivesTheFileOfHolesAtTheirPads)
{
    // With a drop of 1000 the pad at 100,150 gets the hole Y-21250, which is -850 units. It has to
    // rise by 1000, and the report counts y downwards, hence -1000.
    const BatchRun aligned = runBatch(
        {plot, "--drill", dir.write("daleko.drl", drillFile(1000)), "--drill-at", "auto", "-o", dir.file("auto.plt")});
    ASSERT_EQ(aligned.code, 0) << aligned.err;
    EXPECT_NE(aligned.out.find("drill layer aligned: moved by 0, -1000 px: 5 of 5 holes on ink\n"), std::string::npos)
        << aligned.out;
    EXPECT_TRUE(aligned.err.empty()) << aligned.err;

    // The reference: with a drop of 0 the holes lie on their pads without any move.
    const BatchRun placed =
        runBatch({plot, "--drill", dir.write("presne.drl", drillFile(0)), "-o", dir.file("placed.plt")});
    ASSERT_EQ(placed.code, 0) << placed.err;
    EXPECT_EQ(readFile(dir.file("auto.plt")), readFile(dir.file("placed.plt")));
    // Guards the comparison above, which would also hold if neither run had masked anything.
    ASSERT_EQ(runBatch({plot, "-o", dir.file("plain.plt")}).code, 0);
    EXPECT_NE(readFile(dir.file("auto.plt")), readFile(dir.file("plain.plt"))) << "the holes lift the pen";
}

TEST_F(AlignBatch, HpglMaskAtAutoGivesTheFileOfTheRightPlace)
{
    // Each of the five strokes runs from x - 3 to x + 3, so it covers 7 pixels: 35 in all. The
    // mask is also 25 units higher, yet no vertical move is expected.
    const std::string mask = dir.write("maska.plt", padPlot(40, 25));
    const BatchRun aligned =
        runBatch({plot, "--hpgl-mask", mask, "--hpgl-mask-at", "auto", "-o", dir.file("auto.plt")});
    ASSERT_EQ(aligned.code, 0) << aligned.err;
    EXPECT_NE(aligned.out.find("HPGL mask layer aligned: moved by -40, 0 px: 35 of 35 mask pixels on ink\n"),
              std::string::npos)
        << aligned.out;
    // The reported move, given by hand, must lead to the same bytes, so the printed numbers can be
    // used as a place.
    ASSERT_EQ(runBatch({plot, "--hpgl-mask", mask, "--hpgl-mask-at", "-40,0", "-o", dir.file("placed.plt")}).code, 0);
    EXPECT_EQ(readFile(dir.file("auto.plt")), readFile(dir.file("placed.plt")));
}

TEST_F(AlignBatch, NothingToMeetLeavesTheHolesAndWarns)
{
    // A single pen-up move gives the plot an extent but no ink, so no place can score. The holes
    // then stay 1000 units off, which is a warning and not a failure.
    const std::string blank = dir.write("prazdny.plt", "IN;PU;PA 500,400;");
    const BatchRun run = runBatch(
        {blank, "--drill", dir.write("daleko.drl", drillFile(1000)), "--drill-at", "auto", "-o", dir.file("out.plt")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("drill layer aligned: moved by 0, 0 px: 0 of 5 holes on ink\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("5 holes lie outside the drawing"), std::string::npos) << run.err;
}

struct PlaceUsage {
    const char* name;
    const char* option;
    const char* value;
};

class AlignPlaceUsage : public ::testing::TestWithParam<PlaceUsage> {};

TEST_P(AlignPlaceUsage, IsRefusedAsAnyBadPlace)
{
    TempDir dir;
    const std::string plot = dir.write("zdroj.plt", padPlot());
    // The place is given along with its layer's own option, so that its value is what gets
    // refused.
    const std::string layer = std::string(GetParam().option) == "--drill-at" ? "--drill" : "--hpgl-mask";
    const BatchRun run =
        runBatch({plot, layer, dir.write("vrstva", drillFile(0)), GetParam().option, GetParam().value});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("'" + std::string(GetParam().value) + "' is not a place X,Y"), std::string::npos) << run.err;
}

// Only the exact word "auto" counts: another case, a longer word or added coordinates are read as
// a bad place.
INSTANTIATE_TEST_SUITE_P(Cases, AlignPlaceUsage,
                         ::testing::Values(PlaceUsage{"DrillAtAutomatic", "--drill-at", "automatic"},
                                           PlaceUsage{"DrillAtCapitalAuto", "--drill-at", "AUTO"},
                                           PlaceUsage{"HpglMaskAtAutoWithPlace", "--hpgl-mask-at", "auto,3"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::test
