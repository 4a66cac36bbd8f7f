// Aperture macros: every primitive, exposure, rotation about the macro origin, and the
// arithmetic of their values, each as one flash checked against its analytic geometry.
#include "CaseNames.h"
#include "gerber/GerberFixture.h"

#include <numbers>

namespace korvelin::test {
namespace {

using korvelin::test::PrintTo;
constexpr double Pi = std::numbers::pi;

struct MacroCase {
    const char* name;
    const char* macro;       // the statements after %AMM*
    // Either empty or starting with its own comma: ",1X2X1" gives %ADD10M,1X2X1*% and "" gives
    // %ADD10M*%.
    const char* parameters;  // after %ADD10M
    double area;             // mm²
    int outlines;
    int holes;
    double minX, minY, maxX, maxY;
};

class GerberMacro : public ::testing::TestWithParam<MacroCase> {};

TEST_P(GerberMacro, FlashHasItsGeometry)
{
    const MacroCase& c = GetParam();
    // The last macro statement brings its own * and newline, so only the closing % is added here.
    // The single flash at the origin leaves the macro's coordinates unshifted in the measured
    // bounds.
    const std::string file =
        gerberFile(std::string("%AMM*\n") + c.macro + "%\n%ADD10M" + c.parameters + "*%\nD10*\nX0Y0D03*\n");
    const gerber::CopperLayer layer = gerber::readGerber("macro.gbr", file);
    // An unsupported command ends the reading without an exception, so without this check a
    // partial image would be measured.
    ASSERT_FALSE(layer.stop) << layer.stop->reason;
    const ImageMeasure m = measure(layer.dark);
    expectMeasures(m, c);
}

// In UnaryMinusAndVariables the parameters 1, 2 and 1 give a diameter of -(-1) x 2 = 2 and a
// centre at (1, -1), hence x from 0 to 2 and y from -2 to 0. ExposureOffCutsEarlierPrimitives
// leaves a ring with a smaller disc inside it: the exposure-off circle cuts what precedes it but
// not the disc added afterwards. In Moire the cross-hair splits both the inner disc and the gap
// between the rings into four, which makes 8 holes in one outline.
const MacroCase macroCases[] = {
    // 1 + 2 x 3 - (4 - 2) / 2 = 6, with a comment before it.
    {"CircleDiameterFromExpression", "0 a comment, with commas*\n1,1,1+2x3-(4-2)/2,0,0*\n", "", 9 * Pi, 1, 0, -3, -3, 3,
     3},
    {"UnaryMinusAndVariables", "1,1,-(-$1)x$2,$3,-$3*\n", ",1X2X1", Pi, 1, 0, 0, -2, 2, 0},
    {"AssignmentsFromParameters", "$3=$1X2*\n$4=$3-$2*\n21,1,$3,$4,0,0,0*\n", ",1X0.5", 3, 1, 0, -1, -0.75, 1, 0.75},
    {"UnsetVariableIsZero", "1,1,2+$7,0,0*\n", ",1", Pi, 1, 0, -1, -1, 1, 1},
    {"ExposureOffCutsEarlierPrimitives", "1,1,2,0,0*\n1,0,1,0,0*\n1,1,0.5,0,0*\n", "", Pi*(1 - 0.25) + Pi / 16, 2, 1,
     -1, -1, 1, 1},
    {"CentreLineRotated", "21,1,2,0.5,1,0,90*\n", "", 1, 1, 0, -0.25, 0, 0.25, 2},
    {"VectorLine", "20,1,0.5,0,0,2,0,0*\n", "", 1, 1, 0, 0, -0.25, 2, 0.25},
    {"VectorLineRotatedAboutOrigin", "20,1,0.5,0,0,2,0,90*\n", "", 1, 1, 0, -0.25, 0, 0.25, 2},
    {"LowerLeftLine", "22,1,2,1,1,1,0*\n", "", 2, 1, 0, 1, 1, 3, 2},
    {"OutlineRotated", "4,1,3,0,0,1,0,0,1,0,0,$1*\n", ",90", 0.5, 1, 0, -1, 0, 0, 1},
    {"OutlineClockwise", "4,1,4,0,0,0,1,1,1,1,0,0,0,0*\n", "", 1, 1, 0, 0, 0, 1, 1},
    {"RegularPolygon", "5,1,6,1,0,2,0*\n", "", 3 * std::sqrt(3.0) / 2, 1, 0, 0, -std::sqrt(3.0) / 2, 2,
     std::sqrt(3.0) / 2},
    {"CircleRotatedAboutOrigin", "1,1,1,2,0,90*\n", "", Pi / 4, 1, 0, -0.5, 1.5, 0.5, 2.5},
    // Two rings (1 to 0.9, 0.8 to 0.7) and a cross-hair of 2.5 x 0.05 bars.
    {"Moire", "6,0,0,2,0.1,0.1,2,0.05,2.5,0*\n", "",
     Pi*(0.19 + 0.15) + 2 * 2.5 * 0.05 - 0.05 * 0.05 - 4 * 0.05 * (0.1 + 0.1), 1, 8, -1.25, -1.25, 1.25, 1.25},
};

INSTANTIATE_TEST_SUITE_P(Primitives, GerberMacro, ::testing::ValuesIn(macroCases), CaseName());

TEST(GerberMacroFlash, IsMirroredRotatedAndScaledLikeAnyAperture)
{
    const std::string file =
        gerberFile("%AMT*\n4,1,3,0,0,2,0,0,1,0,0,0*%\n%ADD10T*%\n%LMY*%\n%LR90*%\n%LS0.5*%\nD10*\nX5000Y0D03*\n");
    // The triangle has an area of 1 mm², and scaling both axes by 0.5 leaves a quarter of it.
    const ImageMeasure m = measure(gerber::readGerber("m.gbr", file).dark);
    // (2, 0) and (0, 1): mirrored in y -> (2, 0), (0, -1); turned -> (0, 2), (1, 0); halved; moved.
    EXPECT_NEAR(m.area, 0.25, 0.001);
    // The bounds check the order of the transformations, which the area cannot. Turning before
    // mirroring would put the triangle left of x = 5 and below y = 0.
    EXPECT_NEAR(m.minX, 5, ShapeTolerance);
    EXPECT_NEAR(m.maxX, 5.5, ShapeTolerance);
    EXPECT_NEAR(m.minY, 0, ShapeTolerance);
    EXPECT_NEAR(m.maxY, 1, ShapeTolerance);
}

}  // namespace
}  // namespace korvelin::test
