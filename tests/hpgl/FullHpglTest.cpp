// The full HPGL mode: the parameter forms, moves with many points, relative moves, circles,
// rectangles, polygons filled as hatching (even-odd and non-zero) and edged, the extents, the
// commands copied and those passed over, and a drill hole in a filled pad.
#include "hpgl/FullHpgl.h"
#include "CaseNames.h"
#include "hpgl/FullHpglSupport.h"
#include "hpgl/HpglParameters.h"
#include "workflow/NotDrawnReport.h"

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// Passed to the suites below as their name generator. The names become part of the test names, so
// within a suite they must be unique and hold only letters and digits.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// --- Parameters -------------------------------------------------------------------------------

struct ParameterCase {
    const char* name;
    std::string text;  // after the mnemonic
    // An empty list and no value are different results: text without numbers is valid and gives an
    // empty list, while malformed text gives nullopt.
    std::optional<std::vector<long double>> numbers;
};

class ReadParametersTest : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ReadParametersTest, ReadsNumbersOrRefusesTheText)
{
    EXPECT_EQ(readParameters(GetParam().text), GetParam().numbers) << GetParam().text;
}

using Numbers = std::vector<long double>;
// Spaces, or a comma with spaces round it, separate numbers, but a sign does not: "1-2" is refused
// instead of being read as 1 and -2. A comma needs a number on both sides, and a fraction may lack
// its digits on one side of the point, as in ".5" and "3.".
INSTANTIATE_TEST_SUITE_P(Texts, ReadParametersTest,
                         ::testing::Values(ParameterCase{"NoSpaceAfterMnemonic", "2819,3438;", Numbers{2819, 3438}},
                                           ParameterCase{"SpacesOnly", " 10 20 30 40;", Numbers{10, 20, 30, 40}},
                                           ParameterCase{"SignAndDecimals", " -5.5,+7;", Numbers{-5.5L, 7}},
                                           ParameterCase{"CommaAndSpaces", " 1 , 2,  3 ,4", Numbers{1, 2, 3, 4}},
                                           ParameterCase{"BareFractions", " .5,3.;", Numbers{0.5L, 3}},
                                           ParameterCase{"None", ";", Numbers{}},
                                           ParameterCase{"NothingAtAll", "", Numbers{}},
                                           ParameterCase{"Letters", " 10,x;", std::nullopt},
                                           ParameterCase{"Exponent", " 1e3;", std::nullopt},
                                           ParameterCase{"EmptyField", " 10,,20;", std::nullopt},
                                           ParameterCase{"LeadingComma", " ,10;", std::nullopt},
                                           ParameterCase{"TrailingComma", " 10,;", std::nullopt},
                                           ParameterCase{"SignAlone", " -;", std::nullopt},
                                           ParameterCase{"NumbersRunTogether", " 1-2;", std::nullopt}),
                         caseName<ParameterCase>);

// Each plot in the full mode draws and writes what the plain plot beside it does in the default
// mode: the parameter forms become the PA, PU and PD commands they stand for.
struct FormCase {
    const char* name;
    std::string full;
    std::string plain;
};

class ParameterFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(ParameterFormTest, DrawsAndWritesAsThePlainCommands)
{
    FullHarness full;
    // The full form runs in the full mode and the plain one in the default mode, so the default
    // mode serves as the reference for both the raster and the output.
    full.load(GetParam().full + "\r\n");
    EngineHarness plain;
    plain.load(GetParam().plain + "\r\n");
    EXPECT_FALSE(full.s.StoppedAt.has_value()) << full.s.StoppedAt->command;
    ASSERT_FALSE(plain.s.StoppedAt.has_value());
    EXPECT_EQ(full.img.Image1.picture().width(), plain.img.Image1.picture().width());
    EXPECT_EQ(full.img.Image1.height(), plain.img.Image1.height());
    EXPECT_TRUE(full.img.Image1.picture() == plain.img.Image1.picture());
    // The same two columns are masked in both, so the outputs must also agree on where the pen is
    // lifted. A stroke from 10,10 to 20,10 crosses both columns.
    full.maskColumns({12, 13});
    plain.maskColumns({12, 13});
    // The whole text is compared, including line breaks and any repeated pen commands, not just
    // the strokes.
    EXPECT_EQ(full.save(), plain.save());
}

// Relative mode set by PR holds for the points of PD and PU too: from 10,10, "PD 5,0,0,5" reaches
// 15,10 and 15,15, and "PU -15,-15" ends at 0,0. A later PA makes points absolute again. A last
// number without a partner is dropped, so 10,10,99 is one point, while a command with a malformed
// number is passed over whole and leaves the pen where it was.
INSTANTIATE_TEST_SUITE_P(
    Plots, ParameterFormTest,
    ::testing::Values(
        FormCase{"NoSpace", "IN;PA2819,3438;PD;PA2829,3438;PU;", "IN;PA 2819,3438;PD;PA 2829,3438;PU;"},
        FormCase{"ManyPointsSpaces", "PA 10 20 30 40;PD;PA 50 40 50 60;PU;",
                 "PA 10,20;PA 30,40;PD;PA 50,40;PA 50,60;PU;"},
        // Halves to even: -5.5 to -6, 20.5 to 20, 7.5 to 8.
        FormCase{"LowerCaseAndDecimals", "pa -5.5,7;pd;pa 20.5,7.5;pu;", "PA -6,7;PD;PA 20,8;PU;"},
        FormCase{"PaWithoutPoints", "PA 30,30;PD;PA;PA 40,30;PU;", "PA 30,30;PD;PA 40,30;PU;"},
        FormCase{"PenUpWithPoints", "PU 1,2,3,4;PD;PA 10,4;PU;", "PU;PA 1,2;PA 3,4;PD;PA 10,4;PU;"},
        FormCase{"PenDownWithPoints", "PA 5,5;PD 10,5,20,15;PU 30,15;", "PA 5,5;PD;PA 10,5;PA 20,15;PU;PA 30,15;"},
        FormCase{"Relative", "PA 10,10;PD;PR 10,0,0,10;PA 5,5;PU;", "PA 10,10;PD;PA 20,10;PA 20,20;PA 5,5;PU;"},
        FormCase{"RelativeStaysForPenMoves", "PA 10,10;PR;PD 5,0,0,5;PU -15,-15;",
                 "PA 10,10;PD;PA 15,10;PA 15,15;PU;PA 0,0;"},
        FormCase{"OddNumberIgnored", "PA 10,10,99;PD;PA 20,10;PU;", "PA 10,10;PD;PA 20,10;PU;"},
        FormCase{"MalformedPassedOver", "PA 10,10;PD;PA 20,x;PA 20,10;PU;", "PA 10,10;PD;PA 20,10;PU;"},
        FormCase{"EmptyCommand", "PA 10,10;;PD;PA 20,10;PU;", "PA 10,10;PD;PA 20,10;PU;"}),
    caseName<FormCase>);

// AA in the plain plot needs the arc mode.
TEST(FullHpgl, RelativeArcMatchesTheArcMode)
{
    FullHarness full;
    // AR gives the centre as an offset from the pen: 40 - 20 and 20 + 0 make 20,20, the centre the
    // AA below names outright.
    full.load("PA 40,20;PD;AR -20,0,90;PU;");
    EngineHarness arcs;
    arcs.s.ArcMode = true;
    arcs.load("PA 40,20;PD;AA 20,20,90;PU;");
    EXPECT_TRUE(full.img.Image1.picture() == arcs.img.Image1.picture());
    EXPECT_EQ(full.save(), arcs.save());
}

// --- Copied commands and stops ----------------------------------------------------------------

TEST(FullHpgl, CopiesThePlotterSetupAndWritesOnlyStrokes)
{
    FullHarness h;
    // IP and SC are chosen so that one user unit is one plotter unit, which keeps the coordinates
    // the same with and without scaling. The plot begins with a lower-case "in", which has to come
    // out as "IN;".
    h.load("in;VS20;SP1;PT 0.1;PW 0.2,1;LT;FT 1;FS 4;CO \"board\";PS 1000,1000;RO;RO 0;"
           "IP 0,0,100,100;SC 0,100,0,100;PA 10,10;PD;CI 3;PU;DF;\r\n");
    EXPECT_FALSE(h.s.StoppedAt.has_value()) << h.s.StoppedAt->command;
    const std::vector<std::string> commands = outputCommands(h.save());
    // The 14 commands before the first PA are copied with their parameters, in the order of the
    // plot.
    const std::vector<std::string> setup(commands.begin(), commands.begin() + 14);
    EXPECT_EQ(setup, (std::vector<std::string>{"IN;", "VS20;", "SP1;", "PT 0.1;", "PW 0.2,1;", "LT;", "FT 1;", "FS 4;",
                                               "CO \"board\";", "PS 1000,1000;", "RO;", "RO 0;", "IP 0,0,100,100;",
                                               "SC 0,100,0,100;"}));
    // CI must not show up here: the circle is written as PA strokes, because an output can only
    // lift the pen over a mask between strokes it spells out.
    for (std::size_t k = 14; k < commands.size(); ++k) {
        const std::string m = commands[k].substr(0, 2);
        EXPECT_TRUE(m == "PA" || m == "PU" || m == "PD" || m == "DF") << commands[k];
    }
    EXPECT_EQ(commands.back(), "DF;");
}

struct GoOnCase {
    const char* name;
    std::string command;
    // Commands that are drawn, such as LB, and those that are applied, such as RO 90 and SC, leave
    // the report empty, just as if nothing had been passed over.
    std::string notDrawn;  // the report, empty when the command is drawn or applied
};

class FullHpglGoOnTest : public ::testing::TestWithParam<GoOnCase> {};

// A command the mode cannot draw is passed over and counted; the plot goes on to its end.
TEST_P(FullHpglGoOnTest, ThePlotGoesOnToItsEnd)
{
    FullHarness h;
    // The command stands between two pen-down moves, so the pen has to carry on drawing after it.
    h.load("IN;PA 10,10;PD;PA 20,10;" + GetParam().command + "PA 30,30;PU;\r\n");
    EXPECT_FALSE(h.s.StoppedAt.has_value()) << h.s.StoppedAt->command;
    EXPECT_EQ(describeNotDrawn(h.s.NotDrawn), GetParam().notDrawn);
    const std::vector<std::string> written = outputCommands(h.save());
    // Guards the index from the end below.
    ASSERT_GE(written.size(), 4u);
    // Only the mnemonic is compared, since a rotation or a scaling in the middle changes the
    // coordinates of the last move.
    EXPECT_EQ(written[written.size() - 2].substr(0, 2), "PA") << "the last move is written";
    EXPECT_EQ(written.back(), "PU;");
}

INSTANTIATE_TEST_SUITE_P(Commands, FullHpglGoOnTest,
                         ::testing::Values(GoOnCase{"Label", "LBtext\x03", ""},
                                           GoOnCase{"Curve", "BZ 1,2,3,4,5,6;", "1 command not drawn: BZ"},
                                           GoOnCase{"Window", "IW 0,0,10,10;", "1 command not drawn: IW"},
                                           GoOnCase{"Rotation", "RO 90;", ""},
                                           GoOnCase{"ScaledUnits", "SC 0,100000,0,100000;", ""},
                                           GoOnCase{"ScalingWithUnknownScalingPoints", "SC 0,100,0,100;", ""},
                                           GoOnCase{"IsotropicScaling", "SC 0,100,0,100,1;", ""},
                                           GoOnCase{"Unknown", "XX;", "1 command not drawn: XX"},
                                           GoOnCase{"OneLetter", "P;", "1 command not drawn: P"}),
                         caseName<GoOnCase>);

// More "10,10," pairs than one command of the full mode may hold.
std::string pointsOverTheLimit()
{
    std::string points;
    // Each round adds 6 characters, so the text ends up at most 6 over the limit. It ends in a
    // comma, and callers must add a last pair after it.
    while (points.size() <= HpglEngine::FullTextLimit)
        points += "10,10,";
    return points;
}

TEST(FullHpgl, ACommandLongerThanTheLimitEndsTheInterpretation)
{
    const std::string points = pointsOverTheLimit();
    FullHarness h;
    // The two commands before it are within the limit, so the stop has to name command 3.
    h.load("PA 5,5;PD;PA " + points + "10,10;PU;");
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    EXPECT_EQ(h.s.StoppedAt->commandNumber, 3);
}

// A limit cuts the output short as an unknown command does: the pen that was down is lifted.
TEST(FullHpgl, AnOutputEndedByALimitLeavesThePenUp)
{
    const std::string points = pointsOverTheLimit();
    FullHarness h;
    h.load("IN;PA 5,5;PD;PA 9,5;PA " + points + "10,10;PU;");
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    // The PA that is too long is not written at all, not even in part. The strokes before it stay,
    // and the closing PU is added although the plot's own PU was never reached.
    EXPECT_EQ(h.save(), "IN;\r\nPA 5,5;PD;\r\nPA 9,5;\r\nPU;\r\n");
}

// --- Circles and rectangles -------------------------------------------------------------------

bool enclosedByRing(EngineHarness& h)
{
    // The centre's white neighbourhood does not reach the raster's edge.
    const Bitmap& b = h.img.Image1.picture();
    // The search starts at 45,50, five units left of the centre, because the centre itself is
    // covered by the stroke drawn there. From a drawn pixel it would end at once and report a ring
    // whatever the picture held.
    const int row = h.img.Image1.height() - 50 - 1;
    std::vector<char> seen(std::size_t(b.width()) * b.height(), 0);
    std::vector<std::pair<int, int>> todo{{45, row}};
    while (!todo.empty()) {
        const auto [x, r] = todo.back();
        todo.pop_back();
        // Reaching the edge means there is a gap in the ring. This test has to come before the
        // pixel is used as an index into seen.
        if (x < 0 || r < 0 || x >= b.width() || r >= b.height())
            return false;
        char& mark = seen[std::size_t(r) * b.width() + x];
        // Drawn pixels stop the spread, and marked ones are skipped so that the loop ends.
        if (mark || b.pixel(x, r) != White)
            continue;
        mark = 1;
        // The spread goes in four directions and not diagonally, so a ring whose pixels touch only
        // at their corners still holds it in.
        todo.insert(todo.end(), {{x + 1, r}, {x - 1, r}, {x, r + 1}, {x, r - 1}});
    }
    return true;
}

TEST(FullHpgl, CircleIsDrawnPenDownAndThePenReturnsToTheCentreInItsState)
{
    FullHarness h;
    // CI comes while the pen is up, so it has to draw by itself. The PD that follows then starts a
    // stroke from 50,50 to 60,50.
    h.load("PA 50,50;CI 20;PD;PA 60,50;PU;");
    const Positions drawn = plottedPositions(h.img.Image1.picture(), h.img.Image1.height());
    for (const reference::Pos& p : drawn) {
        const double r = std::hypot(double(p.x - 50), double(p.y - 50));
        // A pixel may be one unit off the radius through rounding. The second condition lets the
        // stroke along y = 50 through.
        EXPECT_TRUE(std::abs(r - 20) <= 1 || (p.y == 50 && p.x >= 50 && p.x <= 60)) << reference::toText(p);
    }
    // The count catches a circle with pieces missing: the full circumference is about 126 units.
    EXPECT_GT(drawn.size(), 110u);       // about 2 pi 20, and the stroke from the centre
    EXPECT_TRUE(drawn.count({50, 50}));  // the pen came back to the centre, up, then went down there
    EXPECT_TRUE(enclosedByRing(h));
}

TEST(FullHpgl, RectanglesOutlineAndFill)
{
    FullHarness edged;
    // ER takes the far corner relative to the pen, so 30,20 from 10,10 gives 40,30. The outline
    // ends where it began, so the PD and PU after it add no pixel.
    edged.load("PA 10,10;ER 30,20;PD;PU;");
    EngineHarness plain;
    plain.load("PA 10,10;PD;PA 40,10;PA 40,30;PA 10,30;PA 10,10;PU;");
    EXPECT_TRUE(edged.img.Image1.picture() == plain.img.Image1.picture());

    FullHarness filled;
    // RA takes the far corner in absolute coordinates, unlike ER above.
    filled.load("PT 0.1;PA 10,10;RA 40,30;");
    const Positions drawn = plottedPositions(filled.img.Image1.picture(), filled.img.Image1.height());
    for (const reference::Pos& p : drawn)
        EXPECT_TRUE(p.x >= 10 && p.x <= 40 && p.y >= 10 && p.y <= 30) << reference::toText(p);
    for (int y = 12; y <= 28; ++y)
        EXPECT_LE(nearest(filled, {25, y}, 4), 2.0) << y;  // lines 4 units (0.1 mm) apart
}

// --- Fills ------------------------------------------------------------------------------------

struct FillCase {
    const char* name;
    std::string source;  // the polygon, filled with PT 0.5: lines 20 units apart
    // The area is stated separately from the source and tested with inside(), so the expected
    // result does not come from the fill being tested.
    Rings area;
    FillRule rule;
};

// The corners run anticlockwise, with y upwards. The first is not repeated at the end, as the ring
// counts as closed.
Rings square(long double x0, long double y0, long double x1, long double y1, bool clockwise = false)
{
    std::vector<RealPoint> ring{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (clockwise)
        std::reverse(ring.begin(), ring.end());
    return {ring};
}

Rings withHole(bool holeClockwise)
{
    // The hole is 80 units wide, four times the 20 units between the fill lines, so an empty hole
    // cannot be mistaken for the gap between two lines.
    Rings rings = square(20, 20, 220, 220);
    rings.push_back(square(80, 80, 160, 160, holeClockwise)[0]);
    return rings;
}

// This part leaves the plot in polygon mode after PM 1 has closed the outer ring, so it must be
// followed by a hole and a PM 2. The hole strings are of use only after it.
const std::string Outer = "PA 20,20;PM 0;PD;PA 220,20,220,220,20,220,20,20;PM 1;PU;";
const std::string HoleAnticlockwise = "PA 80,80;PD;PA 160,80,160,160,80,160,80,80;";
// Goes up from 80,80 first, against the direction of Outer, while the other string goes right
// first, the same way as Outer.
const std::string HoleClockwise = "PA 80,80;PD;PA 80,160,160,160,160,80,80,80;";

// GoogleTest calls this to show the parameter by its name instead of by its raw bytes.
void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.name;
}

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, EveryPixelInsideIsNearAStrokeAndNoStrokeLeavesTheArea)
{
    const FillCase& c = GetParam();
    FullHarness h;
    h.load("IN;PT 0.5;" + c.source + "\r\n");
    ASSERT_FALSE(h.s.StoppedAt.has_value()) << h.s.StoppedAt->command;
    const Positions drawn = plottedPositions(h.img.Image1.picture(), h.img.Image1.height());
    ASSERT_GT(drawn.size(), 100u);
    const int halfWidth = 10;
    for (long long y = 0; y < 250; ++y) {
        for (long long x = 0; x < 250; ++x) {
            const reference::Pos p{x, y};
            if (inside(c.area, c.rule, p)) {
                EXPECT_LE(nearest(h, p, halfWidth + 1), halfWidth + 1.0) << reference::toText(p);
            }
        }
    }
    for (const reference::Pos& p : drawn) {
        // A pixel counts as covered when it or one of its eight neighbours is inside. Rounding
        // needs this, and so do the edges: for the square to 220, inside() takes x = 20 as inside
        // but x = 220 as outside, although a stroke may end there.
        bool near = inside(c.area, c.rule, p);
        for (long long dy = -1; dy <= 1 && !near; ++dy)
            for (long long dx = -1; dx <= 1 && !near; ++dx)
                near = inside(c.area, c.rule, {p.x + dx, p.y + dy});
        EXPECT_TRUE(near) << "outside the area: " << reference::toText(p);
    }
}

// A ring round the hole in the same direction as the outer one gives a winding number of 1 + 1 =
// 2, which is filled under the non-zero rule. In the other direction 1 - 1 = 0 leaves the hole
// empty. Even-odd counts two crossings either way. In the circle case the pen stands at 150,120
// when polygon mode starts, and that point must add nothing to the area.
INSTANTIATE_TEST_SUITE_P(
    Polygons, FillTest,
    ::testing::Values(
        FillCase{"Square", "PA 20,20;PM 0;PD;PA 220,20,220,220,20,220,20,20;PM 2;PU;FP;", square(20, 20, 220, 220),
                 FillRule::EvenOdd},
        FillCase{"CircleInPolygonMode",
                 "PA 150,120;PM 0;PA 120,120;CI 80;PM 2;FP;",
                 {circleRing({120, 120}, 80)},
                 FillRule::EvenOdd},
        FillCase{"HoleEvenOdd", Outer + HoleAnticlockwise + "PM 2;PU;FP 0;", withHole(false), FillRule::EvenOdd},
        FillCase{"HoleSameWayNonZeroIsFilled", Outer + HoleAnticlockwise + "PM 2;PU;FP 1;", withHole(false),
                 FillRule::NonZero},
        FillCase{"HoleOtherWayNonZero", Outer + HoleClockwise + "PM 2;PU;FP 1;", withHole(true), FillRule::NonZero}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FullHpglFill, TheHoleStaysEmptyUnlessNonZeroWindsRoundIt)
{
    for (const auto& [tail, empty] :
         {std::pair{HoleAnticlockwise + "PM 2;PU;FP;", true}, std::pair{HoleAnticlockwise + "PM 2;PU;FP 1;", false},
          std::pair{HoleClockwise + "PM 2;PU;FP 1;", true}}) {
        FullHarness h;
        h.load("PT 0.5;" + Outer + tail);
        // The hole's edges are 40 units from its centre, so a search of 38 stays clear of them and
        // of their rounding. With nothing found nearest() gives 39. In a filled hole a line is
        // about 10 units away at most.
        EXPECT_EQ(nearest(h, {120, 120}, 38) > 38, empty) << tail;
    }
}

TEST(FullHpglFill, StrokesRunBackAndForthAPenWidthApart)
{
    const auto strokes = hatch(square(0, 0, 100, 50), FillRule::EvenOdd, 10);
    ASSERT_TRUE(strokes.has_value());
    // A height of 50 at a spacing of 10 gives lines at y = 5, 15, 25, 35 and 45, the first one
    // half a spacing in from the edge.
    ASSERT_EQ(strokes->size(), 5u);
    for (std::size_t k = 0; k < strokes->size(); ++k) {
        const Stroke& s = (*strokes)[k];
        EXPECT_EQ(s.from.y, 5 + 10 * static_cast<long double>(k));
        EXPECT_EQ(s.to.y, s.from.y);
        // Every second line runs from right to left, so the pen is already at the near end when it
        // moves to the next line.
        EXPECT_EQ(s.from.x, k % 2 == 0 ? 0 : 100);
        EXPECT_EQ(s.to.x, k % 2 == 0 ? 100 : 0);
    }
}

TEST(FullHpglFill, AFillTooLargeToWorkOutIsRefused)
{
    // At a spacing of 1 this is only 10 units wide but would need about 1e9 lines.
    EXPECT_FALSE(hatch(square(0, 0, 10, 1e9), FillRule::EvenOdd, 1).has_value()) << "too many lines";
    EXPECT_FALSE(hatch(square(0, 0, 1e16, 10), FillRule::EvenOdd, 1).has_value()) << "a point too far";
    EXPECT_FALSE(hatch(square(0, 0, std::nanl(""), 10), FillRule::EvenOdd, 1).has_value()) << "not a number";
    Rings nested;
    // Each square lies one unit inside the one before. Their heights run from 30000 down to 28002,
    // so with two crossings a line they make about 58 million crossings, although the number of
    // lines, 30000, is not the reason for the refusal.
    for (int k = 0; k < 1000; ++k)
        nested.push_back(square(k, k, 60000 - k, 30000 - k)[0]);
    EXPECT_FALSE(hatch(nested, FillRule::NonZero, 1).has_value()) << "too many crossings";
    // The first 100 squares alone cover the same 30000 lines with about 6 million crossings, and
    // that is accepted.
    nested.resize(100);
    EXPECT_TRUE(hatch(nested, FillRule::NonZero, 1).has_value());

    FullHarness h;
    // A refused fill ends the interpretation, unlike a command that cannot be drawn, which is
    // passed over. The stop quotes just the first 20 characters of the command.
    h.load("PA 10,10;PD;PA 20,10;RA -2000000000,-2000000000;PA 30,10;");
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    EXPECT_EQ(h.s.StoppedAt->command, "RA -2000000000,-2000");
}

TEST(FullHpglFill, EdgeDrawsTheOutlineExactly)
{
    FullHarness edged;
    // The source gives three corners, and PM 2 closes the ring. The plain plot therefore needs a
    // fourth move back to 20,20.
    edged.load("PA 20,20;PM 0;PD;PA 220,20,120,220;PM 2;PU;EP;");
    EngineHarness plain;
    plain.load("PA 20,20;PD;PA 220,20;PA 120,220;PA 20,20;PU;");
    EXPECT_TRUE(edged.img.Image1.picture() == plain.img.Image1.picture());

    FullHarness circle;
    // A circle taken into a polygon and then edged must give the very pixels of a circle drawn
    // directly.
    circle.load("PA 100,100;PM 0;CI 50;PM 2;EP;");
    FullHarness drawn;
    drawn.load("PA 100,100;CI 50;");
    EXPECT_TRUE(circle.img.Image1.picture() == drawn.img.Image1.picture());
}

TEST(FullHpglFill, APolygonTooLargeToHoldEndsTheInterpretation)
{
    std::string points;
    // The loop runs once more than MaxPolygonPoints / 1000, so the 1000 points of each round add
    // up to more than the limit. They are split over many commands, of at most 5803 characters
    // each, so that the number of points is what grows and not the length of one command.
    for (std::size_t k = 0; k <= FullHpgl::MaxPolygonPoints / 1000; ++k) {
        std::string command = "PA";
        for (int i = 0; i < 1000; ++i)
            command += " " + std::to_string(i % 50) + "," + std::to_string(k % 50);
        points += command + ";";
    }
    FullHarness h;
    h.load("PA 5,5;PD;PM 0;" + points + "PM 2;FP;");
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    // The stop falls on the PA whose points no longer fit, before PM 2 or FP is reached.
    EXPECT_EQ(h.s.StoppedAt->command.substr(0, 2), "PA");
}

// --- Extents ----------------------------------------------------------------------------------

struct ExtentCase {
    const char* name;
    std::string source;
    // Each size is the largest coordinate reached plus 100: 2819,3438 gives 2919 x 3538. The two
    // axes are taken separately, so "10,20,300,40,5,5" gives 400 x 140 although the last point is
    // small. A circle counts with its radius, 100 + 50 + 100 = 250. The corner at 500,500 of a
    // polygon that is never drawn adds nothing to the width, but its last point, 10,500, makes the
    // height 600.
    int width, height;
};

class FullExtentsTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(FullExtentsTest, CountEveryPointThePenReaches)
{
    FullHarness h;
    h.openSource(GetParam().source);
    // The measuring pass runs alone, so the result does not depend on anything having been drawn.
    h.engine.XYmax();
    EXPECT_EQ(h.s.ExtentX, GetParam().width);
    EXPECT_EQ(h.s.ExtentY, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Sources, FullExtentsTest,
                         ::testing::Values(ExtentCase{"NoSpace", "PA2819,3438;", 2919, 3538},
                                           ExtentCase{"EveryPoint", "PA 10,20,300,40,5,5;", 400, 140},
                                           ExtentCase{"Relative", "PA 10,10;PR 100,0,0,200;", 210, 310},
                                           ExtentCase{"PenUpPoints", "PU 1,2,70,4;", 170, 104},
                                           ExtentCase{"Circle", "PA 100,100;CI 50;", 250, 250},
                                           ExtentCase{"FilledCircle", "PA 100,100;PM 0;CI 50;PM 2;FP;", 250, 250},
                                           ExtentCase{"FilledRectangle", "PA 10,10;RR 40,30;", 150, 140},
                                           // The polygon is not drawn, but the pen goes to its last point.
                                           ExtentCase{"PolygonNeverDrawn",
                                                      "PA 10,10;PM 0;PD;PA 500,500,10,500;PM 2;PU;PA 0,0;", 110, 600}),
                         caseName<ExtentCase>);

// --- Masks ------------------------------------------------------------------------------------

TEST(FullHpglMask, ADrillHoleInAFilledPadLiftsThePenOverIt)
{
    const std::string pad = "IN;PT 0.1;PU;PA 100,100;PD;PM 0;PA 200,100,200,200,100,200,100,100;PM 2;FP;EP;PU;\r\n";
    FullHarness h;
    h.load(pad);
    const int width = h.img.Image1.picture().width();
    // The size is kept so that the output can be re-plotted into a raster of the same size, where
    // equal positions mean equal pixels.
    const int height = h.img.Image1.height();
    const Positions input = plottedPositions(h.img.Image1.picture(), height);
    const auto inHole = [](reference::Pos p, double r) {
        return std::hypot(double(p.x - 150), double(p.y - 150)) <= r;
    };
    // The mask is painted black into the work picture after loading and before saving, since
    // save() is what reads it.
    Bitmap& work = h.img.Image3.picture();
    for (int row = 0; row < work.height(); ++row)
        for (int x = 0; x < work.width(); ++x)
            if (inHole({x, height - row - 1}, 20))
                work.setPixel(x, row, rgb(0, 0, 0));
    const std::string out = h.save();
    EXPECT_NE(out.find(";PU;"), std::string::npos) << "the pen is lifted at the hole";

    // Re-plotted, the output leaves the hole white (but for the pixels the pen reaches as it is
    // lifted at its edge) and draws the rest of the pad.
    std::optional<InterpretationStop> stop;
    const Positions again = plottedPositions(replotFull(out, width, height, true, &stop), height);
    EXPECT_FALSE(stop.has_value()) << stop->command;
    // The hole has a radius of 20. Checking within 19 here and beyond 21 below leaves a narrow
    // band at its edge where the lifted pen may or may not leave a pixel.
    for (const reference::Pos& p : again)
        EXPECT_FALSE(inHole(p, 19)) << reference::toText(p);
    // Without this half an output that drew nothing would pass, as it leaves the hole white too.
    for (const reference::Pos& p : input) {
        if (!inHole(p, 21)) {
            EXPECT_TRUE(again.count(p)) << reference::toText(p);
        }
    }
}

}  // namespace
}  // namespace korvelin::test
