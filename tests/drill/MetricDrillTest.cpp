// Drill files that declare their units: metric files of current CAD versions, inch files that
// state their digits, and the files that declare nothing, which read as they always did.
#include "CaseNames.h"
#include "DrillHarness.h"

#include "platform/Convert.h"

#include <cmath>
#include <vector>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

constexpr DrillUnit Mm = DrillUnit::Millimetre;
constexpr DrillUnit Inch = DrillUnit::Inch;

// One hole in a file that states its format, found where the file says: at scale 100 a layer pixel
// is 1/1016 inch, so 25.4 mm or 1 inch is 1016 pixels and 12.7 mm is 508.
struct PlacedCase {
    const char* name;
    const char* file;
    const char* scale;
    bool olderVersionSwitch;
    DrillUnit unit;
    int mil;  // the tool's diameter as the table shows it
    int x;    // the hole centre in layer pixels, Y upwards
    int y;
};

class DeclaredHole : public ::testing::TestWithParam<PlacedCase> {};

TEST_P(DeclaredHole, LandsWhereTheFileSays)
{
    const PlacedCase& c = GetParam();
    DrillHarness h;
    h.settings.Edit1 = c.scale;
    h.settings.CheckBox4 = c.olderVersionSwitch;
    h.settings.Shape = HoleShape::Square;
    h.load(c.file);
    EXPECT_EQ(h.reader.units(), c.unit);
    ASSERT_EQ(h.tools.size(), 1u);
    EXPECT_EQ(h.tools.rows()[0].editText, std::to_string(c.mil));
    // The layer reaches 100 pixels beyond the one hole, whose centre row is then row 99.
    EXPECT_EQ(h.s.ExtentX - 100, c.x);
    EXPECT_EQ(h.s.ExtentY - 100, c.y);
    EXPECT_EQ(h.layer().pixel(c.x, 99), DarkRed);
    // The square is the diameter wide: one mil is one plotter unit, at the mask scale.
    const Box hole = boundsOf(h.layer(), DarkRed);
    const int expectedWidth = c.mil * strToInt(c.scale) / 100;
    EXPECT_NEAR(hole.right - hole.left + 1, expectedWidth, 1) << hole;
    EXPECT_NEAR(hole.bottom - hole.top + 1, expectedWidth, 1) << hole;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeclaredHole,
    ::testing::Values(
        PlacedCase{"MetricAsWritten", "M48\nMETRIC,TZ,000.000\nT1C0.813\n%\nG90\nM71\nT1\nX25400Y12700\nM30", "100",
                   false, Mm, 32, 1016, 508},
        PlacedCase{"MetricWithoutDigits", "M48\nMETRIC\nT1C0.813\n%\nT1\nX25400Y12700\n", "100", false, Mm, 32, 1016,
                   508},
        PlacedCase{"MetricFourDecimals", "M48\nMETRIC,TZ,000.0000\nT1C0.813\n%\nT1\nX254000Y127000\n", "100", false, Mm,
                   32, 1016, 508},
        PlacedCase{"MetricLeadingZeros", "M48\nMETRIC,LZ,000.000\nT1C0.813\n%\nT1\nX0254Y0127\n", "100", false, Mm, 32,
                   1016, 508},
        PlacedCase{"MetricLeadingZerosWithoutDigits", "M48\nMETRIC,LZ\nT1C0.813\n%\nT1\nX02540Y0127\n", "100", false,
                   Mm, 32, 1016, 508},
        PlacedCase{"MetricLeadingZerosTwoDecimals", "M48\nMETRIC,LZ,0000.00\nT1C0.813\n%\nT1\nX00254Y00127\n", "100",
                   false, Mm, 32, 1016, 508},
        PlacedCase{"MetricLeadingZerosSigned", "M48\nMETRIC,LZ,000.000\nT1C0.813\n%\nT1\nX+0254Y+0127\n", "100", false,
                   Mm, 32, 1016, 508},
        PlacedCase{"MetricDecimalPoint", "M48\nMETRIC,TZ\nT1C0.813\n%\nT1\nX25.4Y12.7\n", "100", false, Mm, 32, 1016,
                   508},
        PlacedCase{"MetricDecimalPointNotPadded", "M48\nMETRIC,LZ,000.000\nT1C0.813\n%\nT1\nX25.4Y12.70\n", "100",
                   false, Mm, 32, 1016, 508},
        PlacedCase{"MetricFileFormat", "M48\n;FILE_FORMAT=3:2\nMETRIC\nT1C0.813\n%\nT1\nX2540Y1270\n", "100", false, Mm,
                   32, 1016, 508},
        PlacedCase{"M71InTheBody", "%\nM48\nT1C0.813\n%\nM71\nT1\nX25400Y12700\n", "100", false, Mm, 32, 1016, 508},
        PlacedCase{"M71AfterAnInchHeader", "M48\nINCH\nT1C0.813\n%\nM71\nT1\nX25400Y12700\n", "100", false, Mm, 32,
                   1016, 508},
        // The older-version switch is for undeclared inch files only.
        PlacedCase{"MetricWithTheSwitch", "M48\nMETRIC,TZ,000.000\nT1C0.813\n%\nT1\nX25400Y12700\n", "100", true, Mm,
                   32, 1016, 508},
        PlacedCase{"MetricAtHalfScale", "M48\nMETRIC,TZ,000.000\nT1C0.813\n%\nT1\nX25400Y12700\n", "50", false, Mm, 32,
                   508, 254},
        PlacedCase{"InchPattern", "M48\nINCH,TZ,00.0000\nT1C0.032\n%\nT1\nX10000Y5000\n", "100", false, Inch, 32, 1016,
                   508},
        PlacedCase{"InchPatternWithTheSwitch", "M48\nINCH,TZ,00.00000\nT1C0.032\n%\nT1\nX100000Y50000\n", "100", true,
                   Inch, 32, 1016, 508},
        PlacedCase{"InchFileFormat", "%\nM48\nM72\n;FILE_FORMAT=2:4\nINCH,TZ\nT1C0.032\n%\nT1\nX10000Y5000\n", "100",
                   false, Inch, 32, 1016, 508},
        PlacedCase{"InchLeadingZeros", "M48\nINCH,LZ,00.0000\nT1C0.032\n%\nT1\nX01Y005\n", "100", false, Inch, 32, 1016,
                   508},
        // Without digits the switch still picks them: 2.5 here, so seven in all.
        PlacedCase{"InchLeadingZerosWithoutDigits", "M48\nINCH,LZ\nT1C0.032\n%\nT1\nX01Y005\n", "100", false, Inch, 32,
                   1016, 508},
        // A METRIC line after the header declares nothing: inches in 1/100000, as always.
        PlacedCase{"MetricAfterTheHeader", "M48\n%\nMETRIC\nT1C0.032\nT1\nX100000Y50000\n", "100", false, Inch, 32,
                   1016, 508}),
    [](const auto& info) { return std::string(info.param.name); });

// Millimetre diameters become mil as inch diameters do: mm / 25.4 x 1000, rounded half to even.
struct DiameterCase {
    const char* definition;
    int mil;
};

void PrintTo(const DiameterCase& c, std::ostream* out)
{
    *out << c.definition;
}

class MetricDiameter : public ::testing::TestWithParam<DiameterCase> {};

TEST_P(MetricDiameter, IsShownInMil)
{
    DrillHarness h;
    h.load(std::string("M48\nMETRIC,TZ,000.000\n") + GetParam().definition + "\n%\n");
    ASSERT_EQ(h.tools.size(), 1u);
    EXPECT_EQ(h.tools.rows()[0].editText, std::to_string(GetParam().mil));
    EXPECT_EQ(h.s.ToolDiameters[1], GetParam().mil);
}

INSTANTIATE_TEST_SUITE_P(Cases, MetricDiameter,
                         ::testing::Values(DiameterCase{"T1C0.813", 32},   // 32.008
                                           DiameterCase{"T1C0.508", 20},   // 20.000
                                           DiameterCase{"T1C0.700", 28},   // 27.559
                                           DiameterCase{"T1C1.100", 43},   // 43.307
                                           DiameterCase{"T1C3.000", 118},  // 118.11
                                           DiameterCase{"T1C25.4", 1000}),
                         ::korvelin::test::PrintedCaseName());

// The worked example with one more header line after its M72.
std::string exampleWithHeaderLine(const std::string& line)
{
    const std::string file = workedExample();
    const std::size_t at = file.find("M72\r\n") + 5;
    return file.substr(0, at) + line + "\r\n" + file.substr(at);
}

// Declarations that say what the reader assumes anyway give the very same layer, byte for byte.
struct SameLayerCase {
    const char* name;
    std::string declared;
    bool declaredSwitch;
    bool undeclaredSwitch;
};

class EquivalentDeclaration : public ::testing::TestWithParam<SameLayerCase> {};

TEST_P(EquivalentDeclaration, DrawsTheUndeclaredLayer)
{
    const SameLayerCase& c = GetParam();
    DrillHarness undeclared;
    undeclared.settings.CheckBox4 = c.undeclaredSwitch;
    undeclared.load(workedExample());
    DrillHarness declared;
    declared.settings.CheckBox4 = c.declaredSwitch;
    declared.load(c.declared);
    EXPECT_EQ(declared.reader.units(), Inch);
    EXPECT_GT(countNonWhite(undeclared.layer()), 0);
    EXPECT_TRUE(declared.layer() == undeclared.layer());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EquivalentDeclaration,
    ::testing::Values(SameLayerCase{"InchTrailingZeros", exampleWithHeaderLine("INCH,TZ"), false, false},
                      SameLayerCase{"InchTrailingZerosOlderVersion", exampleWithHeaderLine("INCH,TZ"), true, true},
                      SameLayerCase{"FiveDecimals", exampleWithHeaderLine("INCH,TZ,00.00000"), true, false},
                      SameLayerCase{"FileFormatFourDecimals", exampleWithHeaderLine(";FILE_FORMAT=2:4"), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string MetricFile = "M48\nMETRIC,TZ,000.000\nT1C0.813\nT2C3.000\n%\nM71\nT1\nX25400Y12700\nT2\nX3810Y5080\n";

TEST(MetricDrill, RedrawReadsTheFileInMillimetresAgain)
{
    DrillHarness h;
    h.load(MetricFile);
    const Bitmap loaded = h.layer();
    EXPECT_GT(countNonWhite(loaded), 0);
    h.settings.CheckBox4 = true;  // has no say over a metric file
    h.redraw();
    EXPECT_EQ(h.reader.units(), Mm);
    EXPECT_EQ(h.tools.size(), 2u);
    EXPECT_TRUE(h.layer() == loaded);
}

TEST(MetricDrill, TheNextFileIsReadInItsOwnUnits)
{
    DrillHarness afterMetric;
    afterMetric.load(MetricFile);
    afterMetric.load(workedExample());
    EXPECT_EQ(afterMetric.reader.units(), Inch);
    DrillHarness alone;
    alone.load(workedExample());
    EXPECT_TRUE(afterMetric.layer() == alone.layer());
}

TEST(MetricDrill, OwnDiameterIsTheSameNumberOfPixels)
{
    for (const std::string& file : {MetricFile, workedExample()}) {
        DrillHarness h;
        h.settings.RadioButton2 = true;
        h.settings.Edit4 = "20";
        h.settings.Shape = HoleShape::Square;
        h.withSource(1200, 700);
        h.load(file);
        const Box hole = boundsOf(h.layer(), h.s.ToolColors[h.s.ToolNumber]);
        EXPECT_EQ(hole.right - hole.left + 1, 20) << file;
    }
}

// The holes of a drill file, each read alone: the file up to and including its coordinate line,
// loaded over a source, leaves the hole's centre in TargetX and TargetY.
struct HoleReading {
    long double x;  // layer pixels at scale 100, Y upwards
    long double y;
    int mil;
};

std::vector<HoleReading> readHoles(const std::string& path, bool olderVersionSwitch)
{
    const std::string text = readFile(path);
    DrillHarness h;
    h.settings.CheckBox4 = olderVersionSwitch;
    h.withSource(1, 1);
    std::vector<HoleReading> holes;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t lineFeed = text.find('\n', start);
        const std::size_t end = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
        if (text[start] == 'X') {
            h.load(text.substr(0, end));
            holes.push_back({h.s.TargetX / h.s.DrillUnitFactor, h.s.TargetY / h.s.DrillUnitFactor,
                             h.s.ToolDiameters[h.s.ToolNumber]});
        }
        start = end;
    }
    return holes;
}

struct MetricSample {
    const char* path;
    int holes;
    std::vector<std::pair<const char*, int>> tools;  // label and mil, in the file's order
};

std::ostream& operator<<(std::ostream& out, const MetricSample& c)
{
    return out << c.path;
}

class MetricSampleFile : public ::testing::TestWithParam<MetricSample> {};

TEST_P(MetricSampleFile, ToolsAreShownInMil)
{
    KORVELIN_REQUIRE_SAMPLES();
    const MetricSample& c = GetParam();
    DrillHarness h;
    h.loadPath((samplesDir() / c.path).string());
    EXPECT_EQ(h.reader.units(), Mm);
    ASSERT_EQ(h.tools.size(), c.tools.size());
    for (std::size_t i = 0; i < c.tools.size(); ++i) {
        EXPECT_EQ(h.tools.rows()[i].label, c.tools[i].first);
        EXPECT_EQ(h.tools.rows()[i].editText, std::to_string(c.tools[i].second)) << c.tools[i].first;
    }
}

TEST_P(MetricSampleFile, EveryHoleIsDrawnInsideTheBoard)
{
    KORVELIN_REQUIRE_SAMPLES();
    const MetricSample& c = GetParam();
    const std::string path = (samplesDir() / c.path).string();
    DrillHarness h;
    h.loadPath(path);
    const std::vector<HoleReading> holes = readHoles(path, false);
    ASSERT_EQ(int(holes.size()), c.holes);
    EXPECT_EQ(h.reader.holesDrawn(), c.holes);
    for (const HoleReading& hole : holes) {
        const int x = roundHalfEven(hole.x);
        const int row = h.s.ExtentY - roundHalfEven(hole.y) - 1;
        // Inside the layer, which ends 100 pixels beyond the farthest hole on the right and at the top.
        EXPECT_TRUE(x >= 0 && x <= h.s.ExtentX - 100 && row >= 99 && row < h.s.ExtentY) << x << "," << row;
        EXPECT_NE(h.layer().pixel(x, row), White) << x << "," << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetricSampleFile,
    ::testing::Values(
        MetricSample{
            "eagle9-cruisecontrol/drill_1_16.xln", 73, {{"T5", 32}, {"T4", 39}, {"T3", 40}, {"T2", 43}, {"T1", 52}}},
        MetricSample{"sangaboard-v02/drills.drd",
                     123,
                     {{"T7", 20}, {"T6", 28}, {"T5", 32}, {"T4", 39}, {"T3", 40}, {"T2", 44}, {"T1", 118}}}),
    ::korvelin::test::PrintedCaseName());

// The same board in millimetres and in 1/100000 inch. The metric file was written with the board
// 0.02 inch further left and higher up, so the two are compared about their lower left holes:
// every hole of one has a hole of the other within a pixel, drilled with a tool of the same mil.
TEST(MetricSampleFiles, SangaboardHolesMatchTheInchFile)
{
    KORVELIN_REQUIRE_SAMPLES();
    const std::vector<HoleReading> metric = readHoles((samplesDir() / "sangaboard-v02/drills.drd").string(), false);
    std::vector<HoleReading> inch = readHoles((samplesDir() / "sangaboard-v02/sangaboard_v02.drd").string(), false);
    ASSERT_EQ(metric.size(), 123u);
    ASSERT_EQ(inch.size(), metric.size());

    const auto lowerLeft = [](const std::vector<HoleReading>& holes) {
        HoleReading corner = holes.front();
        for (const HoleReading& h : holes) {
            corner.x = std::min(corner.x, h.x);
            corner.y = std::min(corner.y, h.y);
        }
        return corner;
    };
    const HoleReading m0 = lowerLeft(metric);
    const HoleReading i0 = lowerLeft(inch);
    for (const HoleReading& m : metric) {
        const auto match = std::find_if(inch.begin(), inch.end(), [&](const HoleReading& i) {
            return std::abs((m.x - m0.x) - (i.x - i0.x)) <= 1 && std::abs((m.y - m0.y) - (i.y - i0.y)) <= 1 &&
                   m.mil == i.mil;
        });
        ASSERT_NE(match, inch.end()) << "metric hole at pixel " << double(m.x) << "," << double(m.y) << ", " << m.mil
                                     << " mil";
        inch.erase(match);  // each inch hole matches once
    }
}

}  // namespace
}  // namespace korvelin::test
