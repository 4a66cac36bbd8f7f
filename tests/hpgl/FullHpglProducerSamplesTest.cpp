// The plots of current producers in the full HPGL mode (KiCad 6, pstoedit, GNU plotutils,
// gnuplot's HPGL and PCL 5 terminals): each runs to its end with nothing passed over, draws, and
// its output re-plots to the pixels the plot drew. At a tenth of the size, to keep the rasters small.
#include "hpgl/FullHpglSupport.h"
#include "workflow/NotDrawnReport.h"

namespace korvelin::test {
namespace {

struct ProducerSample {
    const char* path;  // under the sample folder
};

void PrintTo(const ProducerSample& p, std::ostream* os)
{
    *os << p.path;
}

const ProducerSample ProducerSamples[] = {
    {"other-hpgl-producers/board.hpgl"},
    {"other-hpgl-producers/plot-pads.hpgl"},
    {"other-hpgl-producers/hpgl-lines.hpgl"},
    {"other-hpgl-producers/pcl5-filledcurve.pcl"},
    {"kicad6-hpgl/pic_programmer/pic_programmer-F_Cu.plt"},
    {"kicad6-hpgl/pic_programmer/pic_programmer-B_Cu.plt"},
    {"kicad6-hpgl/pic_programmer/pic_programmer-F_Cu-sketch.plt"},
    {"kicad6-hpgl/pic_programmer/pic_programmer-F_Cu-auxorigin.plt"},
    {"kicad6-hpgl/StickHub/StickHub-F_Cu.plt"},
    {"kicad6-hpgl/StickHub/StickHub-B_Cu.plt"},
    {"kicad6-hpgl/StickHub/StickHub-F_Cu-sketch.plt"},
    {"kicad6-hpgl/StickHub/StickHub-F_Cu-auxorigin.plt"},
};

class ProducerSampleTest : public SampleFileTest<ProducerSample> {};

INSTANTIATE_TEST_SUITE_P(Samples, ProducerSampleTest, ::testing::ValuesIn(ProducerSamples),
                         sampleTestName<::testing::TestParamInfo<ProducerSample>>);

TEST_P(ProducerSampleTest, RunsToItsEndAndItsOutputRePlotsToTheSamePixels)
{
    FullHarness h;
    h.openSource(bytes);
    h.s.ScaleDivisor = 10;
    h.engine.run(h.sourcePass(false).as(HpglPass::Operation::XYmax));
    h.useRasters(h.s.WorkBitmap);
    h.engine.run(h.sourcePass(false));
    EXPECT_FALSE(h.s.StoppedAt.has_value()) << h.s.StoppedAt->command;
    EXPECT_TRUE(h.s.NotDrawn.empty()) << describeNotDrawn(h.s.NotDrawn);
    const Bitmap original = h.img.Image1.picture();
    EXPECT_GT(plottedPositions(original, original.height()).size(), 1000u);

    const std::string out = h.save();
    EXPECT_FALSE(h.s.StoppedAt.has_value()) << h.s.StoppedAt->command;
    std::optional<InterpretationStop> stop;
    const Bitmap again = replotFull(out, original.width(), original.height(), true, &stop);
    EXPECT_FALSE(stop.has_value()) << stop->command;
    EXPECT_TRUE(again == original);
}

}  // namespace
}  // namespace korvelin::test
