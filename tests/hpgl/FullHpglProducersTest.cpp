// The full HPGL mode on the syntax plotting programs write: each form against the same drawing
// written with plain commands, labels in the stroke font, and the commands passed over undrawn.
#include "hpgl/FullHpgl.h"
#include "hpgl/FullHpglSupport.h"
#include "hpgl/StrokeFont.h"
#include "workflow/NotDrawnReport.h"
#include "workflow/Session.h"

namespace korvelin::test {
namespace {

// The strokes of an output: its PA, PU and PD commands.
std::vector<std::string> strokes(const std::string& out)
{
    std::vector<std::string> kept;
    // The text of a kept command is not changed, so two outputs compare equal only when their
    // numbers are written alike. Setup commands such as IN, IP, SC and RO drop out here, which
    // lets a scaled or rotated plot be compared with a plain one that has no setup at all.
    for (const std::string& c : outputCommands(out))
        if (c.starts_with("PA") || c.starts_with("PU") || c.starts_with("PD"))
            kept.push_back(c);
    return kept;
}

// A number of an encoded polyline in base 64 (base 32 with `bits7`): the sign in the lowest bit,
// the least significant digit first, the last one from the terminating range.
std::string encoded(long long value, bool bits7 = false)
{
    // A seven-bit digit carries 5 bits and an eight-bit digit 6, because the seven-bit form has to
    // stay below byte 128.
    const unsigned long long base = bits7 ? 32 : 64;
    // Doubling leaves bit 0 free for the sign: 10 becomes 20 and -25 becomes 51.
    unsigned long long n =
        value < 0 ? static_cast<unsigned long long>(-value) * 2 + 1 : static_cast<unsigned long long>(value) * 2;
    std::string digits;
    // Digits before the last lie in 63 to 126 in base 64 and in 63 to 94 in base 32, clear of the
    // terminating range, so a reader can tell where a number ends. For example, -41 in base 32 is
    // first turned into 83: 83 % 32 = 19 gives byte 82, and the 2 that remains becomes the last
    // digit, byte 97.
    while (n >= base) {
        digits += char(63 + n % base);
        n /= base;
    }
    // Zero skips the loop and still gets this one digit. The result lies in 191 to 254 for base 64
    // and in 95 to 126 for base 32.
    digits += char((bits7 ? 95 : 191) + n);
    return digits;
}

std::string encodedPairs(std::initializer_list<long long> numbers, bool bits7 = false)
{
    // The numbers need no separator because the last digit of each marks its end. In a PE command
    // they are read as x,y steps from the pen unless "=" stands before a pair: "<=" with 10,10,
    // 10,0, 0,10, -25,-5 moves pen up to the absolute 10,10 and then draws to 20,10, 20,20 and
    // -5,15.
    std::string text;
    for (const long long n : numbers)
        text += encoded(n, bits7);
    return text;
}

struct ProducerCase {
    const char* name;
    // Where an escape byte comes before "E", the literal is split in two, since "\x1bE" would be
    // read as one longer hex escape. In the PCL case the PD and PA after "\x1b%0A" lie outside the
    // HPGL part and must not draw, and neither must the three bytes "PD;" counted as data by
    // "\x1b*b3W".
    std::string full;   // as a producer writes it
    // Coordinates here are worked out by hand. With IP 0,0,100,100 and SC 0,10,0,10 a user unit is
    // 10 plotter units, so 1,1 is 10,10. With the factors of SC 0,2,0,3,2 and P1 at 10,20, the
    // point 5,5 is 5 * 2 + 10 = 20 and 5 * 3 + 20 = 35.
    std::string plain;  // the same drawing in plain commands
};

class ProducerSyntaxTest : public ::testing::TestWithParam<ProducerCase> {};

TEST_P(ProducerSyntaxTest, DrawsAndWritesTheStrokesOfThePlainCommands)
{
    // Both plots run in the full mode, so the plain one may itself use commands such as AA or PM.
    FullHarness full;
    full.load(GetParam().full);
    FullHarness plain;
    plain.load(GetParam().plain);
    // The stop is dereferenced only in the failure message, which is evaluated just when there is
    // a stop to show.
    ASSERT_FALSE(full.s.StoppedAt.has_value()) << full.s.StoppedAt->command;
    EXPECT_TRUE(full.s.NotDrawn.empty()) << describeNotDrawn(full.s.NotDrawn);
    const Positions drawn = plottedPositions(full.img.Image1.picture(), full.img.Image1.height());
    // Two blank drawings would compare equal, so the comparison below means something only when
    // pixels were drawn.
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(drawn, plottedPositions(plain.img.Image1.picture(), plain.img.Image1.height()));
    EXPECT_EQ(strokes(full.save()), strokes(plain.save()));
}

// Isotropic scaling takes the smaller scale: 10 x 10 user units in a 200 x 100 area get 10 plotter
// units each, and the 100 left over in x is split evenly, which puts 0,0 at 50,0. RO 90 on a width
// of 100 maps x,y to 100 - y,x, so 10,20 lands on 80,10. CP 2,1 at SI 0.1,0.2 (40 x 80 units)
// moves two cells of 60 and one line of 160, from 10,10 to 130,170.
INSTANTIATE_TEST_SUITE_P(
    Forms, ProducerSyntaxTest,
    ::testing::Values(
        ProducerCase{"MnemonicEndsTheParameters", "PA 10,10;PD;PA 20,10PU;PA 30,30;",
                     "PA 10,10;PD;PA 20,10;PU;PA 30,30;"},
        ProducerCase{"ArcFollowedByPenUp", "PA 40,20;PD;AA 20,20,90,5PU;PA 60,60;",
                     "PA 40,20;PD;AA 20,20,90,5;PU;PA 60,60;"},
        ProducerCase{"DeviceControlEscapes",
                     "\x1b.Y\n\x1b.I81;;17:\x1b.N;19:\x1b.M500:\nIN;PA 10,10;PD;PA 20,20;PU;\x1b.Z",
                     "IN;PA 10,10;PD;PA 20,20;PU;"},
        ProducerCase{"PclWrapper",
                     "\x1b"
                     "E\x1b&l1X\x1b&l1O\n\x1b%0BIN;PA 10,10;PD;PA 20,20;PU;\x1b%0APD;PA 90,90;\x1b*b3WPD;"
                     "\x1b%1BPA 30,30;PD;PA 40,30;PU;\x1b%1A\x1b&l0H\n\x1b%0A\x1b"
                     "E",
                     "IN;PA 10,10;PD;PA 20,20;PU;PA 30,30;PD;PA 40,30;PU;"},
        ProducerCase{"UniversalExit", "\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\r\nIN;PA 10,10;PD;PA 20,20;PU;",
                     "IN;PA 10,10;PD;PA 20,20;PU;"},
        ProducerCase{"UserUnits", "IP 0,0,100,100;SC 0,10,0,10;PA 1,1;PD;PR 1,0;PU;", "PA 10,10;PD;PA 20,10;PU;"},
        ProducerCase{"UserUnitsOnTheDefaultScalingPoints", "IN;SC0,10000,0,7200;PA 0,0;PD;PA 100,100;PU;",
                     "IN;PA 250,596;PD;PA 350,696;PU;"},
        ProducerCase{"IsotropicUnitsCentred", "IP 0,0,200,100;SC 0,10,0,10,1;PA 0,0;PD;PA 10,10;PU;",
                     "PA 50,0;PD;PA 150,100;PU;"},
        ProducerCase{"IsotropicUnitsAtTheLeft", "IP 0,0,200,100;SC 0,10,0,10,1,0,0;PA 0,0;PD;PA 10,10;PU;",
                     "PA 0,0;PD;PA 100,100;PU;"},
        ProducerCase{"PointFactors", "IP 10,20,110,120;SC 0,2,0,3,2;PA 5,5;PD;PA 10,5;PU;", "PA 20,35;PD;PA 30,35;PU;"},
        ProducerCase{"ScalingOffAgain", "IP 0,0,100,100;SC 0,10,0,10;SC;PA 10,10;PD;PA 20,10;PU;",
                     "PA 10,10;PD;PA 20,10;PU;"},
        ProducerCase{"Rotation90", "IP 0,0,100,50;RO 90;PA 10,20;PD;PA 30,20;PU;", "PA 80,10;PD;PA 80,30;PU;"},
        ProducerCase{"Rotation180", "PS 200,100;RO 180;PA 10,20;PD;PA 30,20;PU;", "PA 190,80;PD;PA 170,80;PU;"},
        ProducerCase{"Rotation270", "PS 200,100;RO 270;PA 10,20;PD;PA 30,20;PU;", "PA 20,90;PD;PA 20,70;PU;"},
        ProducerCase{"RotationBack", "PS 200,100;RO 90;RO 0;PA 10,20;PD;PA 30,20;PU;", "PA 10,20;PD;PA 30,20;PU;"},
        ProducerCase{"EncodedPolyline", "PE<=" + encodedPairs({10, 10, 10, 0, 0, 10, -25, -5}) + "\n;PA 50,50;",
                     "PU;PA 10,10;PD;PA 20,10;PA 20,20;PA -5,15;PU;PA 50,50;"},
        ProducerCase{"EncodedPolylineSevenBitWithFractions",
                     "PE7>" + encoded(1, true) + "<=" + encodedPairs({20, 20, 20, 0, 0, -41}, true) + ";",
                     "PU;PA 10,10;PD;PA 20,10;PA 20,-10;PU;"},
        ProducerCase{"EncodedPolylineInPolygonMode",
                     "PA 10,10;PM0;PE" + encodedPairs({40, 0, 0, 40, -40, 0}) + ";PM2;EP;",
                     "PA 10,10;PM0;PD;PA 50,10,50,50,10,50;PU;PM2;EP;"},
        ProducerCase{"StateOnlyCommands",
                     "BP;IN;WU1;TR0;LA1,1,2,2;NP8;PC1,0,0,0;UL2,8,8;MC0;PP;AC;SM*;SA;SS;SD1,277,2,1;DT#,1;LO5;"
                     "SI0.2,0.3;DI1,1;EC;OE;PA 10,10;PD;PA 20,20;PU;PG1;EC1;OE",
                     "BP;IN;PA 10,10;PD;PA 20,20;PU;"},
        ProducerCase{"CharacterPlotMovesThePen", "SI 0.1,0.2;PA 10,10;CP 2,1;PD;PR 10,0;PU;",
                     "PA 130,170;PD;PA 140,170;PU;"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Wedges -----------------------------------------------------------------------------------

TEST(FullHpglWedge, FillsTheDiscAndItsSector)
{
    FullHarness h;
    h.load("PT 0.1;PA 50,50;WG 20,0,360;PA 150,50;WG 20,0,90;PA 250,50;EW 20,0,90;PU;");
    EXPECT_TRUE(h.s.NotDrawn.empty()) << describeNotDrawn(h.s.NotDrawn);
    for (long long y = 35; y <= 65; y += 3)
        EXPECT_LE(nearest(h, {50, y}, 3), 2.0) << y;
    EXPECT_LE(nearest(h, {160, 60}, 3), 2.0) << "inside the quarter";
    // The point lies opposite the filled quarter. A result above 3 means that no drawn pixel was
    // found within 3 units.
    EXPECT_GT(nearest(h, {140, 40}, 3), 3) << "outside the quarter";
    EXPECT_GT(nearest(h, {260, 60}, 3), 3) << "an edged wedge stays hollow";
    EXPECT_LE(nearest(h, {270, 50}, 3), 1) << "its edge";
}

// --- Labels -----------------------------------------------------------------------------------

TEST(StrokeFont, HoldsThePrintableCharacters)
{
    // The glyph is asserted before its strokes are read, as a character the font lacks gives a
    // null pointer. A space is different: it has a glyph, with no strokes in it.
    for (unsigned char c = 33; c < 127; ++c) {
        const Glyph* glyph = strokeGlyph(c);
        ASSERT_NE(glyph, nullptr) << c;
        EXPECT_FALSE(glyph->strokes.empty()) << c;
    }
    EXPECT_TRUE(strokeGlyph(' ')->strokes.empty());
    EXPECT_EQ(strokeGlyph('\x03'), nullptr);
}

struct Box {
    std::int64_t left, bottom, right, top;
};

// Every drawn position lies in the box (one unit of rounding aside) and the strokes reach each
// of its sides within `reach`.
void expectFills(const Positions& drawn, Box b, std::int64_t reach)
{
    ASSERT_FALSE(drawn.empty());
    // The box starts inside out, with each side at the opposite side of b, so that the first
    // position already pulls all four sides in. For {150, 100, 325, 500} the left starts at 325
    // and the right at 150.
    Box seen{b.right, b.top, b.left, b.bottom};
    for (const reference::Pos& p : drawn) {
        EXPECT_TRUE(p.x >= b.left - 1 && p.x <= b.right + 1 && p.y >= b.bottom - 1 && p.y <= b.top + 1)
            << reference::toText(p);
        seen = {std::min(seen.left, p.x), std::min(seen.bottom, p.y), std::max(seen.right, p.x),
                std::max(seen.top, p.y)};
    }
    // A side that is overshot by the one unit of rounding gives -1 here and passes.
    EXPECT_LE(seen.left - b.left, reach);
    EXPECT_LE(seen.bottom - b.bottom, reach);
    EXPECT_LE(b.right - seen.right, reach);
    EXPECT_LE(b.top - seen.top, reach);
}

// A second character shifts the right side by one cell, 325 + 300 = 625. With DI 0,1 the text runs
// up and its height points left, so from 600,100 the box is 200 to 600 by 150 to 325. LO 5 centres
// two cells, 600 x 400, on 500,500: the text starts at 200,300 and its strokes span 250 to 725.
struct LabelCase {
    const char* name;
    std::string plot;
    Box box;  // where the strokes lie, reaching each side within 5 % of the character height
    std::int64_t height;
};

class LabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelTest, StrokesFillTheBoxTheSizeAndDirectionSay)
{
    FullHarness h;
    h.load(GetParam().plot);
    ASSERT_FALSE(h.s.StoppedAt.has_value());
    EXPECT_TRUE(h.s.NotDrawn.empty()) << describeNotDrawn(h.s.NotDrawn);
    expectFills(plottedPositions(h.img.Image1.picture(), h.img.Image1.height()), GetParam().box,
                GetParam().height / 20);
}

// "H" fills the character height and is, in the font, 14 units wide after a left bearing of 4, 16
// units making a character width: at SI 0.5,1 (200 x 400 units, a cell 300 wide) its strokes run
// from 50 to 225 units right of the pen.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelTest,
    ::testing::Values(
        LabelCase{"AbsoluteSize", "IN;SI 0.5,1;PA 100,100;LBH\x03", {150, 100, 325, 500}, 400},
        LabelCase{"TwoCharactersAdvance", "IN;SI 0.5,1;PA 100,100;LBHH\x03", {150, 100, 625, 500}, 400},
        LabelCase{"Upwards", "IN;SI 0.5,1;DI 0,1;PA 600,100;LBH\x03", {200, 150, 600, 325}, 400},
        LabelCase{
            "RelativeDirection", "IN;IP 0,0,100,200;SI 0.5,1;DR 0,50;PA 600,100;LBH\x03", {200, 150, 600, 325}, 400},
        LabelCase{"RelativeSize", "IN;IP 0,0,10000,8000;SR 2,5;PA 100,100;LBH\x03", {150, 100, 325, 500}, 400},
        LabelCase{"TerminatorFromDt", "IN;DT#;SI 0.5,1;PA 100,100;LBH#PA 100,100;", {150, 100, 325, 500}, 400},
        LabelCase{"CentredOrigin", "IN;SI 0.5,1;LO 5;PA 500,500;LBHH\x03", {250, 300, 725, 700}, 400},
        LabelCase{"UserUnitsMoveTheOrigin",
                  "IN;IP 0,0,1000,1000;SC 0,10,0,10;SI 0.5,1;PA 1,1;LBH\x03",
                  {150, 100, 325, 500},
                  400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FullHpglLabel, ThePenGoesOnFromTheLabelsEndInItsState)
{
    FullHarness h;
    // The label starts with the pen up at 100,100 and advances two cells of 300, so PD goes down
    // at 700,100. The second H ends at 625, which is why the row is expected blank from 630 on.
    h.load("IN;SI 0.5,1;PA 100,100;LBHH\x03PD;PA 700,100;PA 800,100;PU;");
    const Positions drawn = plottedPositions(h.img.Image1.picture(), h.img.Image1.height());
    for (long long x = 700; x <= 800; x += 10)
        EXPECT_TRUE(drawn.count({x, 100})) << x;
    for (long long x = 630; x < 700; x += 5)
        EXPECT_FALSE(drawn.count({x, 100})) << "no stroke between the label and the pen: " << x;
}

// --- Commands passed over ---------------------------------------------------------------------

TEST(FullHpglNotDrawn, IsCountedAndThePlotGoesOn)
{
    FullHarness h;
    // The second BZ has no semicolon: the letters of PA end its numbers, and PA must still be run.
    h.load("IN;PA 10,10;PD;PA 20,10;BZ 1,2,3,4,5,6;IW 0,0,10,10;BZ1,2,3,4,5,6PA 30,30;PU;\r\n");
    EXPECT_FALSE(h.s.StoppedAt.has_value()) << h.s.StoppedAt->command;
    EXPECT_EQ(describeNotDrawn(h.s.NotDrawn), "3 commands not drawn: BZ (×2), IW");
    const std::vector<std::string> written = strokes(h.save());
    EXPECT_EQ(written, strokes("PA 10,10;PD;PA 20,10;PA 30,30;PU;"));
    // Saving interprets the plot again, and the figures stay at 3 rather than growing to 6.
    EXPECT_EQ(describeNotDrawn(h.s.NotDrawn), "3 commands not drawn: BZ (×2), IW") << "the output pass counts too";
}

TEST(FullHpglNotDrawn, OneCommandAndNone)
{
    // The noun follows the sum of the counts, not the number of entries, and a count is shown only
    // above one. Unprintable bytes of a name come out as hex escapes.
    EXPECT_EQ(describeNotDrawn({{"LB", 1}}), "1 command not drawn: LB");
    EXPECT_EQ(describeNotDrawn({{"LB", 1}, {"WG", 2}}), "3 commands not drawn: LB, WG (×2)");
    EXPECT_EQ(describeNotDrawn({{std::string("\x01Z", 2), 1}}), "1 command not drawn: \\x01Z");
    EXPECT_EQ(describeNotDrawn({}), "");
}

TEST(FullHpglNotDrawn, AnUnknownFirstCommandStillEndsTheInterpretation)
{
    FullHarness h;
    // Passing over does not apply to the first command, so data that is no plot at all is stopped
    // at command 1 instead of being read to its end.
    h.load("BM\x01\x02;PA 10,10;PD;PA 20,20;");
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    EXPECT_EQ(h.s.StoppedAt->commandNumber, 1);
    EXPECT_FALSE(looksLikePlot(h.s.StoppedAt));
}

TEST(FullHpglNotDrawn, TheDefaultModeStillStopsThere)
{
    EngineHarness h;
    h.load("IN;PA 10,10;PD;PA 20,10;LBtext\x03PA 30,30;PU;");
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    // Commands are counted from 1: IN, PA, PD, PA, and then LB is the fifth.
    EXPECT_EQ(h.s.StoppedAt->commandNumber, 5);
    EXPECT_TRUE(h.s.NotDrawn.empty());
}

TEST(StopQuote, ShowsTheEscapeBytes)
{
    EngineHarness h;
    h.load("\x1b.Y\n\x1b.I81;;17:IN;PA 10,10;");
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    // The quote leaves out the line feed between the two escapes and ends at the first semicolon.
    EXPECT_EQ(h.s.StoppedAt->command, "\x1b.Y\x1b.I81;");
    EXPECT_EQ(h.s.StoppedAt->offset, 0);
    EXPECT_NE(describeStop(*h.s.StoppedAt).find("\"\\x1B.Y\\x1B.I81;\""), std::string::npos)
        << describeStop(*h.s.StoppedAt);
}

}  // namespace
}  // namespace korvelin::test
