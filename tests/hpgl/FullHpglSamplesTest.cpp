// The real plots of the shared sample folder in the full HPGL mode: every one runs to its end;
// the output written with no mask holds only strokes and the copied setup commands, and re-plots
// to the pixels the plot drew, in the full mode and, where it copies nothing beyond SP, IP and
// SC, in the default mode as well.
#include "hpgl/FullHpglSupport.h"

#include <algorithm>
#include <cctype>

namespace korvelin::test {
namespace {

struct FullSample {
    const char* path;        // under the sample folder
    bool copiesOnlyDefault;  // its output copies no command beyond SP, IP and SC
    bool fills;              // it fills polygons
};

const FullSample Samples[] = {
    {"eagle-dip8sample/dip8sample.hpgl", true, false},
    {"eagle-pwmexample/pwmexample.hpgl", true, false},
    {"eagle-simplecircle/simplecircle.hpgl", true, false},
    {"hpgl2gcode-test/test.hpgl", true, false},
    {"kicad-laser/laser-B_Cu.plt", false, true},
    {"random-led-controller/randomLEDController_Pen3.plt", false, false},
    {"random-led-controller/randomLEDController_Pen9.plt", false, false},
};

void PrintTo(const FullSample& p, std::ostream* os)
{
    *os << p.path;
}

class FullSampleTest : public SampleFileTest<FullSample> {};

INSTANTIATE_TEST_SUITE_P(Samples, FullSampleTest, ::testing::ValuesIn(Samples),
                         sampleTestName<::testing::TestParamInfo<FullSample>>);

TEST_P(FullSampleTest, RunsToItsEndAndItsOutputRePlotsToTheSamePixels)
{
    FullHarness h;
    h.load(bytes);
    EXPECT_FALSE(h.s.StoppedAt.has_value()) << h.s.StoppedAt->command;
    const Bitmap original = h.img.Image1.picture();
    const std::string out = h.save();
    EXPECT_FALSE(h.s.StoppedAt.has_value()) << h.s.StoppedAt->command;

    bool onlyDefault = true;
    for (const std::string& command : outputCommands(out)) {
        const std::string m = command.substr(0, 2);
        for (const char* drawing : {"PR", "CI", "AA", "AR", "EA", "ER", "RA", "RR", "PM", "FP", "EP"})
            ASSERT_NE(m, drawing) << "written as strokes: " << command;
        onlyDefault =
            onlyDefault && (m == "PA" || m == "PU" || m == "PD" || m == "IN" || m == "SP" || m == "IP" || m == "SC");
    }
    EXPECT_EQ(onlyDefault, GetParam().copiesOnlyDefault);

    for (const bool fullMode : {true, false}) {
        if (!fullMode && !onlyDefault)
            continue;
        std::optional<InterpretationStop> stop;
        const Bitmap again = replotFull(out, original.width(), original.height(), fullMode, &stop);
        EXPECT_FALSE(stop.has_value()) << stop->command;
        EXPECT_TRUE(again == original) << (fullMode ? "full mode" : "default mode");
    }
}

TEST_P(FullSampleTest, DrawsEverythingTheDefaultModeDrawsAndMore)
{
    EngineHarness plain;
    plain.load(bytes);
    FullHarness full;
    full.load(bytes);
    const Positions before = plottedPositions(plain.img.Image1.picture(), plain.img.Image1.height());
    const Positions after = plottedPositions(full.img.Image1.picture(), full.img.Image1.height());
    ASSERT_TRUE(plain.s.StoppedAt.has_value()) << "every sample stops in the default mode";
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
    if (GetParam().fills) {
        EXPECT_GT(after.size(), 10 * before.size());
    }
}

TEST_P(FullSampleTest, TheOutputLiftsThePenOverTheMask)
{
    FullHarness h;
    h.load(bytes);
    const int height = h.img.Image1.height();
    const Positions input = plottedPositions(h.img.Image1.picture(), height);
    // Bars six columns wide: a stroke is lifted at the first masked column it reaches, so the
    // re-plotted output never reaches the four inside.
    Bitmap& work = h.img.Image3.picture();
    for (int row = 0; row < work.height(); ++row)
        for (int x = 0; x < work.width(); ++x)
            if (x % 37 < 6)
                work.setPixel(x, row, rgb(0, 0, 0));
    const std::string out = h.save();
    std::optional<InterpretationStop> stop;
    const Positions again = plottedPositions(replotFull(out, work.width(), height, true, &stop), height);
    EXPECT_FALSE(stop.has_value()) << stop->command;
    std::size_t outside = 0;
    std::size_t kept = 0;
    for (const reference::Pos& p : again)
        ASSERT_FALSE(p.x % 37 >= 1 && p.x % 37 <= 4) << reference::toText(p);
    for (const reference::Pos& p : input) {
        if (p.x % 37 >= 7 && p.x % 37 <= 35) {
            ++outside;
            kept += again.count(p);
        }
    }
    EXPECT_GE(kept, outside * 95 / 100) << "the strokes beside the bars are drawn";
}

TEST(FullSamples, KicadPadsAreFilledWithHatching)
{
    KORVELIN_REQUIRE_SAMPLES();
    FullHarness h;
    h.load(readFile((samplesDir() / "kicad-laser" / "laser-B_Cu.plt").string()));
    // "PA 4704,6059;PD;PM 0; PA 4644,6059;PA 4644,5967;PA 4704,5967;..." is a 60 x 92 pad, filled
    // at PT 0.1 (4 units): every point inside is within 2 units of a stroke.
    for (long long y = 5968; y < 6059; ++y)
        for (long long x = 4645; x < 4704; x += 7)
            EXPECT_LE(nearest(h, {x, y}, 3), 2.0) << x << "," << y;
    // A round pad: "PA 4602,5997;PM 0; PA 4572,5997;CI 30;PM 2; FP; EP;".
    for (long long y = 5970; y <= 6024; y += 3)
        EXPECT_LE(nearest(h, {4572, y}, 3), 2.0) << y;
}

}  // namespace
}  // namespace korvelin::test
