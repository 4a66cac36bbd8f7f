// The worked example of the drill reader, line by line, with and without a source drawing loaded
// and with either line end.
#include "CaseNames.h"
#include "DrillHarness.h"

namespace korvelin::test {
namespace {

// The same expectations hold for all combinations, because the source size of 913 x 506 equals the
// size the reader works out itself.
struct ExampleCase {
    bool sourceLoaded;
    const char* eol;
};

std::ostream& operator<<(std::ostream& out, const ExampleCase& c)
{
    // The line end is wrapped in a std::string to compare its text; comparing the bare pointers
    // would compare addresses.
    return out << (c.sourceLoaded ? "source loaded" : "no source") << (std::string(c.eol) == "\n" ? ", LF" : ", CR LF");
}

// Loads the worked example anew for every test, so a test that redraws cannot affect another. The
// source has to be set before the load, as the load decides the size of the layer.
class ExcellonWorkedExample : public ::testing::TestWithParam<ExampleCase> {
protected:
    DrillHarness h;

    void SetUp() override
    {
        if (GetParam().sourceLoaded)
            h.withSource(913, 506);
        h.load(workedExample(GetParam().eol));
    }
};

TEST_P(ExcellonWorkedExample, DefinitionsBecomeRowsOfTheToolTable)
{
    ASSERT_EQ(h.tools.size(), 2u);
    // These references are compared by address further down; they stay good because nothing adds
    // rows after the load.
    const ToolTable::Row& first = h.tools.rows()[0];
    const ToolTable::Row& second = h.tools.rows()[1];
    EXPECT_EQ(first.row, 1);
    EXPECT_EQ(first.editText, "24");  // 23.6 rounded
    EXPECT_EQ(first.label, "T01");
    EXPECT_EQ(first.color, DarkRed);
    EXPECT_EQ(second.row, 2);
    EXPECT_EQ(second.editText, "40");
    EXPECT_EQ(second.label, "T02");
    EXPECT_EQ(second.color, Teal);

    EXPECT_EQ(h.s.ToolDiameters[1], 24);
    EXPECT_EQ(h.s.ToolDiameters[2], 40);
    EXPECT_EQ(h.s.ToolEdits[1], &first);
    EXPECT_EQ(h.s.ToolLabels[1], &first);
    EXPECT_EQ(h.s.ToolEdits[2], &second);
    EXPECT_EQ(h.s.ToolLabels[2], &second);
    // Tools without a definition have no row. The three numbers sample both ends of the table and
    // the first tool after the defined ones.
    for (int n : {0, 3, 255})
        EXPECT_EQ(h.s.ToolEdits[std::size_t(n)], nullptr) << n;
    // The number the next row would get: rows count from 1 and two are taken.
    EXPECT_EQ(h.s.ToolRow, 3);
}

TEST_P(ExcellonWorkedExample, LayerIsSizedToTheFarthestHolePlusTheMargin)
{
    EXPECT_TRUE(h.s.DrillLoaded);
    // The farthest hole is centred on column 813, and the margin of 100 makes 913.
    EXPECT_EQ(h.s.ExtentX, 913);
    EXPECT_EQ(h.s.ExtentY, 506);
    EXPECT_EQ(h.layer().width(), 913);
    EXPECT_EQ(h.layer().height(), 506);
    EXPECT_TRUE(h.img.Image4.autoSize());
    EXPECT_EQ(h.img.Image4.width(), 913);
    // The state keeps pointing at the drill layer after the run.
    EXPECT_EQ(h.s.DrawTarget, &h.img.Image4);
    EXPECT_EQ(h.s.HoleRadius, 1969);  // the last tool selected, T02
    EXPECT_EQ(h.reader.holesDrawn(), 3);
}

TEST_P(ExcellonWorkedExample, HolesFillTheirBoxesInTheToolColours)
{
    const Box first{496, 239, 519, 262};
    const Box second{598, 239, 621, 262};
    const Box third{793, 79, 832, 118};
    // T01 drew two holes, so each needs a search window of its own; over the whole layer boundsOf
    // would join them into one box of columns 496..621. Teal occurs once and needs no window.
    EXPECT_EQ(boundsOf(h.layer(), DarkRed, {480, 220, 560, 280}), first);
    EXPECT_EQ(boundsOf(h.layer(), DarkRed, {580, 220, 660, 280}), second);
    EXPECT_EQ(boundsOf(h.layer(), Teal), third);
    // Nothing else is drawn.
    long long outside = 0;
    // The boxes alone do not exclude stray pixels of another colour, so each pixel outside them is
    // checked for white.
    for (int y = 0; y < h.layer().height(); ++y)
        for (int x = 0; x < h.layer().width(); ++x)
            if (!first.contains(x, y) && !second.contains(x, y) && !third.contains(x, y))
                outside += h.layer().pixel(x, y) != White;
    EXPECT_EQ(outside, 0);
}

TEST_P(ExcellonWorkedExample, TheFileIsRewoundForARedraw)
{
    // redraw() does not rewind the file as loadAssigned() does, so the run itself has to leave it
    // at its start.
    EXPECT_EQ(h.s.DrillFile.position(), 0);
    // Copied, because the redraw draws into the layer that layer() refers to.
    const Bitmap before = h.layer();
    h.redraw();
    EXPECT_EQ(h.tools.size(), 2u);
    EXPECT_TRUE(h.layer() == before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExcellonWorkedExample,
                         ::testing::Values(ExampleCase{false, "\r\n"}, ExampleCase{true, "\r\n"},
                                           ExampleCase{false, "\n"}, ExampleCase{true, "\n"}),
                         ::korvelin::test::PrintedCaseName());

// Each tool selection of the example, alone: the radius in drill units of the diameter (plus the
// tolerance) at 1/100000 inch, or at 1/10000 inch for files of older versions.
struct RadiusCase {
    // A definition with the settings that affect its radius. The tolerance is text because it
    // stands for the content of an edit box.
    const char* definition;
    bool olderVersion;
    const char* tolerance;
    int radius;
};

void PrintTo(const RadiusCase& c, std::ostream* out)
{
    *out << c.definition << (c.olderVersion ? " 10x" : "") << " tolerance " << c.tolerance;
}

class ToolSelectionRadius : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(ToolSelectionRadius, IsHalfTheDiameterInDrillUnits)
{
    const RadiusCase& c = GetParam();
    DrillHarness h;
    h.settings.CheckBox4 = c.olderVersion;
    h.settings.Edit3 = c.tolerance;
    // No hole is needed: selecting the tool already sets HoleRadius. The settings are filled in
    // before the load because the run reads them.
    h.load(std::string(c.definition) + "\nT01\n");
    EXPECT_EQ(h.s.HoleRadius, c.radius);
}

// The radii fit (d + tolerance) x 100000 / 2032, rounded, with 10000 in place of 100000 for older
// files: 24 mil gives 1181.10, and 40 mil gives 1968.504, which is above the half and becomes
// 1969. The tolerance $10 is 16, so 24 + 16 makes 40 mil; -4 makes 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolSelectionRadius,
    ::testing::Values(RadiusCase{"T01C0.0236", false, "0", 1181},    // 1181.10
                      RadiusCase{"T01C0.0400", false, "0", 1969},    // 1968.50
                      RadiusCase{"T01C0.0236", true, "0", 118},      // 118.11
                      RadiusCase{"T01C0.0400", true, "0", 197},      // 196.85
                      RadiusCase{"T01C0.0236", false, "-4", 984},    // 20 mil: 984.25
                      RadiusCase{"T01C0.0236", false, "$10", 1969},  // 40 mil: hexadecimal tolerance
                      // The product (d + tolerance) x 100000 is formed in 64 bits: 30000 mil
                      // would overflow 32 bits; 21474 mil is the largest that does not.
                      RadiusCase{"T01C30.0", false, "0", 1476378}, RadiusCase{"T01C21.474", false, "0", 1056791},
                      RadiusCase{"T01C30.0", true, "0", 147638}),
    ::korvelin::test::PrintedCaseName());

// The diameter of a definition: the extended real nearest to the text, times 1000 in extended
// precision, rounded half to even.
struct DefinitionCase {
    // Each line defines tool 1, so the results are always found at index 1 and in the first row.
    const char* line;
    int mil;
    const char* label;
};

void PrintTo(const DefinitionCase& c, std::ostream* out)
{
    *out << c.line;
}

class ToolDefinition : public ::testing::TestWithParam<DefinitionCase> {};

TEST_P(ToolDefinition, GivesTheDiameterInMilAndTheLabel)
{
    const DefinitionCase& c = GetParam();
    DrillHarness h;
    h.load(std::string(c.line) + "\n");
    ASSERT_EQ(h.tools.size(), 1u);
    EXPECT_EQ(h.s.ToolDiameters[1], c.mil);
    EXPECT_EQ(h.tools.rows()[0].editText, std::to_string(c.mil));
    // The label is the text before the C as written, so T1 stays T1 and is not padded to T01.
    EXPECT_EQ(h.tools.rows()[0].label, c.label);
    EXPECT_EQ(h.s.ToolEdits[1], &h.tools.rows()[0]);
}

// An exact 31.5 would go to the even neighbour 32, so 0.0315 giving 31 depends on the product
// being formed in extended precision. A C with no number after it counts as 0 and still makes a
// row, and an exponent is accepted: 1E-2 inch is 10 mil.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolDefinition,
    ::testing::Values(DefinitionCase{"T01C0.0236", 24, "T01"},
                      DefinitionCase{"T01C0.0315", 31, "T01"},  // 31.4999... in extended precision
                      DefinitionCase{"T01C0.0125", 12, "T01"},  // 12.5: the even neighbour
                      DefinitionCase{"T01C0.02756", 28, "T01"}, DefinitionCase{"T1C0.0236", 24, "T1"},
                      DefinitionCase{"T01C0.0236F200", 24, "T01"},  // what follows the number is passed over
                      DefinitionCase{"T01C1E-2", 10, "T01"}, DefinitionCase{"T01C", 0, "T01"}),
    ::korvelin::test::PrintedCaseName());

TEST(ToolColors, CycleThroughEightColoursAndLeaveToolZeroBlack)
{
    DrillHarness h;
    // Called directly, without a load: the colours depend on the tool number alone and not on a
    // file.
    h.reader.fillToolColors();
    const Color expected[8] = {0x000000C8, 0x00808000, 0x00008080, 0x00A35553,
                               0x00853B84, 0x002B9CDD, 0x00DD2BAD, 0x00B95C29};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(h.s.ToolColors[std::size_t(n)], expected[n - 1]) << n;
    EXPECT_EQ(h.s.ToolColors[9], expected[0]);
    EXPECT_EQ(h.s.ToolColors[17], expected[0]);
    // Tool n takes entry (n - 1) modulo 8: tools 9 and 17 come back to entry 0, and 254 modulo 8
    // is 6 for tool 255.
    EXPECT_EQ(h.s.ToolColors[255], expected[6]);
    EXPECT_EQ(h.s.ToolColors[0], Black);
    // The low byte of a colour is its red part. The largest in the cycle is DD, 221, which stays
    // below the limit of 250; a new colour has to stay below it as well.
    for (int n = 0; n <= 255; ++n)
        EXPECT_LT(redOf(h.s.ToolColors[std::size_t(n)]), 250) << "every tool colour is mask, tool " << n;
}

}  // namespace
}  // namespace korvelin::test
