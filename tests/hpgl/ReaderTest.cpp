// The command reader, the PA parameters and the extents pass.
#include "CaseNames.h"
#include "hpgl/EngineHarness.h"
#include "platform/Errors.h"

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

struct ParameterCase {
    const char* text;
    double scaleDivisor;
    int x;
    int y;
};

// GoogleTest finds this overload through the namespace of ParameterCase, so the two must stay
// together. The case with "3,5;" and 2.0 prints as "3,5;" / 2, in quotes, which tells apart cases
// that have no name of their own.
void PrintTo(const ParameterCase& c, std::ostream* out)
{
    *out << '"' << c.text << "\" / " << c.scaleDivisor;
}

class ParametryTest : public ::testing::TestWithParam<ParameterCase> {};

// Parametry works on CommandBuffer and ScaleDivisor alone, so no source is opened. The buffer
// holds what follows the mnemonic, which is why the texts start with the number and not with PA.
TEST_P(ParametryTest, ConvertsTheFirstCoordinatePair)
{
    const ParameterCase& c = GetParam();
    EngineHarness h;
    h.s.CommandBuffer = c.text;
    h.s.ScaleDivisor = c.scaleDivisor;
    h.engine.Parametry();
    EXPECT_EQ(h.s.TargetX, c.x);
    EXPECT_EQ(h.s.TargetY, c.y);
}

// Missing numbers count as 0, the closing semicolon is optional, a space before a number is
// skipped, and points after the first pair are ignored.
INSTANTIATE_TEST_SUITE_P(Examples, ParametryTest,
                         ::testing::Values(ParameterCase{"1234,5678;", 1.0, 1234, 5678},
                                           ParameterCase{"-20, 35;", 1.0, -20, 35},
                                           ParameterCase{"10,20,30,40;", 1.0, 10, 20}, ParameterCase{";", 1.0, 0, 0},
                                           ParameterCase{"", 1.0, 0, 0}, ParameterCase{"0,20;", 1.0, 0, 20},
                                           ParameterCase{"10,20", 1.0, 10, 20},
                                           // 1.5 and 2.5 both round to the even 2
                                           ParameterCase{"3,5;", 2.0, 2, 2}, ParameterCase{"+7, -8;", 1.0, 7, -8}),
                         ::korvelin::test::PrintedCaseName());

// Reading X removes "1234," from the buffer, while reading Y only copies its digits to NumberText.
// Code that looks at the buffer afterwards still finds Y there.
TEST(Parametry, LeavesTheYNumberInTheBuffer)
{
    EngineHarness h;
    h.s.CommandBuffer = "1234,5678;";
    h.s.ScaleDivisor = 1.0;
    h.engine.Parametry();
    EXPECT_EQ(h.s.CommandBuffer, "5678;");
    EXPECT_EQ(h.s.NumberText, "5678");
    EXPECT_EQ(h.s.ValCode, 5);
}

TEST(Parametry, NumbersWithHundredsOfDigitsStopAtThirtyTwoBits)
{
    EngineHarness h;
    h.s.CommandBuffer = std::string(300, '9');  // longer than a command can be; still no overflow
    h.s.ScaleDivisor = 1.0;
    h.engine.Parametry();
    // Nine nines still fit in 32 bits and a tenth would not. The number keeps the digits read up
    // to that point and is not raised to the largest int.
    EXPECT_EQ(h.s.TargetX, 999999999);
}

struct ExtentCase {
    // The lambda at the end of the suite makes this the test's name, so it must be unique and hold
    // only letters, digits or underscores.
    const char* name;
    std::string file;
    int width;
    int height;
};

class ExtentsTest : public ::testing::TestWithParam<ExtentCase> {};

// Each extent is the largest coordinate plus 100, with the maximum starting at 0. For "PA
// -50,20;PA 30,-5;" the largest X is 30 and the largest Y is 20, which gives 130 by 120; a plot
// without PA gives 100 by 100.
TEST_P(ExtentsTest, SizesTheRaster)
{
    const ExtentCase& c = GetParam();
    EngineHarness h;
    h.openSource(c.file);
    h.engine.XYmax();
    EXPECT_EQ(h.s.ExtentX, c.width);
    EXPECT_EQ(h.s.ExtentY, c.height);
    EXPECT_EQ(h.s.WorkBitmap.width(), c.width);
    EXPECT_EQ(h.s.WorkBitmap.height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtentsTest,
                         ::testing::Values(ExtentCase{"NoPa", "IN;SP1;PU;", 100, 100},
                                           ExtentCase{"NegativeCoordinates", "PA -50,20;PA 30,-5;", 130, 120},
                                           ExtentCase{"LowerCaseIsNotPa", "pa 10,20;PA 1,1;", 101, 101},
                                           ExtentCase{"SpaceBeforeMnemonic", "   PA 7,8;", 107, 108},
                                           ExtentCase{"NoFinalLineBreak", "IN;PA 10,20", 110, 120},
                                           ExtentCase{"UnknownCommandsAreMeasuredPast", "PA 1,1;XX;PA 900,500;", 1000,
                                                      600},
                                           ExtentCase{"PenUpMovesCount", "PU;PA 40,60;", 140, 160}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Extents, TwentyOneCharacterCommandIsRefusedAsTooLargeARaster)
{
    EngineHarness h;
    h.openSource("PA 12345678,12345678;");
    // A small size set beforehand makes it visible that the refusal comes before the raster is
    // resized.
    h.s.WorkBitmap.setSize(3, 3);
    try {
        h.engine.XYmax();
        FAIL() << "expected RasterTooLarge";
    } catch (const RasterTooLarge& e) {
        // Both sides are the coordinate plus the margin: 12345678 + 100 = 12345778.
        EXPECT_STREQ(e.what(), "Raster too large: 12345778 \u00d7 12345778 pixels");
    }
    // The command has 21 characters, so the cut takes only the semicolon and both numbers arrive
    // whole.
    EXPECT_EQ(h.s.TargetX, 12345678);  // the command is cut after its 20th character
    EXPECT_EQ(h.s.TargetY, 12345678);
    EXPECT_EQ(h.s.WorkBitmap.width(), 3);  // the raster keeps its previous size
}

TEST(Extents, CoordinatesAtTheLimitDoNotOverflow)
{
    EngineHarness h;
    // After the cut at 20 characters the command reads "PA 2147483647,214748", so it is X that
    // carries the largest 32-bit value. Adding the margin of 100 to it no longer fits in 32 bits,
    // and the pass must still end in RasterTooLarge and not in a wrapped, small size.
    h.openSource("PA 2147483647,2147483647;");
    EXPECT_THROW(h.engine.XYmax(), RasterTooLarge);
}

TEST(Extents, EmptyFileFailsWithReadBeyondEnd)
{
    EngineHarness h;
    h.openSource("");
    // As above, a known size shows that the failed pass leaves the raster alone.
    h.s.WorkBitmap.setSize(5, 5);
    try {
        h.engine.XYmax();
        FAIL() << "expected IoError";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "Read beyond end of file");
        EXPECT_EQ(e.code(), 100);
    }
    EXPECT_EQ(h.s.WorkBitmap.width(), 5);
}

// The commands the reader hands over, in order.
std::vector<std::string> commandsOf(const std::string& bytes)
{
    EngineHarness h;
    h.openSource(bytes);
    std::vector<std::string> seen;
    // Collect through the interpreter in drawing mode: every known command is read, the first
    // unknown one ends the pass.
    h.img.Image1.setAutoSize(true);
    h.img.Image1.assign(Bitmap(10, 10));
    // The target has to be set before Kresleni runs, since it is what puts the pass in drawing
    // mode.
    h.s.DrawTarget = &h.img.Image1;
    h.engine.Kresleni();
    // Element 0 is the text of the last command read and element 1 its mnemonic. Both are taken
    // from the state that Kresleni leaves behind.
    return {h.s.CommandText, h.s.Mnemonic};
}

struct LastCommandCase {
    const char* name;
    std::string file;
    std::string text;
    std::string mnemonic;
};

class LastCommandTest : public ::testing::TestWithParam<LastCommandCase> {};

TEST_P(LastCommandTest, IsStoredAsTheReaderSawIt)
{
    const auto& c = GetParam();
    const auto seen = commandsOf(c.file);
    EXPECT_EQ(seen[0], c.text);
    EXPECT_EQ(seen[1], c.mnemonic);
}

// The mnemonic is the first two characters as stored, so "P U;" gives "P " and a lone ";" gives
// ";". A line break after the last semicolon starts one more command; its control characters are
// dropped, so it ends up empty and replaces the PA before it. In the 20-character case the cut
// removes only the semicolon.
INSTANTIATE_TEST_SUITE_P(Cases, LastCommandTest,
                         ::testing::Values(LastCommandCase{"SpacesBeforeAreDropped", "   PU;", "PU;", "PU"},
                                           LastCommandCase{"SpaceInsideStays", "P U;", "P U;", "P "},
                                           LastCommandCase{"ControlCharactersIgnored", "P\tU\r\n;", "PU;", "PU"},
                                           LastCommandCase{"LastByteIsRead", "PA 10,20", "PA 10,20", "PA"},
                                           LastCommandCase{"FinalSemicolonKept", "PA 10,20;", "PA 10,20;", "PA"},
                                           LastCommandCase{"FinalCrLfGivesEmptyCommand", "PA 10,20;\r\n", "", ""},
                                           LastCommandCase{"FinalLfGivesEmptyCommand", "PA 10,20;\n", "", ""},
                                           LastCommandCase{"OnlySemicolon", ";", ";", ";"},
                                           LastCommandCase{"TwentyCharactersKept", "PA 12345678,12345678;",
                                                           "PA 12345678,12345678", "PA"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::test
