// How the drill reader reads the lines of a drill file: tool selections and definitions, ignored
// lines, coordinates, long and unterminated lines, own diameters and redraws.
#include "CaseNames.h"
#include "DrillHarness.h"

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// Tools 1 (24 mil, dark red), 2 (40 mil, teal) and 0 (40 mil, black).
const std::string Header = "%\nM48\nM72\nT01C0.0236\nT02C0.0400\nT0C0.0400\n%\n";

// The centre pixel of a hole at X50000Y25000 in a 913 x 506 layer.
constexpr int CentreX = 508;
// Rows count downwards while Y grows upwards, so a larger Y gives a smaller row: Y25000 lies on
// row 251, Y40000 on row 99.
constexpr int CentreY = 251;

// A line and the tool in force after it. The radius is in drill units, not pixels: 1181 belongs to
// 24 mil and 1969 to 40 mil.
struct SelectionCase {
    const char* line;
    Color color;
    int radius;
};

std::ostream& operator<<(std::ostream& out, const SelectionCase& c)
{
    // The quotes keep the empty line and the leading or trailing spaces visible in the output.
    return out << '"' << c.line << '"';
}

// After T02 is selected, `line` comes before the hole.
class SelectionLine : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionLine, SelectsTheToolItNames)
{
    const SelectionCase& c = GetParam();
    DrillHarness h;
    h.withSource(913, 506);
    // T02 comes first so that an ignored line leaves a known state, teal and 1969, while an
    // accepted one changes at least the colour.
    h.load(Header + "T02\n" + c.line + "\nX50000Y25000\n");
    // Exactly one hole also proves that a line such as x60000Y25000 drew nothing of its own.
    EXPECT_EQ(h.reader.holesDrawn(), 1);
    EXPECT_EQ(h.s.HoleRadius, c.radius);
    EXPECT_EQ(h.layer().pixel(CentreX, CentreY), c.color);
    // The three rows come from the header; the line under test must not add another.
    EXPECT_EQ(h.tools.size(), 3u);
}

// Tool 0 has the same 40 mil as T02, so in the T256 case only the colour black shows that the
// selection took effect.
INSTANTIATE_TEST_SUITE_P(Selects, SelectionLine,
                         ::testing::Values(SelectionCase{"T1", DarkRed, 1181}, SelectionCase{"T01", DarkRed, 1181},
                                           SelectionCase{"T0001", DarkRed, 1181},
                                           SelectionCase{"T257", DarkRed, 1181},    // modulo 256
                                           SelectionCase{"   T1", DarkRed, 1181},   // leading spaces dropped
                                           SelectionCase{"\tT1\r", DarkRed, 1181},  // control characters dropped
                                           SelectionCase{"T256", Black, 1969}),
                         ::korvelin::test::PrintedCaseName());  // tool 0

// Letters count only in upper case, and a coordinate line has to begin with X. Leading spaces are
// dropped but a trailing one is not, so "T1 " selects nothing, and neither does a number followed
// by F.
INSTANTIATE_TEST_SUITE_P(Ignored, SelectionLine,
                         ::testing::Values(SelectionCase{"T1 ", Teal, 1969},  // a space after the number
                                           SelectionCase{"t01", Teal, 1969}, SelectionCase{"x60000Y25000", Teal, 1969},
                                           SelectionCase{"Y25000", Teal, 1969}, SelectionCase{"", Teal, 1969},
                                           SelectionCase{"%", Teal, 1969}, SelectionCase{"M48", Teal, 1969},
                                           SelectionCase{"M72", Teal, 1969}, SelectionCase{"M30", Teal, 1969},
                                           SelectionCase{"T01F200S55", Teal, 1969}),
                         ::korvelin::test::PrintedCaseName());

TEST(ExcellonReader, SelectingAToolWithoutDiameterStopsThePassAndKeepsWhatWasMade)
{
    DrillHarness h;
    h.withSource(913, 506);
    try {
        // T261 is tool 5, since 261 - 256 = 5, and the file defines only tool 1. The message names
        // the reduced number, padded to two digits.
        h.load("T01C0.0236\nT01\nX50000Y25000\nT261\nX60000Y25000\n");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Tool T05 has no diameter");
    }
    EXPECT_EQ(h.tools.size(), 1u);
    EXPECT_EQ(h.layer().pixel(CentreX, CentreY), DarkRed);
    // Column 610 is the centre of the hole at X60000, which follows the failing selection and so
    // is not drawn.
    EXPECT_EQ(h.layer().pixel(610, CentreY), White);
    // The flag is set only by a load that succeeds, so redraw() stays barred although part of the
    // layer was drawn.
    EXPECT_FALSE(h.s.DrillLoaded);
}

TEST(ExcellonReader, ToolZeroHasNoDiameterUnlessDefined)
{
    DrillHarness h;
    try {
        // 256 modulo 256 is 0. Tool 0 has a colour from the start, but it needs a definition like
        // any other tool before it can be selected.
        h.load("T01C0.0236\nT256\nX50000Y25000\n");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Tool T00 has no diameter");
    }
}

TEST(ExcellonReader, DefinitionInTheBodyAddsARowOnALoadOnly)
{
    // The table must come out the same whether the layer takes the size of the source or is sized
    // from the coordinates; a definition counted twice would give more than two rows.
    for (bool sourceLoaded : {false, true}) {
        DrillHarness h;
        if (sourceLoaded)
            h.withSource(913, 506);
        h.load("T01C0.0236\nT01\nX50000Y25000\nT03C0.0500\nX60000Y25000\n");
        ASSERT_EQ(h.tools.size(), 2u) << sourceLoaded;
        EXPECT_EQ(h.tools.rows()[1].label, "T03");
        EXPECT_EQ(h.tools.rows()[1].editText, "50");
        // The definition changes neither the radius nor the colour of the holes after it.
        EXPECT_EQ(h.s.HoleRadius, 1181);
        const Box second = boundsOf(h.layer(), DarkRed, {580, 0, 660, 600});
        // 24 pixels wide, the size of T01: the hole still belongs to the selected tool and not to
        // T03 with its 50 mil.
        EXPECT_EQ(second.right - second.left + 1, 24);
        h.redraw();
        EXPECT_EQ(h.tools.size(), 2u) << "a redraw reads no definitions";
    }
}

TEST(ExcellonReader, NegativeXKeepsItsSignAndTheHoleIsClipped)
{
    DrillHarness h;
    h.withSource(913, 506);
    // A square fills its box to the corners, so the part left after clipping is a full rectangle
    // whose pixels can be counted exactly.
    h.settings.Shape = HoleShape::Square;
    h.load("T01C0.0236\nT01\nX-1000Y2000\n");
    EXPECT_EQ(h.s.TargetX, -1000);
    EXPECT_EQ(h.s.TargetY, 2000);
    // The box spans the columns -22..1 and rows 473..496: only its two right columns show.
    EXPECT_EQ(boundsOf(h.layer(), DarkRed), (Box{0, 473, 1, 496}));
    EXPECT_EQ(countNonWhite(h.layer()), 2 * 24);
}

TEST(ExcellonReader, HoleAtTheOriginOfASizedLayer)
{
    DrillHarness h;
    h.load("T01C0.0236\nT01\nX0Y40000\n");
    // The hole lies on column 0, so the width is just the margin of 100.
    EXPECT_EQ(h.layer().width(), 100);
    EXPECT_EQ(h.layer().height(), 506);
    // Centre on column 0 and row 99, the left half clipped.
    EXPECT_EQ(h.layer().pixel(0, 99), DarkRed);
    EXPECT_EQ(boundsOf(h.layer(), DarkRed), (Box{0, 87, 11, 110}));
}

TEST(ExcellonReader, LineKeepsItsFirstTwentyCharacters)
{
    DrillHarness h;
    h.withSource(913, 506);
    // The coordinate line has 22 characters. The cut takes its last two zeros, so Y reads 250
    // instead of 25000, while X is complete.
    h.load("T01C0.0236\nT01\nX0000000050000Y0025000\n");
    EXPECT_EQ(h.s.CommandText, "X0000000050000Y00250");
    EXPECT_EQ(h.s.TargetX, 50000);
    EXPECT_EQ(h.s.TargetY, 250);
}

// Every byte of the file is read: a last line without a line end counts whole.
struct EndingCase {
    const char* name;
    const char* tail;
};

// Each tail holds the same coordinate, so the cases differ only in how the file ends.
class LastLine : public ::testing::TestWithParam<EndingCase> {};

TEST_P(LastLine, CountsWhole)
{
    DrillHarness h;
    h.withSource(913, 506);
    h.load(std::string("T01C0.0236\nT01\n") + GetParam().tail);
    // Losing the last byte would show in the NoLineEnd case as a Y of 2500.
    EXPECT_EQ(h.s.TargetX, 50000);
    EXPECT_EQ(h.s.TargetY, 25000);
    EXPECT_EQ(boundsOf(h.layer(), DarkRed), (Box{496, 239, 519, 262}));
}

INSTANTIATE_TEST_SUITE_P(Cases, LastLine,
                         ::testing::Values(EndingCase{"NoLineEnd", "X50000Y25000"},
                                           EndingCase{"CarriageReturnOnly", "X50000Y25000\r"},
                                           EndingCase{"LineFeed", "X50000Y25000\n"},
                                           EndingCase{"CrLf", "X50000Y25000\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExcellonReader, FileOfOneByteIsALine)
{
    DrillHarness h;
    h.load("%");
    EXPECT_TRUE(h.s.DrillLoaded);
    // Without coordinates both sides of the layer are the margin alone.
    EXPECT_EQ(h.layer().width(), 100);
    EXPECT_EQ(h.layer().height(), 100);
}

TEST(ExcellonReader, EmptyFileCannotBeRead)
{
    DrillHarness h;
    try {
        h.load("");
        FAIL() << "no error";
    } catch (const IoError& e) {
        // One byte is the smallest file that loads. With none, the read itself fails, and the I/O
        // error reaches the caller unchanged.
        EXPECT_EQ(e.code(), IoError::ReadBeyondEnd);
        EXPECT_STREQ(e.what(), "Read beyond end of file");
    }
    EXPECT_FALSE(h.s.DrillLoaded);
}

TEST(ExcellonReader, CoordinateWithoutYKeepsThePreviousY)
{
    DrillHarness h;
    h.withSource(913, 506);
    h.load("T01C0.0236\nT01\nX50000Y25000\nX60000\n");
    EXPECT_EQ(h.s.TargetX, 60000);
    EXPECT_EQ(h.s.TargetY, 25000);
    EXPECT_EQ(boundsOf(h.layer(), DarkRed, {580, 0, 660, 600}), (Box{598, 239, 621, 262}));
}

TEST(ExcellonReader, FirstCoordinateWithoutYHasYZero)
{
    DrillHarness h;
    // The second coordinate gives the layer its height. The first hole is then centred on row 506,
    // just outside the layer, and only its upper half shows.
    h.load("T01C0.0236\nT01\nX50000\nX80000Y40000\n");
    EXPECT_EQ(h.s.ExtentY, 506);
    EXPECT_EQ(h.layer().pixel(CentreX, 505), DarkRed);  // Y 0 is the row below the last
}

// Hole sizes: tool holes shrink with the scale, holes of the own diameter do not.
struct SizeCase {
    const char* scale;
    bool ownDiameter;
    int width;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.scale << (c.ownDiameter ? "% own diameter" : "% tool diameter");
}

class HoleSize : public ::testing::TestWithParam<SizeCase> {};

// 0.0186 inch rounds to 19 mil and the tolerance of 5 makes 24, which a scale of 50 halves to 12.
// The own diameter stays at 32, the value Edit4 holds by default: neither the scale nor the
// tolerance changes it.
TEST_P(HoleSize, FollowsTheScaleOnlyForToolDiameters)
{
    const SizeCase& c = GetParam();
    DrillHarness h;
    h.settings.Edit1 = c.scale;
    h.settings.RadioButton2 = c.ownDiameter;
    h.settings.Edit3 = "5";  // the tolerance does not apply to the own diameter
    h.settings.Shape = HoleShape::Square;
    h.load("T01C0.0186\nT01\nX50000Y25000\n");
    const Box hole = boundsOf(h.layer(), DarkRed);
    EXPECT_EQ(hole.right - hole.left + 1, c.width) << hole;
    EXPECT_EQ(hole.bottom - hole.top + 1, c.width) << hole;
}

INSTANTIATE_TEST_SUITE_P(Cases, HoleSize,
                         ::testing::Values(SizeCase{"100", false, 24}, SizeCase{"50", false, 12},
                                           SizeCase{"100", true, 32}, SizeCase{"50", true, 32}),
                         ::korvelin::test::PrintedCaseName());

TEST(ExcellonReader, RedrawUsesTheEditedDiameterOfOneTool)
{
    DrillHarness h;
    h.load(workedExample());
    const Box tealBefore = boundsOf(h.layer(), Teal);
    h.tools.rows()[0].editText = "40";
    h.redraw();
    EXPECT_EQ(h.tools.size(), 2u);
    EXPECT_EQ(h.tools.rows()[0].editText, "40");
    // The hole grows from 24 to 40 pixels around the same centre: 508 - 20 = 488 to 508 + 19 =
    // 527.
    EXPECT_EQ(boundsOf(h.layer(), DarkRed, {450, 200, 560, 300}), (Box{488, 231, 527, 270}));
    EXPECT_EQ(boundsOf(h.layer(), Teal), tealBefore);
}

TEST(ExcellonReader, ChangedShapeShowsAtTheNextRedraw)
{
    DrillHarness h;
    h.load(workedExample());
    // The reader refers to these settings and holds no copy, so a change made between runs is seen
    // by the next run.
    h.settings.Shape = HoleShape::Square;
    h.redraw();
    for (int x : {496, 519, 598, 621})
        for (int y : {239, 262})
            EXPECT_EQ(h.layer().pixel(x, y), DarkRed) << "square corner " << x << "," << y;
    EXPECT_EQ(h.layer().pixel(793, 79), Teal);
}

TEST(ExcellonReader, FewerToolsAfterMoreLeaveTheEarlierRows)
{
    DrillHarness h;
    h.load("T01C0.0100\nT02C0.0200\nT03C0.0300\nT04C0.0400\nT05C0.0500\n");
    h.load("T01C0.0110\nT02C0.0210\nT03C0.0310\nT05\nX50000Y25000\n");
    // A load appends: five rows from the first file and three from the second. Row numbers start
    // again at 1, so the sixth entry has row 1.
    ASSERT_EQ(h.tools.size(), 8u);
    const auto& rows = h.tools.rows();
    EXPECT_EQ(rows[3].row, 4);
    EXPECT_EQ(rows[3].label, "T04");
    EXPECT_EQ(rows[4].row, 5);
    EXPECT_EQ(rows[5].row, 1);
    EXPECT_EQ(rows[5].editText, "11");
    // ToolEdits points to the row of the latest definition of a tool. Tool 1 moves to the new row,
    // while tool 4, absent from the second file, keeps its old one. These pointers need rows that
    // do not move when the table grows.
    EXPECT_EQ(h.s.ToolEdits[1], &rows[5]);
    EXPECT_EQ(h.s.ToolEdits[4], &rows[3]);
    // T05 is selected but defined only by the first file: its row there gives the diameter.
    EXPECT_EQ(h.s.ToolEdits[5], &rows[4]);
    EXPECT_EQ(h.s.HoleRadius, 2461);  // 50 mil
    // The only hole sets the size of the layer, so its column is the width less the margin of 100.
    EXPECT_EQ(h.layer().pixel(h.s.ExtentX - 100, 99), toolColor(5));
}

}  // namespace
}  // namespace korvelin::test
