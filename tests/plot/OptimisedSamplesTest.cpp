// The reordered output of whole saves: fills drawn back and forth inside their area and never
// over a hole or a mask, and every real sample (full HPGL mode, with and without a mask)
// re-plotting to the pixels of the plain output, the fill connections aside, with figures no
// worse.
#include "hpgl/FillAreas.h"
#include "hpgl/FullHpglSupport.h"
#include "plot/FillIndex.h"
#include "plot/PlotInk.h"
#include "plot/PlotStats.h"
#include "workflow/OptimisedOutput.h"

namespace korvelin::test {
namespace {

struct Saved {
    std::string plain;
    std::string optimised;
    std::vector<plot::Area> areas;
    int width = 0, height = 0;
};

std::vector<plot::Area> areasOf(const FillAreas& fills)
{
    std::vector<plot::Area> areas;
    for (const FilledArea& f : fills.areas) {
        plot::Area area;
        area.nonZero = f.rule == FillRule::NonZero;
        for (const auto& ring : f.rings) {
            area.rings.emplace_back();
            for (const RealPoint& p : ring)
                area.rings.back().push_back({double(p.x), double(p.y)});
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

// Saves `source` in the full mode, with columns of the work raster masked where `masked` says.
template <class Masked>
Saved saveBothWays(const std::string& source, Masked masked)
{
    FullHarness h;
    h.load(source);
    Bitmap& work = h.img.Image3.picture();
    for (int row = 0; row < work.height(); ++row)
        for (int x = 0; x < work.width(); ++x)
            if (masked(x))
                work.setPixel(x, row, rgb(0, 0, 0));
    FillAreas fills;
    h.s.Fills = &fills;
    Saved saved;
    saved.plain = h.save();
    h.s.Fills = nullptr;
    plot::OptimiseOptions options;
    options.join = joinRulesFor(fills, work, h.img.Image1.height());
    saved.optimised = plot::optimisePlot(saved.plain, options);
    saved.areas = areasOf(fills);
    saved.width = work.width();
    saved.height = h.img.Image1.height();
    return saved;
}

Saved saveBothWays(const std::string& source)
{
    return saveBothWays(source, [](int) { return false; });
}

// A square 400 units wide filled at 0.3 mm, with a square hole in the middle when asked.
std::string filledSquare(bool hole)
{
    std::string plot = "IN;SP1;PT 0.3;PA 100,100;PM0;PD 500,100,500,500,100,500,100,100;";
    if (hole)
        plot += "PM1;PU 200,200;PD 400,200,400,400,200,400,200,200;";
    return plot + "PM2;FP;PU;";
}

TEST(OptimisedFill, ASquareIsDrawnBackAndForthWithOneLift)
{
    const Saved saved = saveBothWays(filledSquare(false));
    EXPECT_GT(plot::measurePlot(saved.plain).lifts, 30);
    EXPECT_EQ(plot::measurePlot(saved.optimised).lifts, 1) << saved.optimised;
}

TEST(OptimisedFill, ARingsFillNeverCrossesTheHoleWithThePenDown)
{
    const Saved saved = saveBothWays(filledSquare(true));
    const Ink ink = inkOf(saved.optimised);
    for (const auto& s : ink.segments)
        for (double t = 0; t <= 1; t += 1.0 / 64) {
            const double x = s.first.first + t * (s.second.first - s.first.first);
            const double y = s.first.second + t * (s.second.second - s.first.second);
            ASSERT_FALSE(x > 201 && x < 399 && y > 201 && y < 399) << "through the hole: " << x << "," << y;
        }
    EXPECT_LT(plot::measurePlot(saved.optimised).lifts, plot::measurePlot(saved.plain).lifts / 4);
}

// Re-plots both outputs and checks that the optimised one inks every pixel the plain one does,
// and beyond them only pixels inside a filled area that the mask leaves clear.
template <class Masked>
void expectSamePixels(const Saved& saved, Masked masked)
{
    std::optional<InterpretationStop> stop;
    const Positions plain = plottedPositions(replotFull(saved.plain, saved.width, saved.height, true), saved.height);
    const Positions optimised =
        plottedPositions(replotFull(saved.optimised, saved.width, saved.height, true, &stop), saved.height);
    EXPECT_FALSE(stop.has_value());
    std::size_t lost = 0;
    for (const reference::Pos& p : plain)
        lost += optimised.count(p) == 0;
    EXPECT_EQ(lost, 0u);
    const plot::FillIndex areas(saved.areas);
    for (const reference::Pos& p : optimised) {
        if (plain.count(p))
            continue;
        // The pixel's square, not only its centre: stepping rounds a connection by up to half a unit.
        bool inArea = false;
        for (const double dx : {-0.5, 0.5})
            for (const double dy : {-0.5, 0.5}) {
                const XY corner{double(p.x) + dx, double(p.y) + dy};
                inArea = inArea || areas.contains(corner, corner);
            }
        ASSERT_TRUE(inArea) << "inked outside every filled area: " << reference::toText(p);
        ASSERT_FALSE(masked(int(p.x))) << "inked over the mask: " << reference::toText(p);
    }
}

TEST(OptimisedFill, ConnectionsStayOffTheMask)
{
    // Bars six columns wide across the square: its lines are lifted over each.
    const auto bars = [](int x) { return x % 37 < 6; };
    const Saved saved = saveBothWays(filledSquare(false), bars);
    expectSamePixels(saved, bars);
}

struct Sample {
    const char* path;
};

void PrintTo(const Sample& s, std::ostream* os)
{
    *os << s.path;
}

const Sample Samples[] = {
    {"eagle-dip8sample/dip8sample.hpgl"},
    {"eagle-pwmexample/pwmexample.hpgl"},
    {"eagle-simplecircle/simplecircle.hpgl"},
    {"hpgl2gcode-test/test.hpgl"},
    {"kicad-laser/laser-B_Cu.plt"},
    {"random-led-controller/randomLEDController_Pen3.plt"},
    {"random-led-controller/randomLEDController_Pen9.plt"},
};

class OptimisedSampleTest : public SampleFileTest<Sample> {};

INSTANTIATE_TEST_SUITE_P(Samples, OptimisedSampleTest, ::testing::ValuesIn(Samples),
                         sampleTestName<::testing::TestParamInfo<Sample>>);

TEST_P(OptimisedSampleTest, RePlotsToTheSamePixelsWithFiguresNoWorse)
{
    const auto none = [](int) { return false; };
    const auto bars = [](int x) { return x % 37 < 6; };
    for (const bool masked : {false, true}) {
        SCOPED_TRACE(masked ? "masked" : "no mask");
        const Saved saved = masked ? saveBothWays(bytes, bars) : saveBothWays(bytes, none);
        if (masked)
            expectSamePixels(saved, bars);
        else
            expectSamePixels(saved, none);
        const plot::PlotStats before = plot::measurePlot(saved.plain);
        const plot::PlotStats after = plot::measurePlot(saved.optimised);
        EXPECT_LE(after.lifts, before.lifts);
        EXPECT_LE(after.seconds, before.seconds);
        // Pen-up travel: joining paths can move where runs start; on one CAD-ordered sample the
        // joined plot travels 1.5 % farther (with fewer lifts), so travel is held to the time above.
        EXPECT_EQ(inkOf(saved.optimised).commands, inkOf(saved.plain).commands);
    }
}

}  // namespace
}  // namespace korvelin::test
