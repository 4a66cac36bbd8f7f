// Files the Gerber reader refuses: the message the user reads and the line it names. Hostile
// sizes end in a clear error instead of unbounded time or memory.
#include "CaseNames.h"
#include "gerber/GerberFixture.h"

namespace korvelin::test {
namespace {

using korvelin::test::PrintTo;

// One refused input with its expected error. The text and the line are stored separately because
// GerberError carries both, and the test compares each of them.
struct ErrorCase {
    const char* name;
    std::string file;
    int line;
    std::string message;  // the whole text, line included
};

class GerberRefused : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(GerberRefused, SaysWhatAndWhere)
{
    const ErrorCase& c = GetParam();
    try {
        // The text is passed in memory, so "bad.gbr" need not exist on disk; the expected messages
        // do not contain it.
        gerber::readGerber("bad.gbr", c.file);
        // FAIL returns from the test and throws nothing, so the catch below cannot swallow it. An
        // exception of another type escapes and fails the test as well.
        FAIL() << "accepted";
    } catch (const gerber::GerberError& e) {
        EXPECT_EQ(e.what(), c.message);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.subject().kind, ErrorSubject::Kind::None) << "the caller names the file";
    }
}

// A region of n points: a comb of n - 1 teeth one unit high, closed along its top.
std::string hugeRegion(int points)
{
    std::string body = "G36*\nX0Y5000D02*\n";
    // The longest line here, such as X100001Y5000D01* with its newline, has 17 characters, so 20
    // per point avoids regrowth.
    body.reserve(body.size() + 20 * static_cast<std::size_t>(points));
    // Y alternates between 1 and 0 to make the teeth. The last point goes up to 5000, the height
    // of the start, so the closing edge runs back above the teeth.
    for (int i = 1; i <= points; ++i)
        body += "X" + std::to_string(i) + "Y" + (i < points ? std::to_string(i % 2) : "5000") + "D01*\n";
    return gerberFile(body + "G37*\n");
}

const ErrorCase errorCases[] = {
    {"UndefinedAperture", gerberFile("%ADD10C,1*%\nD17*\nX0Y0D03*\n"), 5,
     "line 5: Aperture D17 is used but never defined"},
    {"RegionNeverClosed", std::string(MetricHeader) + "%ADD10C,1*%\nG36*\nX0Y0D02*\nX1000D01*\nY1000D01*\n", 7,
     "line 7: Region started on line 4 is never closed"},
    {"RegionOpenAtEndOfProgram", gerberFile("G36*\nX0Y0D02*\nX1000D01*\n"), 6,
     "line 6: Region started on line 3 is never closed"},
    {"BadMacroExpression", gerberFile("%AMBAD*\n0 fine*\n1,1,$1+/2,0,0*%\n%ADD10BAD,1*%\n"), 5,
     "line 5: Macro BAD: bad expression \"$1+/2\""},
    {"UnbalancedParenthesis", gerberFile("%AMP*\n$2=($1x2*%\n"), 4, "line 4: Macro P: bad expression \"($1x2\""},
    {"MacroDividesByZero", gerberFile("%AMZ*\n1,1,1/$1,0,0*%\n%ADD10Z,0*%\n"), 4,
     "line 4: Macro Z: a value is not a number (division by zero?)"},
    {"MacroPrimitiveShort", gerberFile("%AMS*\n21,1,1,1*%\n%ADD10S*%\n"), 4,
     "line 4: Macro S: primitive 21 needs 5 values, has 3"},
    {"MacroVariableOutOfRange", gerberFile("%AMV*\n$10000=1*%\n"), 4, "line 4: Macro V: bad variable \"$10000\""},
    {"UndefinedMacro", gerberFile("%ADD10NOPE,1*%\n"), 3,
     "line 3: Aperture D10 uses the macro \"NOPE\", which is not defined"},
    {"CoordinatesBeforeFormat", "%MOMM*%\n%ADD10C,1*%\nD10*\nX0Y0D03*\nM02*\n", 4,
     "line 4: Coordinates come before the format statement (%FS)"},
    {"TruncatedCommand", std::string(MetricHeader) + "%ADD10C,1*%\nD10*\nX0Y0D0", 5,
     "line 5: The file ends inside a command (its closing * is missing)"},
    {"TruncatedExtendedCommand", std::string(MetricHeader) + "%ADD10C,1*%\n%ADD11C,", 4,
     "line 4: The file ends inside this %...% command (its closing % is missing)"},
    {"ApertureBlockNeverClosed", gerberFile("%ADD10C,1*%\n%ABD20*%\nD10*\nX0Y0D03*\n"), 7,
     "line 7: Aperture block started on line 4 is never closed"},
    {"TooManyDigits", gerberFile("%ADD10C,1*%\nD10*\nX1234567890123456789Y0D03*\n"), 5,
     "line 5: The coordinate \"1234567890123456789\" cannot be read"},
    {"StandardApertureBadValue", gerberFile("%ADD10C,1.2.3*%\n"), 3, "line 3: Aperture D10: \"1.2.3\" is not a number"},
    {"AbsurdAperture", gerberFile("%ADD10C,1e300*%\n"), 3, "line 3: Aperture D10: the C aperture has an absurd size"},
    {"TooManyRepeats", gerberFile("%SRX1000Y1000I1J1*%\n"), 3,
     "line 3: Step and repeat X1000Y1000I1J1 asks for a bad number of copies (1 to 100000 in all)"},
    // 100000 copies of a 100 mm disc would be some 30 million points.
    {"RepeatsBeyondThePointBudget", gerberFile("%ADD10C,100*%\n%SRX1000Y100I1J1*%\nD10*\nX0Y0D03*\n%SR*%\n"), 7,
     "line 7: The layer needs more than 10000000 polygon points; it is too complex to read"},
};

INSTANTIATE_TEST_SUITE_P(Files, GerberRefused, ::testing::ValuesIn(errorCases), CaseName());

// Built when run, not with the table: some 2 MB of text.
TEST(GerberRefusedHuge, RegionOfMorePointsThanTheLimit)
{
    try {
        // One point past the limit of 100000, the smallest region that must be refused.
        gerber::readGerber("huge.gbr", hugeRegion(100'001));
        FAIL() << "accepted";
    } catch (const gerber::GerberError& e) {
        // Two header lines, G36, the start move and 100001 points: 2 + 2 + 100001 = 100005, the
        // line of the last point.
        EXPECT_STREQ(e.what(), "line 100005: Region started on line 3 has more than 100000 points");
        EXPECT_EQ(e.line(), 100'005);
    }
}

}  // namespace
}  // namespace korvelin::test
