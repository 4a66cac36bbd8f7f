// Drill files as CAD programs write them: the digits a file states in its header, coordinates
// with a decimal point, and T0 at the end. Every form below puts the hole at the same place.
#include "DrillHarness.h"

namespace korvelin::test {
namespace {

// 0.5 inch and 0.25 inch (12.7 mm and 6.35 mm) from the origin, in a 913 x 506 layer.
constexpr int CentreX = 508;
// Pixels count 1016 to the inch and Y runs upward in the file but downward in the layer: 0.25 inch
// is 254 rows from the bottom, so in 506 rows the centre is at 505 - 254 = 251.
constexpr int CentreY = 251;

struct FormCase {
    const char* name;
    const char* header;  // up to and with the tool definition
    const char* hole;    // the coordinate line
    // Goes to CheckBox4. It matters only for whole-number coordinates in inches when the header
    // states no digits: X50000 with it off and X5000 with it on are both 0.5 inch.
    bool olderVersionSwitch;
};

class StatedForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(StatedForm, PutsTheHoleWhereItsCoordinatesSay)
{
    const FormCase& c = GetParam();
    DrillHarness h;
    // The fixed height keeps CentreY the same for each row; without a source the layer would be
    // sized from the hole itself.
    h.withSource(913, 506);
    h.settings.CheckBox4 = c.olderVersionSwitch;
    // The closing T0 names a tool that no header here defines, so each row also checks that it
    // neither stops the load nor adds a hole.
    h.load(std::string(c.header) + "\n%\nT1\n" + c.hole + "\nT0\nM30\n");
    // An assertion that ends the test, because the next line indexes the first element.
    ASSERT_EQ(h.reader.holeCentres().size(), 1u);
    const HoleCentre& hole = h.reader.holeCentres()[0];
    EXPECT_EQ(hole.x, CentreX);
    EXPECT_EQ(hole.y, CentreY);
    EXPECT_EQ(hole.radius, 12);  // 24 mil, or 0.6 mm
    EXPECT_NE(h.layer().pixel(CentreX, CentreY), White);
}

// Both tools come to the same radius: 0.0236 inch is 23.98 pixels across and 0.600 mm, at 0.025 mm
// to the pixel, is 24.
constexpr const char* Inch = "M48\nINCH\nT1C0.0236";
constexpr const char* Metric = "M48\nMETRIC\nT1C0.600";

// A decimal point counts for its own coordinate only: in X0.5000Y25000 X is 0.5 inch as written,
// while Y is still 25000 / 100000 = 0.25 inch. Whole metric numbers are 1/1000 mm even with the
// switch on.
INSTANTIATE_TEST_SUITE_P(
    NothingStated, StatedForm,
    ::testing::Values(FormCase{"HundredThousandths", "%\nM48\nM72\nT1C0.0236", "X50000Y25000", false},
                      FormCase{"TenThousandthsWithTheSwitch", "%\nM48\nM72\nT1C0.0236", "X5000Y2500", true},
                      FormCase{"InchTrailingZerosKept", "M48\nINCH,TZ\nT1C0.0236", "X50000Y25000", false},
                      FormCase{"InchDecimal", Inch, "X0.5Y0.25", false},
                      FormCase{"InchDecimalWithTheSwitch", Inch, "X0.5Y0.25", true},
                      FormCase{"InchDecimalXOnly", Inch, "X0.5000Y25000", false},
                      FormCase{"MetricDecimal", Metric, "X12.7Y6.35", false},
                      FormCase{"MetricThousandths", Metric, "X12700Y6350", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Stated digits win over the switch: under 2:4, X5000 is 0.5 inch with it off, not 0.05. Where
// trailing zeros are dropped, the number is filled on the right before it is split: X005 becomes
// 005000, or 00.5000, and under 000.000 Y00635 becomes 006350, or 6.35 mm.
INSTANTIATE_TEST_SUITE_P(
    Stated, StatedForm,
    ::testing::Values(
        FormCase{"KicadSuppressLeading",
                 "M48\n; FORMAT={2:4/ absolute / inch / suppress leading zeros}\nFMAT,2\n"
                 "INCH,TZ\nT1C0.0236",
                 "X5000Y2500", false},
        FormCase{"KicadSuppressLeadingWithTheSwitch",
                 "M48\n; FORMAT={2:4/ absolute / inch / suppress leading zeros}\nINCH,TZ\nT1C0.0236", "X5000Y2500",
                 true},
        FormCase{"KicadSuppressTrailing",
                 "M48\n; FORMAT={2:4/ absolute / inch / suppress trailing zeros}\nINCH,LZ\nT1C0.0236", "X005Y0025",
                 false},
        FormCase{"KicadKeepZeros", "M48\n; FORMAT={2:4/ absolute / inch / keep zeros}\nINCH\nT1C0.0236",
                 "X005000Y002500", false},
        FormCase{"KicadDecimal", "M48\n; FORMAT={-:-/ absolute / inch / decimal}\nINCH\nT1C0.0236", "X0.5Y0.25", false},
        FormCase{"KicadMetric", "M48\n; FORMAT={3:3/ absolute / metric / suppress leading zeros}\nMETRIC,TZ\nT1C0.600",
                 "X12700Y6350", false},
        FormCase{"KicadCommentAloneGivesTheUnit",
                 "M48\n;FORMAT={3:3/ absolute / metric / suppress leading zeros}\nT1C0.600", "X12700Y6350", false},
        FormCase{"FileFormatComment", "M48\n;FILE_FORMAT=2:4\nINCH,TZ\nT1C0.0236", "X5000Y2500", false},
        FormCase{"InchPattern", "M48\nINCH,TZ,00.0000\nT1C0.0236", "X5000Y2500", false},
        FormCase{"InchLeadingZerosPattern", "M48\nINCH,LZ,00.0000\nT1C0.0236", "X005Y0025", true},
        FormCase{"MetricPattern", "M48\nMETRIC,TZ,0000.00\nT1C0.600", "X1270Y635", false},
        FormCase{"MetricLeadingZeros", "M48\nMETRIC,LZ,000.000\nT1C0.600", "X0127Y00635", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolZero, UnloadsTheToolWithoutError)
{
    for (const char* line : {"T0", "T00", "T000"}) {
        DrillHarness h;
        h.withSource(913, 506);
        h.load(std::string("M48\nINCH\nT1C0.0236\n%\nT1\nX50000Y25000\n") + line + "\nX60000Y25000\nM30\n");
        EXPECT_TRUE(h.s.DrillLoaded) << line;
        // A hole drilled with no tool is still counted and keeps its centre, so the index below is
        // valid.
        EXPECT_EQ(h.reader.holesDrawn(), 2) << line;
        // The hole after it has no tool and so no size.
        EXPECT_EQ(h.reader.holeCentres()[1].radius, 0) << line;
        // 0.6 inch is 609.6 pixels, which rounds to 610.
        EXPECT_EQ(h.layer().pixel(610, CentreY), White) << line;
        EXPECT_EQ(h.layer().pixel(CentreX, CentreY), DarkRed) << line;
    }
}

TEST(ToolZero, SelectsToolZeroWhereTheFileDefinesIt)
{
    DrillHarness h;
    h.withSource(913, 506);
    h.load("M48\nINCH\nT0C0.0400\n%\nT0\nX50000Y25000\nM30\n");
    // 0.04 inch is 40.64 pixels across, giving a radius of 20.
    EXPECT_EQ(h.reader.holeCentres()[0].radius, 20);
    EXPECT_EQ(h.layer().pixel(CentreX, CentreY), Black);
}

TEST(ToolZero, OtherUndefinedToolsStillStopTheFile)
{
    DrillHarness h;
    try {
        h.load("M48\nINCH\nT1C0.0236\n%\nT2\nX50000Y25000\n");
        FAIL() << "no error";
    } catch (const Error& e) {
        // The number is padded to two digits in the message, though the file says T2.
        EXPECT_STREQ(e.what(), "Tool T02 has no diameter");
    }
}

// Decimal coordinates count in the sizing pass too: the layer fits the holes.
TEST(DecimalCoordinates, SizeTheLayerWithoutASource)
{
    DrillHarness h;
    h.load("M48\nINCH\nT1C0.0236\n%\nT1\nX0.5Y0.25\nX1.0Y0.5\n");
    EXPECT_EQ(h.layer().width(), 1016 + 100);
    EXPECT_EQ(h.layer().height(), 508 + 100);
    EXPECT_EQ(h.reader.holeCentres()[1].x, 1016);
    // The farthest hole lies 508 rows above the bottom of 608, so 607 - 508 = 99.
    EXPECT_EQ(h.reader.holeCentres()[1].y, 99);
}

}  // namespace
}  // namespace korvelin::test
