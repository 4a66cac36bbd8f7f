// The Gerber reader draws each construct as the format defines it: checked as geometry (area
// against its analytic value, outlines, holes and bounds), one small file per case.
#include "CaseNames.h"
#include "gerber/GerberFixture.h"

#include <numbers>

namespace korvelin::test {
namespace {

using korvelin::test::PrintTo;
constexpr double Pi = std::numbers::pi;

// The measure fields need exactly these names because expectMeasures is a template that reads them
// from any case type.
struct ShapeCase {
    const char* name;
    std::string file;
    double area;  // mm²
    int outlines;
    int holes;
    double minX, minY, maxX, maxY;  // mm
};

class GerberShape : public ::testing::TestWithParam<ShapeCase> {};

// Measures the dark image twice. The first pass compares area, contour counts and bounds with the
// case; the second unites the paths again to show that they were already disjoint.
TEST_P(GerberShape, HasItsAreaOutlinesAndBounds)
{
    const ShapeCase& c = GetParam();
    const gerber::CopperLayer layer = gerber::readGerber("case.gbr", c.file);
    // Unsupported constructs set stop instead of throwing. The check ends the test here, since the
    // figures of a half-read file would only mislead.
    ASSERT_FALSE(layer.stop) << layer.stop->reason;
    const ImageMeasure m = measure(layer.dark);
    expectMeasures(m, c);
    // Area sums the signed areas of the paths, so two overlapping outlines would count their
    // common part twice, while the union counts it once. The tolerance is tight because both
    // figures come from the same polygons and the chord error cancels out.
    EXPECT_NEAR(reunitedArea(layer.dark), m.area, 1e-6) << "the image overlaps itself";
}

// Area of a disc of radius r inside the strip |y| < h, on one side of the y axis.
double halfStrip(double r, double h)
{
    // This is the integral of sqrt(r² - y²) for y from -h to h. It needs 0 <= h <= r, otherwise
    // the root and the arcsine give NaN. For r = 1 and h = 0.1 it is about 0.1997, just under the
    // 0.2 of a plain rectangle. Thermal subtracts the value for the inner radius from that for the
    // outer one to get the area each gap removes from the ring.
    return h * std::sqrt(r * r - h * h) + r * r * std::asin(h / r);
}

const ShapeCase shapeCases[] = {
    {"CircleFlash", gerberFile("%ADD10C,1*%\nD10*\nX0Y0D03*\n"), Pi / 4, 1, 0, -0.5, -0.5, 0.5, 0.5},
    {"CircleWithHole", gerberFile("%ADD10C,1X0.4*%\nD10*\nX0Y0D03*\n"), Pi / 4 * (1 - 0.16), 1, 1, -0.5, -0.5, 0.5,
     0.5},
    {"Rectangle", gerberFile("%ADD10R,2X1*%\nD10*\nX1000Y500D03*\n"), 2, 1, 0, 0, 0, 2, 1},
    {"RectangleWithHole", gerberFile("%ADD10R,2X1X0.5*%\nD10*\nX0Y0D03*\n"), 2 - Pi / 16, 1, 1, -1, -0.5, 1, 0.5},
    {"Obround", gerberFile("%ADD10O,2X1*%\nD10*\nX0Y0D03*\n"), 1 + Pi / 4, 1, 0, -1, -0.5, 1, 0.5},
    {"ObroundUprightWithHole", gerberFile("%ADD10O,1X3X0.5*%\nD10*\nX0Y0D03*\n"), 2 + Pi / 4 - Pi / 16, 1, 1, -0.5,
     -1.5, 0.5, 1.5},
    {"Hexagon", gerberFile("%ADD10P,2X6*%\nD10*\nX0Y0D03*\n"), 3 * std::sqrt(3.0) / 2, 1, 0, -1, -std::sqrt(3.0) / 2, 1,
     std::sqrt(3.0) / 2},
    {"SquareTurnedWithHole", gerberFile("%ADD10P,2X4X45X0.5*%\nD10*\nX0Y0D03*\n"), 2 - Pi / 16, 1, 1, -std::sqrt(0.5),
     -std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5)},
    {"StadiumDraw", gerberFile("%ADD10C,0.5*%\nD10*\nX0Y0D02*\nG01X3000Y0D01*\n"), 1.5 + Pi / 16, 1, 0, -0.25, -0.25,
     3.25, 0.25},
    // A 0.5 x 1 rectangle along (3, 4): its area plus the length times its width across the move.
    {"RectangleDraw", gerberFile("%ADD10R,0.5X1*%\nD10*\nX0Y0D02*\nG01X3000Y4000D01*\n"),
     0.5 + 5 * (0.5 * 0.8 + 1 * 0.6), 1, 0, -0.25, -0.5, 3.25, 4.5},
    {"FullCircleArc", gerberFile("%ADD10C,0.2*%\nD10*\nG75*\nX1000Y0D02*\nG03X1000Y0I-1000J0D01*\n"),
     Pi*(1.1 * 1.1 - 0.9 * 0.9), 1, 1, -1.1, -1.1, 1.1, 1.1},
    {"QuarterArcMultiQuadrant", gerberFile("%ADD10C,0.2*%\nD10*\nG75*\nX2000Y0D02*\nG03X0Y2000I-2000J0D01*\n"),
     Pi / 4 * (2.1 * 2.1 - 1.9 * 1.9) + Pi * 0.01, 1, 0, -0.1, -0.1, 2.1, 2.1},
    {"QuarterArcSingleQuadrant", gerberFile("%ADD10C,0.2*%\nD10*\nG74*\nX2000Y0D02*\nG03X0Y2000I2000J0D01*\n"),
     Pi / 4 * (2.1 * 2.1 - 1.9 * 1.9) + Pi * 0.01, 1, 0, -0.1, -0.1, 2.1, 2.1},
    {"ClockwiseArcMultiQuadrant", gerberFile("%ADD10C,0.2*%\nD10*\nG75*\nX0Y2000D02*\nG02X0Y-2000I0J-2000D01*\n"),
     Pi / 2 * (2.1 * 2.1 - 1.9 * 1.9) + Pi * 0.01, 1, 0, -0.1, -2.1, 2.1, 2.1},
    // Apertures wider than the arc's radius: everything within half the width of the arc. The
    // quarter's area is the union of the 2.5 mm quarter disc and the 1.5 mm end discs (numerically).
    {"QuarterArcWiderThanItsRadius", gerberFile("%ADD10C,3*%\nD10*\nG75*\nX1000Y0D02*\nG03X0Y1000I-1000J0D01*\n"),
     11.7501, 1, 0, -1.5, -1.5, 2.5, 2.5},
    {"FullCircleWiderThanItsRadius", gerberFile("%ADD10C,3*%\nD10*\nG75*\nX1000Y0D02*\nG03X1000Y0I-1000J0D01*\n"),
     Pi * 2.5 * 2.5, 1, 0, -2.5, -2.5, 2.5, 2.5},
    {"RegionHalfDiscG75", gerberFile("G75*\nG36*\nX-1000Y0D02*\nG01X1000Y0D01*\nG03X-1000Y0I-1000J0D01*\nG37*\n"),
     Pi / 2, 1, 0, -1, 0, 1, 1},
    {"RegionQuarterDiscG74",
     gerberFile("G74*\nG36*\nX0Y0D02*\nG01X1000Y0D01*\nG03X0Y1000I1000J0D01*\nG01X0Y0D01*\nG37*\n"), Pi / 4, 1, 0, 0, 0,
     1, 1},
    {"RegionTwoContours",
     gerberFile(
         "G36*\nX0Y0D02*\nG01X1000D01*\nY1000D01*\nX0D01*\nX2000Y0D02*\nX3000D01*\nY2000D01*\nX2000D01*\nG37*\n"),
     3, 2, 0, 0, 0, 3, 2},
    {"ClearCutsEverythingBefore",
     gerberFile(
         "%ADD10R,4X4*%\n%ADD11C,2*%\n%ADD12C,1*%\nD10*\nX0Y0D03*\n%LPC*%\nD11*\nX0Y0D03*\n%LPD*%\nD12*\nX0Y0D03*\n"),
     16 - Pi + Pi / 4, 2, 1, -2, -2, 2, 2},
    {"ClearDoesNotCutWhatFollows",
     gerberFile("%ADD10C,2*%\n%ADD11R,1X1*%\n%LPC*%\nD10*\nX0Y0D03*\n%LPD*%\nD11*\nX0Y0D03*\n"), 1, 1, 0, -0.5, -0.5,
     0.5, 0.5},
    {"StepAndRepeat", gerberFile("%ADD10C,1*%\n%SRX3Y2I2J3*%\nD10*\nX0Y0D03*\n%SR*%\n"), 6 * Pi / 4, 6, 0, -0.5, -0.5,
     4.5, 3.5},
    {"ApertureBlockWithClear",
     gerberFile("%ADD10R,1X1*%\n%ADD11C,0.5*%\n%ABD20*%\nD10*\nX0Y0D03*\n%LPC*%\nD11*\nX0Y0D03*\n%LPD*%\n%AB*%\nD20*"
                "\nX5000Y5000D03*\nX10000Y5000D03*\n"),
     2 * (1 - Pi / 16), 2, 2, 4.5, 4.5, 10.5, 5.5},
    {"NestedApertureBlocks",
     gerberFile("%ADD10R,1X1*%\n%ABD20*%\n%ABD21*%\nD10*\nX0Y0D03*\nX2000Y0D03*\n%AB*%\nD21*\nX0Y0D03*\nX0Y2000D03*\n%"
                "AB*%\nD20*\nX10000Y0D03*\n"),
     4, 4, 0, 9.5, -0.5, 12.5, 2.5},
    {"BlockFlashedClearInverts",
     gerberFile(
         "%ADD10R,4X4*%\n%ADD11R,1X1*%\n%ABD20*%\nD11*\nX0Y0D03*\n%AB*%\nD10*\nX0Y0D03*\n%LPC*%\nD20*\nX0Y0D03*\n"),
     15, 1, 1, -2, -2, 2, 2},
    {"MirroredRotatedScaledFlash", gerberFile("%ADD10R,2X1*%\n%LMX*%\n%LR90*%\n%LS2*%\nD10*\nX0Y0D03*\n"), 8, 1, 0, -1,
     -2, 1, 2},
    {"ScaledCircleDraw", gerberFile("%ADD10C,0.5*%\n%LS2*%\nD10*\nX0Y0D02*\nG01X2000Y0D01*\n"), 2 + Pi / 4, 1, 0, -0.5,
     -0.5, 2.5, 0.5},
    {"TrailingZerosOmitted", gerberFile("%ADD10R,1X1*%\nD10*\nX02Y01D03*\n", "%FSTAX33Y33*%\n%MOMM*%\n"), 1, 1, 0, 19.5,
     9.5, 20.5, 10.5},
    {"LeadingZerosOmitted", gerberFile("%ADD10R,1X1*%\nD10*\nX20000Y-10000D03*\n", "%FSLAX33Y33*%\n%MOMM*%\n"), 1, 1, 0,
     19.5, -10.5, 20.5, -9.5},
    {"Inch", gerberFile("%ADD10C,0.1*%\nD10*\nX10000Y0D03*\n", "%FSLAX24Y24*%\n%MOIN*%\n"), Pi / 4 * 2.54 * 2.54, 1, 0,
     25.4 - 1.27, -1.27, 25.4 + 1.27, 1.27},
    {"InchByOldCode", gerberFile("G70*\n%ADD10C,0.1*%\nD10*\nX10000Y0D03*\n", "%FSLAX24Y24*%\n"), Pi / 4 * 2.54 * 2.54,
     1, 0, 25.4 - 1.27, -1.27, 25.4 + 1.27, 1.27},
    {"Incremental", gerberFile("%ADD10R,1X1*%\nD10*\nX2000Y1000D03*\nX2000Y-3000D03*\n", "%FSLIX33Y33*%\n%MOMM*%\n"), 2,
     2, 0, 1.5, -2.5, 4.5, 1.5},
    {"ModalCoordinates", gerberFile("%ADD10C,0.2*%\nD10*\nX1000Y1000D02*\nG01X3000D01*\nY2000D01*\n"),
     // two stadiums sharing the disc at the corner, and the corner's square outside it
     0.6 + Pi * 0.01 - (0.01 - Pi * 0.01 / 4), 1, 0, 0.9, 0.9, 3.1, 2.1},
    {"OldSelectAndModalDraw", gerberFile("%ADD10C,0.2*%\nG54D10*\nX0Y0D02*\nX1000Y0D01*\nX2000Y0*\n"),
     2 * 0.2 + Pi * 0.01, 1, 0, -0.1, -0.1, 2.1, 0.1},
    {"Thermal", gerberFile("%AMTH*\n7,0,0,2,1.5,0.2,0*%\n%ADD10TH*%\nD10*\nX0Y0D03*\n"),
     Pi*(1 - 0.5625) - 4 * (halfStrip(1, 0.1) - halfStrip(0.75, 0.1)), 4, 0, -std::sqrt(0.99), -std::sqrt(0.99),
     std::sqrt(0.99), std::sqrt(0.99)},
};

INSTANTIATE_TEST_SUITE_P(Constructs, GerberShape, ::testing::ValuesIn(shapeCases), CaseName());

// Covers the fields of CopperLayer that the geometry cases leave unchecked: the number of drawing
// commands and the unit of the file.
TEST(GerberReader, CountsDrawingCommandsAndStatesTheUnit)
{
    const gerber::CopperLayer inch = gerber::readGerber(
        "a.gbr", gerberFile("%ADD10C,0.1*%\nD10*\nX0Y0D03*\nX10000Y0D01*\nG36*\nX0Y0D02*\nX1D01*\nY1D01*\nG37*\n",
                            "%FSLAX24Y24*%\n%MOIN*%\n"));
    // The flash, the line and the region make three. The region counts once, however many D01
    // edges it has, and the D02 move inside it does not count.
    EXPECT_EQ(inch.commands, 3u);
    EXPECT_FALSE(inch.metric);
    // The unit comes from the header alone, so a file that draws nothing still reports it.
    EXPECT_TRUE(gerber::readGerber("b.gbr", gerberFile("")).metric);
}

// Checks that file, aperture and object attributes, names and comments neither draw nor stop the
// reading.
TEST(GerberReader, AttributesAndCommentsAreReadAndIgnored)
{
    // The comment holds a D01, an X5 and a lone percent sign: none of them may be taken for a
    // command or for the start of an extended one. %IPPOS asks for the normal image and passes,
    // whereas the %IPNEG of the stop cases ends the reading.
    const std::string body =
        "%TF.GenerationSoftware,Some CAD,7.0*%\n%TA.AperFunction,SMDPad,CuDef*%\n%ADD10C,1*%\n%TD*%\n"
        "G04 a comment with D01 X5 and 50% in it*\n%TO.C,R1*%\nD10*\nX0Y0D03*\n%TD*%\n%LNTOP*%\n%INBOARD*%\n%IPPOS*%\n";
    const gerber::CopperLayer layer = gerber::readGerber("a.gbr", gerberFile(body));
    EXPECT_FALSE(layer.stop);
    // A circle's polygon may be 1 % too small, which is about 0.008 mm² for this 1 mm disc, so
    // 0.01 just covers it.
    EXPECT_NEAR(measure(layer.dark).area, Pi / 4, 0.01);
}

TEST(GerberReader, FileWithoutEndOfProgramIsReadWhenComplete)
{
    // Put together by hand because gerberFile would append the M02 this test leaves out. The last
    // command does have its closing *, which is what makes the file complete.
    const gerber::CopperLayer layer =
        gerber::readGerber("a.gbr", std::string(MetricHeader) + "%ADD10C,1*%\nD10*\nX0Y0D03*\n");
    EXPECT_FALSE(layer.stop);
    EXPECT_NEAR(measure(layer.dark).area, Pi / 4, 0.01);
}

// A file the reader gives up on without refusing it: the image so far is returned together with
// the place and the reason of the stop.
struct StopCase {
    const char* name;
    std::string body;
    int line;
    // The command as written in the file, including its closing * and, for an extended command,
    // both percent signs.
    const char* command;
    const char* reason;
    double areaBefore;  // what came before the stop stays
};

class GerberStop : public ::testing::TestWithParam<StopCase> {};

// Each file first draws a 1 mm disc that must survive, then runs the case's body up to the command
// that ends the reading.
TEST_P(GerberStop, EndsReadingWithWhatCameBefore)
{
    const StopCase& c = GetParam();
    const gerber::CopperLayer layer = gerber::readGerber("a.gbr", gerberFile("%ADD10C,1*%\nD10*\nX0Y0D03*\n" + c.body));
    // Has to be an ASSERT: the lines below dereference stop, which is empty when the reader
    // accepted everything.
    ASSERT_TRUE(layer.stop);
    EXPECT_EQ(layer.stop->line, c.line);
    EXPECT_EQ(layer.stop->command, c.command);
    EXPECT_EQ(layer.stop->reason, c.reason);
    // Checks both sides of the stop: losing the first disc lowers the area, and drawing anything
    // from the stopping command onwards raises it.
    EXPECT_NEAR(measure(layer.dark).area, c.areaBefore, 0.01);
}

// UnknownGCode puts a valid flash after the bad command; if reading went on, the area would double
// to Pi / 2. In OpenRegionIsDropped the triangle collected before the flash reaches outside the
// disc, so keeping the unfinished region would show in the area too.
const StopCase stopCases[] = {
    {"UnknownGCode", "G12*\nX5000Y0D03*\n", 6, "G12*", "unknown G code", Pi / 4},
    {"LineWithMacroAperture", "%AMBOX*\n21,1,1,1,0,0,0*%\n%ADD11BOX*%\nD11*\nX5000Y0D01*\n", 10, "X5000Y0D01*",
     "a line drawn with aperture D11 (BOX): only round and rectangular apertures can draw", Pi / 4},
    {"ArcWithRectangle", "%ADD11R,1X1*%\nD11*\nG75*\nG03X0Y0I1000J0D01*\n", 9, "G03X0Y0I1000J0D01*",
     "an arc drawn with aperture D11 (R): only round apertures can draw arcs", Pi / 4},
    {"NegativeImage", "%IPNEG*%\n", 6, "%IPNEG*%", "image transformations of old files are not supported", Pi / 4},
    {"OpenRegionIsDropped", "G36*\nX0Y0D02*\nX1000D01*\nY1000D01*\nX0Y5000D03*\n", 10, "X0Y5000D03*",
     "a flash inside a region", Pi / 4},
};

INSTANTIATE_TEST_SUITE_P(Commands, GerberStop, ::testing::ValuesIn(stopCases), CaseName());

struct SniffCase {
    const char* name;
    // Only the beginning of a file's content; the test passes no file name, so the text alone has
    // to decide.
    const char* head;
    bool gerber;
};

class GerberSniff : public ::testing::TestWithParam<SniffCase> {};

TEST_P(GerberSniff, RecognisesTheContent)
{
    EXPECT_EQ(gerber::looksLikeGerber(GetParam().head), GetParam().gerber);
}

// The positive heads all reach a format statement, with nothing but space, comments, attributes or
// the unit before it. DrawingFirst has the same statement but after a flash, and is turned down.
// AttributeWithoutEnd begins like a Gerber file, yet its percent sign is never closed and no
// format follows.
const SniffCase sniffCases[] = {
    {"FormatFirst", "%FSLAX46Y46*%\n%MOMM*%", true},
    {"CommentFirstAfterSpace", "\r\n  G04 Layer*\n%FSLAX24Y24*%", true},
    {"FileAttributesFirst", "%TF.GenerationSoftware,KiCad*%\n%TF.FileFunction,Copper,L1,Top*%\n%FSLAX46Y46*%", true},
    {"UnitFirst", "%MOIN*%\n%FSLAX24Y24*%", true},
    {"Excellon", "M48\nMETRIC,TZ\nT1C0.8\n", false},
    {"Hpgl", "IN;SP1;PU0,0;PD100,0;", false},
    {"DrawingFirst", "X0Y0D03*\n%FSLAX24Y24*%", false},
    {"AttributeWithoutEnd", "%TF.Part,Single*", false},
    {"Empty", "", false},
};

INSTANTIATE_TEST_SUITE_P(Heads, GerberSniff, ::testing::ValuesIn(sniffCases), CaseName());

}  // namespace
}  // namespace korvelin::test
