// Arc mode: the parameters of AA and the malformed ones, the chords (their number, ends and
// direction), the rings they plot, the extents, the output with and without a mask, VS, and the
// behaviour with arc mode off.
#include "hpgl/ArcTestSupport.h"

#include <cmath>
#include <optional>
#include <random>
#include <regex>

namespace korvelin::test {
namespace {

// Ends each line with CRLF, the last one too. A final "" therefore stands for a blank line:
// {"PU;", ""} gives "PU;\r\n\r\n", the text expected when the source ends in a line break of its
// own.
std::string crlfLines(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// Undoes crlfLines: blank lines come back as empty strings, and text after the last CRLF is
// dropped because it is not a finished line. "PU;\r\n\r\n" gives {"PU;", ""}.
std::vector<std::string> splitLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find("\r\n", start);
        if (end == std::string::npos)
            break;
        lines.push_back(out.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

double distance(reference::Pos p, reference::Pos centre)
{
    return std::hypot(double(p.x - centre.x), double(p.y - centre.y));
}

// Computes the expected chord ends with the same readArc and chordEnds that the engine's arc
// support provides, so a test of the geometry itself also needs values worked out apart from them.
// The centre is rounded half to even before the chords are cut.
std::vector<Point> endsOf(const std::string& command, Point start)
{
    const std::optional<ArcParameters> arc = readArc(command);
    // A malformed command is recorded as a failure and gives no ends. ASSERT_TRUE cannot stand
    // here, since it returns no value from a function that must return one.
    EXPECT_TRUE(arc.has_value()) << command;
    std::vector<Point> ends;
    if (arc)
        chordEnds(start, {roundHalfEven(arc->centreX), roundHalfEven(arc->centreY)}, arc->sweep, arc->chord, ends);
    return ends;
}

// A harness whose passes run in arc mode.
struct ArcHarness : EngineHarness {
    // Setting the mode once is enough, because sourcePass copies s.ArcMode into each pass that
    // load and save make.
    ArcHarness() { s.ArcMode = true; }
};

// --- Reading the parameters -------------------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string text;
    std::optional<ArcParameters> expected;  // empty: malformed
};

// Test cases print as their names.
template <class Case>
void printName(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// googletest finds PrintTo by the type of its argument, so each case type has its own overload
// that forwards to the shared template. Without one, a failing case would be shown as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    printName(c, os);
}

// The default chord of 5 degrees is what readArc must supply when the command gives three numbers.
ArcParameters params(long double x, long double y, long double sweep, long double chord = 5)
{
    return {x, y, sweep, chord};
}

class ReadArcTest : public ::testing::TestWithParam<ReadCase> {};

// The presence of a result is compared first, with ASSERT, so neither optional is read while
// empty. The numbers are compared exactly, which works because fractions such as 10.5 and 0.5 have
// exact binary forms.
TEST_P(ReadArcTest, ReadsTheNumbersOrRefusesTheCommand)
{
    const ReadCase& c = GetParam();
    const std::optional<ArcParameters> arc = readArc(c.text);
    ASSERT_EQ(arc.has_value(), c.expected.has_value()) << c.text;
    if (!arc)
        return;
    EXPECT_EQ(arc->centreX, c.expected->centreX);
    EXPECT_EQ(arc->centreY, c.expected->centreY);
    EXPECT_EQ(arc->sweep, c.expected->sweep);
    EXPECT_EQ(arc->chord, c.expected->chord);
}

// The chord rules meet at their limits here: the sign is dropped (-10 reads as 10), a small chord
// is raised (0.1 to 0.5), but zero refuses the command instead of being raised, and 180 is the
// largest accepted. Blanks may separate numbers, while a comma with no number before or after it
// makes the command malformed.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadArcTest,
    ::testing::Values(
        ReadCase{"EagleCircle", "AA 1165,972,360;", params(1165, 972, 360)},
        ReadCase{"EagleHalfArcClockwise", "AA 245,420,-180.00;", params(245, 420, -180)},
        ReadCase{"ChordGiven", "AA 10,20,90,10;", params(10, 20, 90, 10)},
        ReadCase{"NoSpaceNoSemicolon", "AA10,20,90", params(10, 20, 90)},
        ReadCase{"SpacesAsSeparators", "AA 10 20 -45 15;", params(10, 20, -45, 15)},
        ReadCase{"SpacesAroundCommas", "AA 10 , 20 ,45 ;", params(10, 20, 45)},
        ReadCase{"RealsAndExponents", "AA 10.5,-2e1,1.5E2;", params(10.5L, -20, 150)},
        ReadCase{"NegativeChordIsItsMagnitude", "AA 0,0,90,-10;", params(0, 0, 90, 10)},
        ReadCase{"ChordBelowHalfADegreeIsClamped", "AA 0,0,90,0.1;", params(0, 0, 90, 0.5L)},
        ReadCase{"ChordOf180", "AA 0,0,90,180;", params(0, 0, 90, 180)}, ReadCase{"Empty", "AA;", std::nullopt},
        ReadCase{"MnemonicAlone", "AA", std::nullopt}, ReadCase{"CentreXOnly", "AA 10;", std::nullopt},
        ReadCase{"MissingAngle", "AA 10,20;", std::nullopt}, ReadCase{"AngleZero", "AA 10,20,0;", std::nullopt},
        ReadCase{"AngleMinusZero", "AA 10,20,-0.0;", std::nullopt},
        ReadCase{"ChordZero", "AA 10,20,90,0;", std::nullopt},
        ReadCase{"ChordOver180", "AA 10,20,90,180.01;", std::nullopt},
        ReadCase{"NegativeChordOver180", "AA 10,20,90,-181;", std::nullopt},
        ReadCase{"NotANumber", "AA 10,20,9x;", std::nullopt}, ReadCase{"EmptyField", "AA 10,,90;", std::nullopt},
        ReadCase{"LeadingComma", "AA ,10,20,90;", std::nullopt},
        ReadCase{"TrailingComma", "AA 10,20,90,;", std::nullopt},
        ReadCase{"FiveNumbers", "AA 10,20,90,5,1;", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The chords -------------------------------------------------------------------------------

struct CountCase {
    const char* name;
    std::string command;
    // The sweep divided by the chord angle, rounded up, once surplus whole turns are removed: 90 /
    // 20 = 4.5 gives 5 chords, the last turning only 10 degrees.
    std::size_t chords;
    double endAngle;  // where the last chord ends, in degrees from the start
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    printName(c, os);
}

class ChordCountTest : public ::testing::TestWithParam<CountCase> {};

// The arcs start at (100, 0) around (0, 0), so the radius is 100 and the expected last end follows
// from endAngle alone, without calling the code under test. For -138.68 degrees it is (-75, -66).
TEST_P(ChordCountTest, CutsTheArcIntoChordsOfTheGivenAngle)
{
    const CountCase& c = GetParam();
    const Point start{100, 0};
    const std::vector<Point> ends = endsOf(c.command, start);
    EXPECT_EQ(ends.size(), c.chords);
    // Rounding moves each coordinate by at most half a unit, so an end lies at most sqrt(0.5),
    // about 0.71, off the true circle. The 1e-9 absorbs floating-point error.
    for (const Point& end : ends)
        EXPECT_LE(std::abs(distance({end.x, end.y}, {0, 0}) - 100), std::sqrt(0.5) + 1e-9) << end.x << "," << end.y;
    const double radians = c.endAngle * std::acos(-1.0) / 180;
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back(),
              (Point{int(std::lround(100 * std::cos(radians))), int(std::lround(100 * std::sin(radians)))}));
}

// Surplus whole turns are dropped but one full turn is kept: 720 degrees becomes 360 and 72
// chords, while -900 becomes -540 and 108 chords. This bounds the number of chords whatever the
// sweep, as with 3.6e9 degrees. The clamped chord of 0.5 gives 360 / 0.5 = 720.
INSTANTIATE_TEST_SUITE_P(Arcs, ChordCountTest,
                         ::testing::Values(CountCase{"FullCircleByDefault", "AA 0,0,360;", 72, 360},
                                           CountCase{"FullCircleClockwise", "AA 0,0,-360;", 72, -360},
                                           CountCase{"FullCircleTenDegrees", "AA 0,0,360,10;", 36, 360},
                                           CountCase{"LastChordShorter", "AA 0,0,90,20;", 5, 90},
                                           CountCase{"EagleFraction", "AA 0,0,-138.68;", 28, -138.68},
                                           CountCase{"OneChord", "AA 0,0,5;", 1, 5},
                                           CountCase{"ShorterThanAChord", "AA 0,0,2;", 1, 2},
                                           CountCase{"ChordOf180", "AA 0,0,270,180;", 2, 270},
                                           CountCase{"TinyChordClamped", "AA 0,0,360,0.1;", 720, 360},
                                           CountCase{"TwoTurnsAreOne", "AA 0,0,720;", 72, 720},
                                           CountCase{"TwoAndAHalfTurnsAreOneAndAHalf", "AA 0,0,-900;", 108, -900},
                                           CountCase{"TenMillionTurnsAreOne", "AA 0,0,3.6e9;", 72, 3.6e9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each end is checked against its angle from the start, the first being (94, 34) at 20 degrees.
// Turning the previous rounded end instead would let the rounding errors add up from chord to
// chord.
TEST(Chords, EachEndIsRoundedFromTheTrueCircle)
{
    const std::vector<Point> ends = endsOf("AA 0,0,90,20;", {100, 0});
    const double angles[] = {20, 40, 60, 80, 90};
    ASSERT_EQ(ends.size(), std::size(angles));
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const double a = angles[k] * std::acos(-1.0) / 180;
        EXPECT_EQ(ends[k], (Point{int(std::lround(100 * std::cos(a))), int(std::lround(100 * std::sin(a)))})) << k;
    }
}

// The radius is zero, so every chord end falls on the centre whatever its angle.
TEST(Chords, APenOnTheCentreStaysThere)
{
    for (const Point& end : endsOf("AA 7,9,360;", {7, 9}))
        EXPECT_EQ(end, (Point{7, 9}));
}

// --- Plotting ---------------------------------------------------------------------------------

// Whether the white pixels around `inside` are closed in by the drawing: a fill from there over
// white pixels (4-connected) never reaches the raster's edge.
bool enclosed(const Bitmap& drawing, int x0, int row0)
{
    // One mark per pixel; char rather than bool, because the loop binds a char& to an element and
    // vector<bool> has no such elements.
    std::vector<char> seen(std::size_t(drawing.width()) * drawing.height(), 0);
    std::vector<std::pair<int, int>> todo{{x0, row0}};
    while (!todo.empty()) {
        // The pair is copied before pop_back destroys it; a reference into the vector would
        // dangle.
        const auto [x, row] = todo.back();
        todo.pop_back();
        // Stepping off the raster means the fill found a gap. This test must come before the mark
        // and the pixel are read, as the index is valid only inside the raster.
        if (x < 0 || row < 0 || x >= drawing.width() || row >= drawing.height())
            return false;
        char& mark = seen[std::size_t(row) * drawing.width() + x];
        // Drawn pixels stop the fill, and marked ones are not expanded again, which is what makes
        // the loop end.
        if (mark || drawing.pixel(x, row) != White)
            continue;
        mark = 1;
        // Only the four side neighbours are followed. A one-pixel stroke may join its pixels at
        // the corners, and a fill that also moved diagonally would slip through such a closed
        // ring.
        todo.insert(todo.end(), {{x + 1, row}, {x - 1, row}, {x, row + 1}, {x, row - 1}});
    }
    return true;
}

TEST(ArcPlotting, FullCircleOfRadius24IsAClosedRingOn72Chords)
{
    const std::string source = "IN;PA 100,50;PD;AA 76,50,360;PU;\r\n";
    ArcHarness h;
    h.load(source);
    EXPECT_FALSE(h.s.StoppedAt.has_value());
    EXPECT_EQ(h.s.PenX, 100);
    EXPECT_EQ(h.s.PenY, 50);
    const Bitmap& drawing = h.img.Image1.picture();
    const Positions ring = plottedPositions(drawing, h.img.Image1.height());
    EXPECT_GT(ring.size(), 140u);  // about 2 pi 24
    // A 5 degree chord dips only 24 * (1 - cos 2.5) = 0.02 inside the circle, so nearly all of the
    // tolerance is for rounding the ends and the pixels between them.
    for (const reference::Pos& p : ring)
        EXPECT_LE(std::abs(distance(p, {76, 50}) - 24), 1.0) << reference::toText(p);
    // Plotter y runs upwards and raster rows downwards, hence row = height - y - 1.
    EXPECT_TRUE(enclosed(drawing, 76, h.img.Image1.height() - 50 - 1));

    // Written as its chords: 72 PA lines, the last one back on the start.
    const std::vector<std::string> lines = splitLines(h.save());
    ASSERT_EQ(lines.size(), 2 + 72 + 2u);
    EXPECT_EQ(lines[0], "IN;");
    EXPECT_EQ(lines[1], "PA 100,50;PD;");
    const std::vector<Point> ends = endsOf("AA 76,50,360;", {100, 50});
    for (std::size_t k = 0; k < ends.size(); ++k)
        EXPECT_EQ(lines[2 + k], "PA " + std::to_string(ends[k].x) + "," + std::to_string(ends[k].y) + ";");
    EXPECT_EQ(lines[73], "PA 100,50;");
    EXPECT_EQ(lines[74], "PU;");
    EXPECT_EQ(lines[75], "");
}

struct HalfCase {
    const char* name;
    const char* sweep;
    int side;  // +1: the arc runs left of the line from the start through the centre
};

void PrintTo(const HalfCase& c, std::ostream* os)
{
    printName(c, os);
}

class HalfCircleTest : public ::testing::TestWithParam<HalfCase> {};

// The start lies (14, 20) from the centre, so half a turn either way ends at (76 - 14, 50 - 20) =
// (62, 30). The end cannot tell the two directions apart; only the side on which the pixels lie
// does.
TEST_P(HalfCircleTest, EndsDiametricallyOppositeOnItsSide)
{
    const HalfCase& c = GetParam();
    ArcHarness h;
    h.load(std::string("PA 90,70;PD;AA 76,50,") + c.sweep + ";PU;");
    EXPECT_EQ(h.s.PenX, 62);
    EXPECT_EQ(h.s.PenY, 30);
    const Positions drawn = plottedPositions(h.img.Image1.picture(), h.img.Image1.height());
    EXPECT_GT(drawn.size(), 60u);
    // Signed distance from the line through the start and the centre, positive to its left
    // seen from the centre towards the start.
    const double dx = 14, dy = 20, length = std::hypot(dx, dy);
    for (const reference::Pos& p : drawn) {
        // The cross product of (14, 20) and the pixel's offset from the centre, divided by the
        // length of the first, is the signed distance from the line. A quarter turn
        // counter-clockwise has offset (-20, 14) and gives 596 / 24.4 = 24.4, on the positive
        // side.
        const double left = (dx * double(p.y - 50) - dy * double(p.x - 76)) / length;
        // The pixels at both ends of the arc lie on the dividing line, so rounding may put some
        // slightly across it; one unit is allowed.
        EXPECT_GE(c.side * left, -1.0) << reference::toText(p);
    }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, HalfCircleTest,
                         ::testing::Values(HalfCase{"ClockwiseMinus180", "-180.00", -1},
                                           HalfCase{"CounterClockwise180", "180", +1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArcPlotting, PenUpArcTravelsWithoutDrawingAndIsHeldAsOneMove)
{
    ArcHarness h;
    h.load("PA 100,50;AA 76,50,90;PD;PU;\r\n");
    EXPECT_EQ(plottedPositions(h.img.Image1.picture(), h.img.Image1.height()), (Positions{{76, 74}}));
    // Pen-up moves are held until the pen changes, so neither the first PA nor the chord ends are
    // written, only the place where the pen comes down.
    EXPECT_EQ(h.save(), crlfLines({"PA 76,74;PD;", "PU;", ""}));
}

TEST(ArcPlotting, ArcTextLongerThanACommandIsReadWhole)
{
    // 26 characters: the reader keeps 20 ("AA 0000000076,50,90,"), the arc uses all of them.
    ArcHarness h;
    h.load("PA 100,50;PD;AA 0000000076,50,90,2.5;PU;");
    EXPECT_FALSE(h.s.StoppedAt.has_value());
    // A text cut after 20 characters would end in a comma, which readArc refuses, and the pen
    // would have stayed at (100, 50).
    EXPECT_EQ(h.s.PenX, 76);
    EXPECT_EQ(h.s.PenY, 74);
    const std::vector<std::string> lines = splitLines(h.save());
    // One line for the start, 36 for the chords and one for PU;. The source has no line break at
    // its end, so no blank line follows.
    ASSERT_EQ(lines.size(), 1 + 36 + 1u);  // 90 / 2.5 chords
    EXPECT_EQ(lines[36], "PA 76,74;");
}

// --- Malformed arcs ---------------------------------------------------------------------------

class MalformedArcTest : public ::testing::TestWithParam<std::string> {};

// The malformed arc is tried first between valid commands, where output and drawing must match
// those of the plot without it, then as the last command, where no later PA can hide a moved pen.
TEST_P(MalformedArcTest, IsPassedOverWithoutMovingThePen)
{
    const std::string& bad = GetParam();
    const std::string without = "IN;PA 30,30;PD;PA 40,30;PU;\r\n";
    const std::string with = "IN;PA 30,30;PD;" + bad + "PA 40,30;PU;\r\n";
    ArcHarness plain;
    plain.load(without);
    // Column 35 crosses the stroke from 30 to 40, so saving has to lift and lower the pen, and the
    // comparison covers the masked path as well.
    plain.maskColumns({35});
    ArcHarness h;
    h.load(with);
    h.maskColumns({35});
    EXPECT_FALSE(h.s.StoppedAt.has_value());
    EXPECT_TRUE(h.img.Image1.picture() == plain.img.Image1.picture());
    EXPECT_EQ(h.save(), plain.save());

    ArcHarness last;
    last.load("PA 30,30;PD;" + bad);
    EXPECT_EQ(last.s.PenX, 30);
    EXPECT_EQ(last.s.PenY, 30);
    EXPECT_EQ(plottedPositions(last.img.Image1.picture(), last.img.Image1.height()), (Positions{{30, 30}}));
}

// The tests are named by index because the commands hold spaces, commas and semicolons, which
// googletest does not accept in names. The long text has 3 + 60 + 9 = 72 characters.
INSTANTIATE_TEST_SUITE_P(Commands, MalformedArcTest,
                         ::testing::Values("AA;", "AA 50,30;", "AA 50,30,0;", "AA 50,30,90,0;", "AA 50,30,90,181;",
                                           "AA 50,30,ninety;",
                                           // longer than the arc text kept (64): cut, so not read
                                           "AA " + std::string(60, '0') + "50,30,90;"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- Extents ----------------------------------------------------------------------------------

struct ExtentCase {
    const char* name;
    std::string source;
    double scaleDivisor;
    // Each expected size is the largest coordinate reached, counted from the origin, plus 100: a
    // rightmost point of 90 gives a width of 190.
    int width, height;                // arc mode
    int widthWithout, heightWithout;  // arc mode off: PA targets only
};

void PrintTo(const ExtentCase& c, std::ostream* os)
{
    printName(c, os);
}

class ArcExtentsTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(ArcExtentsTest, CountEveryChordEndAlongThePen)
{
    const ExtentCase& c = GetParam();
    for (const bool arcs : {true, false}) {
        EngineHarness h;
        h.openSource(c.source);
        h.s.ArcMode = arcs;
        // Has to follow openSource, which sets the divisor back to 1.
        h.s.ScaleDivisor = c.scaleDivisor;
        h.engine.XYmax();
        EXPECT_EQ(h.s.ExtentX, arcs ? c.width : c.widthWithout) << arcs;
        EXPECT_EQ(h.s.ExtentY, arcs ? c.height : c.heightWithout) << arcs;
        // The measuring pass must also leave WorkBitmap at the measured size, since load takes the
        // rasters for drawing from it.
        EXPECT_EQ(h.s.WorkBitmap.width(), h.s.ExtentX);
        EXPECT_EQ(h.s.WorkBitmap.height(), h.s.ExtentY);
    }
}

// In InMovesThePenHome, a pen left at (300, 0) would swing up to (0, 300) and make the height 400;
// the expected 100 shows that IN reset it before the arc.
INSTANTIATE_TEST_SUITE_P(
    Sources, ArcExtentsTest,
    ::testing::Values(
        // Clockwise from (10, 50) over the top (50, 90) to (90, 50).
        ExtentCase{"BulgingArc", "PA 10,50;AA 50,50,-180;", 1.0, 190, 190, 110, 150},
        // After IN the arc starts at (0, 0), on its centre.
        ExtentCase{"InMovesThePenHome", "PA 300,0;IN;AA 0,0,90;", 1.0, 400, 100, 400, 100},
        // The second arc starts where the first ended, (0, 10): radius 40, over (40, 50) to (0, 90).
        ExtentCase{"ArcStartsWhereTheLastEnded", "PA 10,0;AA 0,0,90;AA 0,50,180;", 1.0, 140, 190, 110, 100},
        // Pen (5, 0); centre 2.5 rounds to 2 (halves to even): radius 3, over (2, 3) to (-1, 0).
        ExtentCase{"CentreScaledLikeAPaTarget", "PA 10,0;AA 5,0,180;", 2.0, 105, 103, 105, 100},
        ExtentCase{"MalformedArcMeasuresNothing", "PA 10,0;AA 0,0;AA 0,0,0;PA 5,5;", 1.0, 110, 105, 110, 105},
        // The extents pass reads past an unknown command, as it does for PA.
        ExtentCase{"PastAnUnknownCommand", "PA 10,50;XX;AA 50,50,-180;", 1.0, 190, 190, 110, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArcExtents, TheBulgeIsDrawnInsideTheRaster)
{
    ArcHarness h;
    h.load("PA 10,50;PD;AA 50,50,-180;PU;");
    ASSERT_EQ(h.img.Image1.height(), 190);
    EXPECT_EQ(h.img.Image1.picture().pixel(50, 190 - 90 - 1), Blue);  // the top, on row 99
    EXPECT_EQ(h.img.Image1.picture().pixel(90, 190 - 50 - 1), Blue);  // the end
}

// --- VS and arc mode off ----------------------------------------------------------------------

TEST(ArcModeSwitch, VsIsCopiedLikeSpInArcModeOnly)
{
    const std::string source = "IN;VS20;PA 10,10;PD;PA 20,10;PU;\r\n";
    ArcHarness on;
    on.load(source);
    EXPECT_FALSE(on.s.StoppedAt.has_value());
    EXPECT_EQ(on.save(), crlfLines({"IN;", "VS20;", "PA 10,10;PD;", "PA 20,10;", "PU;", ""}));

    EngineHarness off;
    off.load(source);
    EXPECT_EQ(off.save(), crlfLines({"IN;"}));
    ASSERT_TRUE(off.s.StoppedAt.has_value());
    EXPECT_EQ(off.s.StoppedAt->command, "VS20;");
    // Commands are counted from 1: IN; is the first, and the VS that ends the interpretation is
    // the second.
    EXPECT_EQ(off.s.StoppedAt->commandNumber, 2);
}

TEST(ArcModeSwitch, OffByDefaultTheInterpretationEndsAtAa)
{
    EXPECT_FALSE(WorkState().ArcMode);
    EngineHarness h;
    h.load("IN;PA 10,10;PD;AA 20,10,90;PA 30,30;PU;\r\n");
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    EXPECT_EQ(h.s.StoppedAt->command, "AA 20,10,90;");
    EXPECT_EQ(h.s.StoppedAt->commandNumber, 4);
    EXPECT_EQ(plottedPositions(h.img.Image1.picture(), h.img.Image1.height()), (Positions{{10, 10}}));
    // The PU; of the source comes after the AA and is never reached. The engine writes this one
    // itself, as the pen was down when it stopped; in the VS test above the pen was up and none is
    // added.
    EXPECT_EQ(h.save(), crlfLines({"IN;", "PA 10,10;PD;", "PU;"}));
}

// --- Masks ------------------------------------------------------------------------------------

struct Disc {
    reference::Pos centre;
    int radius;
    bool covers(reference::Pos p) const { return distance(p, centre) <= radius; }
};

// Marks the disc in the work raster, turning each row into a plotter y with the height of Image1.
// It must run after load, which sizes both rasters and replaces what Image3 held.
void maskDisc(EngineHarness& h, const Disc& disc)
{
    Bitmap& work = h.img.Image3.picture();
    const int height = h.img.Image1.height();
    for (int row = 0; row < work.height(); ++row)
        for (int x = 0; x < work.width(); ++x)
            if (disc.covers({x, height - row - 1}))
                work.setPixel(x, row, rgb(0, 0, 0));
}

// Looks at the eight surrounding positions; p itself does not count.
bool hasNeighbourIn(const Positions& set, reference::Pos p)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx || dy) && set.count({p.x + dx, p.y + dy}))
                return true;
    return false;
}

// The one-pixel differences of a stroke restarted at a mask edge stay within a chord of it.
bool nearDisc(const Disc& disc, reference::Pos p)
{
    // A chord of the ring tested below is 2 * 24 * sin 2.5 = 2.1 units long, so 3 leaves some room
    // for rounding.
    return distance(p, disc.centre) <= disc.radius + 3;
}

TEST(ArcMasking, CircleAcrossAMaskedDiscLiftsThePenAtItsEdges)
{
    const std::string source = "IN;PA 100,50;PD;AA 76,50,360;PU;\r\n";
    const Disc disc{{76, 74}, 5};
    ArcHarness h;
    h.load(source);
    const int width = h.img.Image1.picture().width();
    const int height = h.img.Image1.height();
    // Taken before the mask is applied, as the record of the complete ring that the re-plotted
    // output is compared with.
    const Positions input = plottedPositions(h.img.Image1.picture(), height);
    maskDisc(h, disc);
    const std::string out = h.save();

    // One lift where the circle enters the disc, one lowering where it leaves it.
    const std::regex change(R"(PA (-?\d+),(-?\d+);(PU|PD);)");
    std::vector<std::pair<reference::Pos, std::string>> changes;
    for (const std::string& line : splitLines(out)) {
        std::smatch m;
        if (std::regex_match(line, m, change))
            changes.push_back({{std::stoll(m[1].str()), std::stoll(m[2].str())}, m[3].str()});
    }
    ASSERT_EQ(changes.size(), 3u) << out;
    EXPECT_EQ(changes[0].first, (reference::Pos{100, 50}));  // the PD of the source
    const auto& [lift, up] = changes[1];
    const auto& [lower, down] = changes[2];
    EXPECT_EQ(up, "PU");
    EXPECT_EQ(down, "PD");
    // The pen is lifted on the first masked position and lowered on the first clear one, so the
    // lift lies in the disc and the lowering outside it, both on pixels of the original ring.
    EXPECT_TRUE(input.count(lift) && disc.covers(lift)) << reference::toText(lift);
    EXPECT_TRUE(input.count(lower) && !disc.covers(lower)) << reference::toText(lower);
    EXPECT_TRUE(nearDisc(disc, lower) && distance(lift, disc.centre) > disc.radius - 1.5);

    // Re-plotted, the output draws the input's pixels outside the disc, and over it only its edge.
    std::optional<InterpretationStop> stop;
    // The size of the original drawing is reused so that positions in both drawings compare
    // directly.
    const Positions again = plottedPositions(replot(out, width, height, true, &stop), height);
    EXPECT_FALSE(stop.has_value());
    std::size_t skipped = 0;
    for (const reference::Pos& p : input) {
        if (disc.covers(p)) {
            skipped += !again.count(p);
            continue;
        }
        // A stroke resumed in the middle of a chord starts from a rounded pixel and may step
        // differently from the unbroken one. A missing pixel is accepted only close to the disc
        // and beside one that was drawn.
        if (!again.count(p)) {
            EXPECT_TRUE(nearDisc(disc, p) && hasNeighbourIn(again, p)) << reference::toText(p);
        }
    }
    EXPECT_GT(skipped, 5u) << "the pen was lifted over the disc";
    for (const reference::Pos& p : again) {
        if (!input.count(p)) {
            EXPECT_TRUE(nearDisc(disc, p) && hasNeighbourIn(input, p)) << reference::toText(p);
        }
        if (disc.covers(p)) {
            EXPECT_GT(distance(p, disc.centre), disc.radius - 1.5) << "only the edge: " << reference::toText(p);
        }
    }
}

// Each chord is a PA segment: with a mask, the output of a plot with arcs equals the output of
// the same plot with its arcs written out as PA commands to their chord ends.
std::string randomArcProgram(std::mt19937& random)
{
    std::uniform_int_distribution<int> coordinate(-30, 100);
    // With these ranges the longest command, such as "AA -30,-30,-400,39;", has 19 characters and
    // fits the reader's limit of 20, which expandArcs depends on.
    std::uniform_int_distribution<int> sweep(-400, 400);
    std::uniform_int_distribution<int> kind(0, 15);
    std::string out;
    const int commands = 5 + int(random() % 20);
    for (int k = 0; k < commands; ++k) {
        // Of the 16 kinds, 0 to 4 are PA and 5 to 8 are AA. Kind 8 has a zero sweep, and a chord
        // may be drawn as 0, so malformed arcs are mixed in as well.
        const int what = kind(random);
        const std::string centre = std::to_string(coordinate(random)) + "," + std::to_string(coordinate(random));
        if (what < 5)
            out += "PA " + centre + ";";
        else if (what < 9)
            out += "AA " + centre + "," + std::to_string(what == 8 ? 0 : sweep(random)) +
                   (random() % 2 ? "," + std::to_string(random() % 40) : std::string()) + ";";
        else if (what < 11)
            out += "PD;";
        else if (what < 13)
            out += "PU;";
        else if (what == 13)
            out += "IN;";
        else if (what == 14)
            out += "VS5;";
        else
            out += "\r\n";
    }
    if (random() % 2)
        out += "\r\n";
    return out;
}

struct SavedRun {
    std::string output;
    Bitmap drawing;
    reference::Pos pen;
};

// Saves without load, so nothing is measured: the drawing takes the size of the mask, and strokes
// with coordinates from -30 to 100 can run off its edges.
SavedRun saveAgainst(const std::string& program, const Bitmap& work, int penWidth)
{
    ArcHarness h;
    h.img.Image1.setAutoSize(true);
    h.img.Image3.setAutoSize(true);
    h.img.Image1.assign(Bitmap(work.width(), work.height()));
    h.img.Image3.assign(work);
    h.img.Image1.canvas().pen.width = penWidth;
    // The output pass takes its colour from here, unlike the loading pass, which uses blue by
    // itself.
    h.s.PenColor = Blue;
    h.openSource(program);
    SavedRun run;
    run.output = h.save();
    run.drawing = h.img.Image1.picture();
    run.pen = {h.s.PenX, h.s.PenY};
    return run;
}

TEST(ArcMasking, RandomArcsWriteWhatTheirChordsAsPaWrite)
{
    // The fixed seed repeats the same programs, so a failing round can be run again.
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        const std::string program = randomArcProgram(random);
        const int width = 40 + int(random() % 60);
        const int height = 30 + int(random() % 60);
        Bitmap work(width, height);
        // Four blocks of up to 15 by 15 pixels, which may overlap, form the mask. Their red byte
        // stays between 0 and 249, the range that counts as masked; 250 would be clear.
        for (int block = 0; block < 4; ++block) {
            const int x0 = int(random() % width);
            const int y0 = int(random() % height);
            const int w = 1 + int(random() % 15);
            const int hgt = 1 + int(random() % 15);
            for (int y = y0; y < y0 + hgt; ++y)
                for (int x = x0; x < x0 + w; ++x)
                    work.setPixel(x, y, rgb(std::uint8_t(random() % 250), 255, 255));
        }
        // Every sixth round draws with a pen three units wide, to compare wide strokes too.
        const int penWidth = round % 6 == 0 ? 3 : 1;
        const SavedRun arcs = saveAgainst(program, work, penWidth);
        // The expanded program also runs in arc mode: it has no AA left but keeps its VS5;, which
        // would otherwise end the interpretation.
        const SavedRun chords = saveAgainst(expandArcs(program), work, penWidth);
        ASSERT_EQ(arcs.output, chords.output) << "round " << round << ": " << program;
        ASSERT_TRUE(arcs.drawing == chords.drawing) << "round " << round << ": " << program;
        ASSERT_EQ(arcs.pen, chords.pen) << program;
    }
}

}  // namespace
}  // namespace korvelin::test
