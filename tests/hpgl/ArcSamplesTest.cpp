// The real plots of the shared sample folder in arc mode: the plots with AA arcs are read to their
// end; the output written with no mask re-plots to the input's pixels; with a mask the output
// equals that of the plot with its arcs written out as chords; and with arc mode off the plots
// still end at their first AA.
#include "hpgl/ArcTestSupport.h"

#include <algorithm>
#include <cctype>

namespace korvelin::test {
namespace {

struct ArcSample {
    const char* path;  // under the sample folder
    bool hasArcs;      // the plots written by the CAD program's HPGL device
    bool drawsArcs;    // with the pen down (the hand-made circle plot never lowers it)
};

const ArcSample Samples[] = {
    {"eagle-dip8sample/dip8sample.hpgl", true, true},
    {"eagle-pwmexample/pwmexample.hpgl", true, true},
    {"eagle-simplecircle/simplecircle.hpgl", true, false},
    {"hpgl2gcode-test/test.hpgl", true, true},
    {"kicad-laser/laser-B_Cu.plt", false, false},
    {"random-led-controller/randomLEDController_Pen3.plt", false, false},
    {"random-led-controller/randomLEDController_Pen9.plt", false, false},
};

void PrintTo(const ArcSample& p, std::ostream* os)
{
    *os << p.path;
}

// Where the interpreter must stop, found with the per-step reference reader: the first command
// whose mnemonic it does not know (AA and VS are known in arc mode only).
struct Stop {
    std::string command;
    std::int64_t number = 0;
};

std::optional<Stop> firstUnknown(const std::string& bytes, bool arcMode)
{
    std::int64_t number = 0;
    for (const reference::ReadCommand& c : reference::readCommands(bytes)) {
        ++number;
        const std::string m = c.text.substr(0, 2);
        const bool known = m == "PA" || m == "IN" || m == "PU" || m == "PD" || m == "SP" || m == "IP" || m == "SC" ||
                           m.empty() || (arcMode && (m == "AA" || m == "VS"));
        if (!known)
            return Stop{c.text, number};
    }
    return std::nullopt;
}

void expectStop(const std::optional<InterpretationStop>& actual, const std::optional<Stop>& expected)
{
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!expected)
        return;
    EXPECT_EQ(actual->command, expected->command);
    EXPECT_EQ(actual->commandNumber, expected->number);
}

class ArcSampleTest : public SampleFileTest<ArcSample> {
protected:
    // Loads `plot` in the given mode and returns the harness.
    static std::unique_ptr<EngineHarness> loaded(const std::string& plot, bool arcMode)
    {
        auto h = std::make_unique<EngineHarness>();
        h->s.ArcMode = arcMode;
        h->load(plot);
        return h;
    }
};

INSTANTIATE_TEST_SUITE_P(Samples, ArcSampleTest, ::testing::ValuesIn(Samples),
                         sampleTestName<::testing::TestParamInfo<ArcSample>>);

TEST_P(ArcSampleTest, ArcModeReadsPastEveryArc)
{
    const auto h = loaded(bytes, true);
    const std::optional<Stop> expected = firstUnknown(bytes, true);
    if (GetParam().hasArcs) {
        EXPECT_FALSE(expected.has_value()) << "every command of these plots is known in arc mode";
        EXPECT_FALSE(h->s.StoppedAt.has_value()) << h->s.StoppedAt->command;
    }
    expectStop(h->s.StoppedAt, expected);
    h->save();
    expectStop(h->s.StoppedAt, expected);
}

TEST_P(ArcSampleTest, OffByDefaultTheyStillEndAtTheirFirstArc)
{
    EngineHarness h;  // arc mode as a new state has it
    h.load(bytes);
    const std::optional<Stop> expected = firstUnknown(bytes, false);
    expectStop(h.s.StoppedAt, expected);
    if (GetParam().hasArcs) {
        ASSERT_TRUE(h.s.StoppedAt.has_value());
        EXPECT_EQ(h.s.StoppedAt->command.substr(0, 2), "AA");
    }
    h.save();
    expectStop(h.s.StoppedAt, expected);
}

TEST_P(ArcSampleTest, ArcModeDrawsWhatTheStoppedDrawingHasAndTheArcs)
{
    const auto off = loaded(bytes, false);
    const auto on = loaded(bytes, true);
    const Positions before = plottedPositions(off->img.Image1.picture(), off->img.Image1.height());
    const Positions after = plottedPositions(on->img.Image1.picture(), on->img.Image1.height());
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
    if (GetParam().drawsArcs) {
        EXPECT_GT(after.size(), before.size());
    } else {
        EXPECT_EQ(after, before);
    }
    EXPECT_GE(on->img.Image1.picture().width(), off->img.Image1.picture().width());
    EXPECT_GE(on->img.Image1.height(), off->img.Image1.height());
}

TEST_P(ArcSampleTest, OutputWithoutMaskRePlotsToTheSamePixels)
{
    const auto h = loaded(bytes, true);
    const Bitmap original = h->img.Image1.picture();
    const std::string out = h->save();  // Image3 is white: no mask
    EXPECT_EQ(out.find("AA"), std::string::npos) << "arcs are written as their chords";

    std::optional<InterpretationStop> stop;
    const Bitmap again = replot(out, original.width(), original.height(), true, &stop);
    EXPECT_FALSE(stop.has_value()) << stop->command;
    EXPECT_TRUE(again == original);
    EXPECT_EQ(plottedPositions(again, again.height()).size(), plottedPositions(original, original.height()).size());
}

TEST_P(ArcSampleTest, MaskedOutputEqualsThatOfTheChordsWrittenAsPa)
{
    const auto arcs = loaded(bytes, true);
    const auto chords = loaded(expandArcs(bytes), true);
    ASSERT_EQ(arcs->img.Image1.picture().width(), chords->img.Image1.picture().width());
    ASSERT_EQ(arcs->img.Image1.height(), chords->img.Image1.height());
    EXPECT_TRUE(arcs->img.Image1.picture() == chords->img.Image1.picture());

    // Bars of various reds below 250 across the whole board.
    for (EngineHarness* h : {arcs.get(), chords.get()}) {
        Bitmap& work = h->img.Image3.picture();
        for (int y = 0; y < work.height(); ++y)
            for (int x = 0; x < work.width(); ++x)
                if (x % 37 < 4 || y % 29 < 3)
                    work.setPixel(x, y, rgb(std::uint8_t(180 + (x + y) % 70), 255, 255));
    }
    const std::string out = arcs->save();
    EXPECT_EQ(out, chords->save());
    EXPECT_TRUE(arcs->img.Image1.picture() == chords->img.Image1.picture());
}

}  // namespace
}  // namespace korvelin::test
