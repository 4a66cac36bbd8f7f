// Holes drawn larger by the pen's width, 40 plotter units to the millimetre, and a margin of 4 units
// against rounding, scaled with the mask as tool diameters are; the tolerance and the own diameter
// work on top.
#include "DrillHarness.h"

namespace korvelin::test {
namespace {

struct PenCase {
    const char* name;
    double penWidthMm;
    const char* scale;
    bool ownDiameter;  // 32 mil
    const char* tolerance;
    int width;  // of the square hole, in pixels
};

class PenWidth : public ::testing::TestWithParam<PenCase> {};

TEST_P(PenWidth, WidensTheHole)
{
    const PenCase& c = GetParam();
    DrillHarness h;
    h.settings.PenWidthMm = c.penWidthMm;
    h.settings.Edit1 = c.scale;
    h.settings.RadioButton2 = c.ownDiameter;
    h.settings.Edit4 = "32";
    h.settings.Edit3 = c.tolerance;
    h.settings.Shape = HoleShape::Square;
    h.load("T01C0.0236\nT01\nX50000Y25000\n");
    const Box hole = boundsOf(h.layer(), DarkRed);
    EXPECT_EQ(hole.right - hole.left + 1, c.width) << hole;
    EXPECT_EQ(hole.bottom - hole.top + 1, c.width) << hole;
    EXPECT_EQ(h.reader.holeCentres()[0].radius * 2, c.width);
}

INSTANTIATE_TEST_SUITE_P(Cases, PenWidth,
                         ::testing::Values(PenCase{"Off", 0, "100", false, "0", 24},
                                           PenCase{"PointFour", 0.4, "100", false, "0", 44},  // 24 + 16 + 4
                                           PenCase{"PointTwentyFive", 0.25, "100", false, "0", 38},
                                           PenCase{"OnTheTolerance", 0.4, "100", false, "6", 50},
                                           PenCase{"HalfScale", 0.4, "50", false, "0", 22},  // (24 + 16 + 4) / 2
                                           PenCase{"OwnDiameterOff", 0, "100", true, "0", 32},
                                           PenCase{"OwnDiameter", 0.4, "100", true, "0", 52},
                                           PenCase{"OwnDiameterHalfScale", 0.4, "50", true, "0",
                                                   42},  // 32 + (16 + 4) / 2
                                           PenCase{"NegativeIsOff", -1, "100", false, "0", 24}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::test
