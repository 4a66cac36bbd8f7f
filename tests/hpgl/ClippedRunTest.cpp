// Saving random plots whose strokes cross the edges of a small raster and run far outside it: the
// lines written and the pixels drawn equal the per-step reference, whether the work raster is
// white, masked at random, or of another size than the drawing (which the engine tests position
// by position).
#include "CaseNames.h"
#include "hpgl/EngineHarness.h"
#include "hpgl/ReferencePlotter.h"

#include <random>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

std::string randomPlot(std::mt19937& random)
{
    std::uniform_int_distribution<int> near(-90, 160);
    std::uniform_int_distribution<int> pick(0, 99);
    std::string plot = "IN;SP1;";
    for (int k = 0; k < 40; ++k) {
        const int what = pick(random);
        if (what < 15) {
            plot += "PU;";
        } else if (what < 35) {
            plot += "PD;";
        } else {
            // Mostly near the raster; now and then far beyond it (the reference steps every unit).
            const bool far = what >= 95;
            const long long x = far ? (pick(random) < 50 ? -3000 : 3000) : near(random);
            const long long y = far ? (pick(random) < 50 ? 2500 : -2500) : near(random);
            plot += "PA " + std::to_string(x) + "," + std::to_string(y) + ";";
        }
    }
    return plot + "PU;\r\n";
}

Bitmap randomMask(std::mt19937& random, int width, int height)
{
    Bitmap mask(width, height);
    std::uniform_int_distribution<int> pick(0, 99);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int p = pick(random);
            if (p < 25)
                mask.setPixel(x, y, rgb(249, 255, 255));  // masked
            else if (p < 30)
                mask.setPixel(x, y, rgb(250, 0, 0));  // clear
        }
    return mask;
}

struct WorkCase {
    const char* name;
    bool masked;
    int workWidth;  // the drawing is 60 x 40
    int workHeight;
};

class ClippedRunTest : public ::testing::TestWithParam<WorkCase> {};

INSTANTIATE_TEST_SUITE_P(Work, ClippedRunTest,
                         ::testing::Values(WorkCase{"WhiteWorkRaster", false, 60, 40},
                                           WorkCase{"RandomMask", true, 60, 40},
                                           WorkCase{"SmallerMaskedWorkRaster", true, 45, 31},
                                           WorkCase{"LargerMaskedWorkRaster", true, 80, 52}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ClippedRunTest, OutputAndDrawingEqualThePerStepReference)
{
    const WorkCase& c = GetParam();
    std::mt19937 random(31337);
    for (int round = 0; round < 150; ++round) {
        const std::string plot = randomPlot(random);
        const Bitmap mask =
            c.masked ? randomMask(random, c.workWidth, c.workHeight) : Bitmap(c.workWidth, c.workHeight);

        EngineHarness h;
        h.openSource(plot);
        h.img.Image1.setAutoSize(true);
        h.img.Image3.setAutoSize(true);
        h.img.Image1.assign(Bitmap(60, 40));
        h.img.Image3.assign(mask);
        h.s.PenColor = Blue;
        const std::string out = h.save();
        EXPECT_EQ(h.img.Image3.picture().isUntouchedWhite(), !c.masked) << "a white work raster is never read";

        reference::Interpreter ref;
        Bitmap drawing(60, 40);
        ref.drawing = &drawing;
        ref.imageHeight = 40;
        ref.work = &mask;
        ref.run(plot);
        ASSERT_EQ(out, ref.outputText()) << "round " << round << ": " << plot;
        ASSERT_TRUE(h.img.Image1.picture() == drawing) << "round " << round << ": " << plot;
    }
}

}  // namespace
}  // namespace korvelin::test
