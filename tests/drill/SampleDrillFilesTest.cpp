// Real drill files from the sample folder: each loads with the switch its unit needs (1/10000
// inch files with the older-version switch on), reads every tool and hole, and puts the holes
// where their coordinates say. The sizes follow from each file's largest X and Y.
#include "CaseNames.h"
#include "DrillHarness.h"

namespace korvelin::test {
namespace {

struct SampleCase {
    const char* path;  // in the sample folder
    bool tenThousandths;
    std::size_t tools;
    int holes;
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const SampleCase& c)
{
    return out << c.path;
}

class SampleDrillFile : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleDrillFile, LoadsEveryToolAndHole)
{
    KORVELIN_REQUIRE_SAMPLES();
    const SampleCase& c = GetParam();
    DrillHarness h;
    h.settings.CheckBox4 = c.tenThousandths;
    h.loadPath((samplesDir() / c.path).string());
    EXPECT_TRUE(h.s.DrillLoaded);
    EXPECT_EQ(h.tools.size(), c.tools);
    EXPECT_EQ(h.reader.holesDrawn(), c.holes);
    EXPECT_EQ(h.layer().width(), c.width);
    EXPECT_EQ(h.layer().height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleDrillFile,
    ::testing::Values(SampleCase{"pcbtools-ncdrill/ncdrill.DRD", true, 5, 36, 2213, 1824},
                      SampleCase{"8bit-mixtape/mixtape.txt", true, 8, 85, 4020, 1693},
                      SampleCase{"arduino-uno/arduino-uno.drd", true, 6, 169, 3648, 3118},
                      SampleCase{"particle-core/core.TXT", true, 3, 92, 988, 1498},
                      SampleCase{"freeduino/freeduino.drd", true, 9, 176, 3069, 2359},
                      SampleCase{"bus-pirate/BusPirate-v3.6a-SSOP.drd", true, 6, 107, 2906, 2007},
                      SampleCase{"mikrobus-proto-18/Mikrobus-Proto-18.drd", true, 2, 151, 1132, 2351},
                      SampleCase{"rstem-led-matrix/LED_Matrix.TXT", true, 5, 72, 1335, 1310},
                      SampleCase{"rstem-accel/AccelBreakout.TXT", true, 1, 6, 417, 847},
                      SampleCase{"uaf-datalogger-v11/datalogger-v11._DRILL", false, 5, 59, 2386, 1773},
                      SampleCase{"sangaboard-v02/sangaboard_v02.drd", false, 7, 123, 2660, 2213},
                      SampleCase{"sangaboard-v02/from-rar/sangaboard_v02.drd", false, 7, 123, 2660, 2213},
                      SampleCase{"sangaboard-v02/sangaboard_v02.drills.xln", true, 7, 123, 2660, 2213},
                      // Metric, 1/1000 mm: 25 units to the pixel, whatever the switch says.
                      SampleCase{"sangaboard-v02/drills.drd", false, 7, 123, 2640, 2234},
                      SampleCase{"sangaboard-v02/drills.drd", true, 7, 123, 2640, 2234},
                      SampleCase{"eagle9-cruisecontrol/drill_1_16.xln", false, 5, 73, 2945, 1103},
                      // Every X is negative: the layer keeps its minimum width and shows nothing.
                      SampleCase{"microscope-office-proteus/microscopeOffice_normal - CADCAM Drill.TXT", true, 4, 94,
                                 100, 2449}),
    ::korvelin::test::PrintedCaseName());

// One hole of a file whose centre no later hole covers: its centre pixel has its tool's colour.
struct SpotCase {
    const char* path;
    bool tenThousandths;
    const char* line;  // the coordinate line, for the reader of a failure
    int x;
    int y;
    int tool;
};

std::ostream& operator<<(std::ostream& out, const SpotCase& c)
{
    return out << c.path << " " << c.line;
}

class SampleHole : public ::testing::TestWithParam<SpotCase> {};

TEST_P(SampleHole, CentreHasTheToolColour)
{
    KORVELIN_REQUIRE_SAMPLES();
    const SpotCase& c = GetParam();
    DrillHarness h;
    h.settings.CheckBox4 = c.tenThousandths;
    h.loadPath((samplesDir() / c.path).string());
    EXPECT_EQ(h.layer().pixel(c.x, c.y), toolColor(c.tool));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleHole,
    ::testing::Values(SpotCase{"pcbtools-ncdrill/ncdrill.DRD", true, "X9250Y4064", 940, 1410, 1},
                      SpotCase{"pcbtools-ncdrill/ncdrill.DRD", true, "X20700Y8714", 2103, 938, 5},
                      SpotCase{"8bit-mixtape/mixtape.txt", true, "X30459Y13865", 3095, 283, 8},
                      SpotCase{"arduino-uno/arduino-uno.drd", true, "X13950Y10700", 1417, 2030, 6},
                      SpotCase{"particle-core/core.TXT", true, "X1743Y12755", 177, 201, 3},
                      SpotCase{"freeduino/freeduino.drd", true, "X6081Y3404", 618, 2012, 9},
                      SpotCase{"bus-pirate/BusPirate-v3.6a-SSOP.drd", true, "X26434Y17593", 2686, 219, 6},
                      SpotCase{"mikrobus-proto-18/Mikrobus-Proto-18.drd", true, "X1160Y2160", 118, 2131, 2},
                      SpotCase{"rstem-led-matrix/LED_Matrix.TXT", true, "X1424Y3790", 145, 924, 1},
                      SpotCase{"rstem-accel/AccelBreakout.TXT", true, "X1122Y2350", 114, 607, 1},
                      SpotCase{"uaf-datalogger-v11/datalogger-v11._DRILL", false, "X18000Y164667", 183, 99, 5},
                      // The same board in 1/100000 and 1/10000 inch: the holes land alike.
                      SpotCase{"sangaboard-v02/sangaboard_v02.drd", false, "X252000Y128000", 2560, 912, 5},
                      SpotCase{"sangaboard-v02/sangaboard_v02.drills.xln", true, "X25200Y12800", 2560, 912, 5},
                      SpotCase{"sangaboard-v02/sangaboard_v02.drd", false, "X247000Y208000", 2510, 99, 7},
                      SpotCase{"sangaboard-v02/sangaboard_v02.drills.xln", true, "X24700Y20800", 2510, 99, 7},
                      SpotCase{"sangaboard-v02/sangaboard_v02.drd", false, "X17000Y18000", 173, 2029, 7},
                      SpotCase{"sangaboard-v02/sangaboard_v02.drills.xln", true, "X1700Y1800", 173, 2029, 7},
                      // The same hole in the metric file, whose origin lies 0.02 inch further out.
                      SpotCase{"sangaboard-v02/drills.drd", false, "X3810Y5080", 152, 2030, 1},
                      SpotCase{"eagle9-cruisecontrol/drill_1_16.xln", false, "X71120Y5105", 2845, 898, 1}),
    ::korvelin::test::PrintedCaseName());

TEST(SampleDrillFiles, SangaboardPutsTheFarthestHoleCentreAtTheSamePixelInBothUnits)
{
    KORVELIN_REQUIRE_SAMPLES();
    for (auto [path, tenThousandths] :
         {std::pair{"sangaboard-v02/sangaboard_v02.drd", false}, {"sangaboard-v02/sangaboard_v02.drills.xln", true}}) {
        DrillHarness h;
        h.settings.CheckBox4 = tenThousandths;
        h.loadPath((samplesDir() / path).string());
        // The layer reaches 100 pixels beyond the farthest hole centre.
        EXPECT_EQ(h.s.ExtentX - 100, 2560) << path;
        EXPECT_EQ(h.s.ExtentY - 100, 2113) << path;
    }
}

TEST(SampleDrillFiles, CarriageReturnsChangeNothing)
{
    KORVELIN_REQUIRE_SAMPLES();
    DrillHarness lf;
    lf.loadPath((samplesDir() / "sangaboard-v02/sangaboard_v02.drd").string());
    DrillHarness crlf;
    crlf.loadPath((samplesDir() / "sangaboard-v02/from-rar/sangaboard_v02.drd").string());
    EXPECT_TRUE(lf.layer() == crlf.layer());
    EXPECT_GT(countNonWhite(lf.layer()), 0);
}

}  // namespace
}  // namespace korvelin::test
