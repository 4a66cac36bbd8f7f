// Real plots from the shared sample folder (see its README): every HPGL file loads; the drawing
// equals the per-step reference; an output written with no mask, re-plotted into a raster of the
// original's size, draws exactly the input's pen-down pixels; the first unknown command is
// reported in StoppedAt.
#include "hpgl/EngineHarness.h"
#include "hpgl/ReferencePlotter.h"

#include <algorithm>
#include <cctype>

namespace korvelin::test {
namespace {

struct SamplePlot {
    const char* path;  // under the sample folder
    int width;         // the raster: largest X and Y by XYmax, plus 100
    int height;
    std::int64_t stopNumber;  // the first command the interpreter does not know (README)
    const char* stopCommand;
    std::int64_t stopOffset;
    bool drawsBeforeTheStop;
};

// Extents and stop positions as stated in the samples README (command numbers, and the XYmax
// extents, including Pen3's X of 997 from "PA2819,3438;"); texts and offsets read off the files.
const SamplePlot Plots[] = {
    {"eagle-dip8sample/dip8sample.hpgl", 551, 598, 257, "AA 245,420,-180.00;", 2770, true},
    {"eagle-pwmexample/pwmexample.hpgl", 2511, 1498, 1721, "AA 1165,972,360;", 21069, true},
    {"eagle-simplecircle/simplecircle.hpgl", 100, 300, 6, "AA 100,100,360;", 52, false},
    {"hpgl2gcode-test/test.hpgl", 2453, 2158, 2712, "AA 1179,1839,360;", 33584, true},
    {"kicad-laser/laser-B_Cu.plt", 5485, 6498, 2, "VS20;", 3, false},
    {"kicad6-hpgl/StickHub/StickHub-B_Cu.plt", 6424, 5294, 2, "VS20;", 3, false},
    {"kicad6-hpgl/StickHub/StickHub-F_Cu-auxorigin.plt", 6424, 5294, 2, "VS20;", 3, false},
    {"kicad6-hpgl/StickHub/StickHub-F_Cu-sketch.plt", 6416, 5286, 2, "VS20;", 3, false},
    {"kicad6-hpgl/StickHub/StickHub-F_Cu.plt", 6424, 5294, 2, "VS20;", 3, false},
    {"kicad6-hpgl/pic_programmer/pic_programmer-B_Cu.plt", 9396, 6824, 2, "VS20;", 3, false},
    {"kicad6-hpgl/pic_programmer/pic_programmer-F_Cu-auxorigin.plt", 6806, 12892, 2, "VS20;", 3, false},
    {"kicad6-hpgl/pic_programmer/pic_programmer-F_Cu-sketch.plt", 9295, 6745, 2, "VS20;", 3, false},
    {"kicad6-hpgl/pic_programmer/pic_programmer-F_Cu.plt", 9295, 6745, 2, "VS20;", 3, false},
    {"other-hpgl-producers/board.hpgl", 100, 100, 5, "LT;", 13, false},  // pstoedit: stops at its line type
    {"random-led-controller/randomLEDController_Pen3.plt", 1097, 3538, 2, "PT0;", 5, false},
    {"random-led-controller/randomLEDController_Pen9.plt", 932, 2491, 2, "PT0;", 5, false},
};

// Plots whose very first command the default mode does not know (gnuplot's device-control escapes,
// plotutils' BP): they are no plots to it, and nothing is drawn or written.
struct NotAPlot {
    const char* path;
    const char* firstCommand;
};
const NotAPlot NotPlots[] = {
    {"other-hpgl-producers/hpgl-lines.hpgl", "\x1B.Y\x1B.I81;"},
    {"other-hpgl-producers/plot-pads.hpgl", "BP;"},
};

void PrintTo(const SamplePlot& p, std::ostream* os)
{
    *os << p.path;
}

std::string lowerExtension(const fs::path& p)
{
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

std::size_t colouredCount(const Bitmap& b)
{
    std::size_t n = 0;
    for (int row = 0; row < b.height(); ++row)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, row) != White;
    return n;
}

TEST(SamplePlots, EveryHpglFileLoadsWithoutError)
{
    KORVELIN_REQUIRE_SAMPLES();
    int found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(samplesDir())) {
        if (!entry.is_regular_file())
            continue;
        const std::string ext = lowerExtension(entry.path());
        if (ext != ".hpgl" && ext != ".plt")
            continue;
        ++found;
        SCOPED_TRACE(entry.path().string());
        EngineHarness h;
        EXPECT_NO_THROW(h.load(readFile(entry.path().string())));
        EXPECT_GE(h.img.Image1.picture().width(), 100);
        EXPECT_GE(h.img.Image1.picture().height(), 100);
        const std::string rel = fs::relative(entry.path(), samplesDir()).generic_string();
        EXPECT_TRUE(
            std::any_of(std::begin(Plots), std::end(Plots), [&](const SamplePlot& p) { return rel == p.path; }) ||
            std::any_of(std::begin(NotPlots), std::end(NotPlots), [&](const NotAPlot& p) { return rel == p.path; }))
            << "a plot not listed in this test: " << rel;
    }
    EXPECT_EQ(found, int(std::size(Plots) + std::size(NotPlots)));
}

TEST(SamplePlots, AFileWhoseFirstCommandIsUnknownDrawsAndWritesNothing)
{
    KORVELIN_REQUIRE_SAMPLES();
    for (const NotAPlot& p : NotPlots) {
        SCOPED_TRACE(p.path);
        EngineHarness h;
        h.load(readFile((samplesDir() / p.path).string()));
        ASSERT_TRUE(h.s.StoppedAt.has_value());
        EXPECT_EQ(h.s.StoppedAt->commandNumber, 1);
        EXPECT_EQ(h.s.StoppedAt->command, p.firstCommand);
        EXPECT_EQ(h.s.StoppedAt->offset, 0);
        EXPECT_EQ(colouredCount(h.img.Image1.picture()), 0u);
        EXPECT_EQ(h.save(), "");
    }
}

class SamplePlotTest : public SampleFileTest<SamplePlot> {};

INSTANTIATE_TEST_SUITE_P(Samples, SamplePlotTest, ::testing::ValuesIn(Plots),
                         sampleTestName<::testing::TestParamInfo<SamplePlot>>);

TEST_P(SamplePlotTest, SizesTheRasterFromItsExtents)
{
    const SamplePlot& p = GetParam();
    EngineHarness h;
    h.load(bytes);
    EXPECT_EQ(h.img.Image1.picture().width(), p.width);
    EXPECT_EQ(h.img.Image1.picture().height(), p.height);
    EXPECT_EQ(h.img.Image3.picture().width(), p.width);
    EXPECT_EQ(h.img.Image3.picture().height(), p.height);
}

TEST_P(SamplePlotTest, ReportsWhereTheInterpretationStopped)
{
    const SamplePlot& p = GetParam();
    EngineHarness h;
    h.load(bytes);
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    const InterpretationStop& stop = *h.s.StoppedAt;
    EXPECT_EQ(stop.commandNumber, p.stopNumber);
    EXPECT_EQ(stop.command, p.stopCommand);
    EXPECT_EQ(stop.offset, p.stopOffset);
    EXPECT_EQ(bytes.compare(std::size_t(stop.offset), stop.command.size(), stop.command), 0)
        << "the offset points at the command in the file";
    const std::string mnemonic = stop.command.substr(0, 2);
    for (const char* known : {"PA", "PU", "PD", "IN", "SP", "IP", "SC"})
        EXPECT_NE(mnemonic, known) << "the interpretation stops at a command it does not know";
    if (std::string(p.path).rfind("eagle", 0) == 0 || std::string(p.path).rfind("hpgl2gcode", 0) == 0) {
        EXPECT_EQ(mnemonic, "AA") << "Eagle plots stop at their first arc";
    }

    // Saving stops at the same command.
    h.save();
    ASSERT_TRUE(h.s.StoppedAt.has_value());
    EXPECT_EQ(h.s.StoppedAt->commandNumber, p.stopNumber);
    EXPECT_EQ(h.s.StoppedAt->command, p.stopCommand);
}

TEST_P(SamplePlotTest, DrawsWhatThePerStepReferenceDraws)
{
    const SamplePlot& p = GetParam();
    EngineHarness h;
    h.load(bytes);
    reference::Interpreter ref;
    Bitmap drawing(p.width, p.height);
    ref.drawing = &drawing;
    ref.imageHeight = p.height;
    ref.run(bytes);
    EXPECT_TRUE(h.img.Image1.picture() == drawing);
    ASSERT_TRUE(ref.stoppedAtNumber.has_value());
    EXPECT_EQ(*ref.stoppedAtNumber, p.stopNumber);
    EXPECT_EQ(ref.stoppedText, p.stopCommand);
    EXPECT_EQ(ref.stoppedOffset, p.stopOffset);
    EXPECT_EQ(colouredCount(h.img.Image1.picture()) > 0, p.drawsBeforeTheStop);
}

TEST_P(SamplePlotTest, OutputWithoutMaskRePlotsToTheSamePixels)
{
    EngineHarness h;
    h.load(bytes);
    const Bitmap original = h.img.Image1.picture();
    const std::string out = h.save();  // Image3 is white: no mask
    EXPECT_FALSE(out.empty());

    // Every line of the output is a known command, or a pen change, or the final empty line.
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        const std::string line = out.substr(start, end - start);
        const std::string m = line.substr(0, 2);
        EXPECT_TRUE(m.empty() || m == "PA" || m == "PU" || m == "PD" || m == "IN" || m == "SP" || m == "IP" ||
                    m == "SC")
            << line;
        EXPECT_EQ(line.find("AA"), std::string::npos) << line;
        start = end + 2;
    }

    // Re-plot the output into a raster of the original's size.
    EngineHarness again;
    again.openSource(out);
    again.drawInto(original.width(), original.height());
    EXPECT_FALSE(again.s.StoppedAt.has_value()) << "the output holds only known commands";
    EXPECT_TRUE(again.img.Image1.picture() == original);
    EXPECT_EQ(colouredCount(again.img.Image1.picture()), colouredCount(original));

    // Saving the output once more, still with no mask, gives it back unchanged, apart from the
    // empty line of the output's own final line break.
    const std::string twice = again.save();
    EXPECT_TRUE(twice == out || twice == out + "\r\n") << twice.substr(0, 200);
}

TEST_P(SamplePlotTest, MaskedOutputEqualsThePerStepReference)
{
    const SamplePlot& p = GetParam();
    EngineHarness h;
    h.load(bytes);
    // A mask of vertical and horizontal bars with various reds below 250, and one of 250 (clear).
    Bitmap& work = h.img.Image3.picture();
    for (int y = 0; y < work.height(); ++y)
        for (int x = 0; x < work.width(); ++x) {
            if (x % 41 < 3)
                work.setPixel(x, y, rgb(std::uint8_t(200 + x % 50), 255, 255));
            else if (y % 53 < 2)
                work.setPixel(x, y, rgb(0, 0, 0));
            else if (y % 53 == 5)
                work.setPixel(x, y, rgb(250, 0, 0));
        }
    const std::string out = h.save();

    reference::Interpreter ref;
    Bitmap drawing(p.width, p.height);
    ref.drawing = &drawing;
    ref.imageHeight = p.height;
    ref.work = &work;
    ref.run(bytes);
    EXPECT_EQ(out, ref.outputText());
    EXPECT_TRUE(h.img.Image1.picture() == drawing);
}

}  // namespace
}  // namespace korvelin::test
