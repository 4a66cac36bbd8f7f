// A session that does not draw the source (as the batch command runs without dumps) writes the
// very file a drawing session writes, stops at the same command and lifts the pen at the same
// places, while the drawing holds no pixels.
#include "BatchRun.h"
#include "CaseNames.h"
#include "masks/MaskTestSupport.h"

#include "hpgl/LiftRecorder.h"
#include "platform/BmpFile.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

struct Work {
    std::string name;
    std::string source;  // a path, or the plot's text when `text` is set
    bool text = false;
    bool full = false;
    bool masks = false;
};

struct Outcome {
    std::string output;
    std::optional<InterpretationStop> loadStop;
    std::optional<InterpretationStop> saveStop;
    long long lifts = 0;
    double liftedLength = 0;
    bool drawingUntouched = false;
};

// Black stripes across and along a picture the size of a small board: every stroke through it
// meets many edges of the mask.
std::string stripedPicture(const TempDir& dir)
{
    const Bitmap picture = stripes(3000, 2400);
    const std::string path = dir.file("stripes.bmp");
    saveBmp(picture, path);
    return path;
}

Outcome run(const Work& work, bool drawSource)
{
    MaskSession m;
    m.session.drawSource = drawSource;
    m.settings.FullHpgl = work.full;
    const std::string source = work.text ? m.dir.write("source.plt", work.source) : work.source;
    m.session.loadSource(source);
    if (work.masks) {
        m.session.loadDrill((demoDir() / "demo.drl").string());
        m.img.Image4.left = 37;
        m.img.Image4.top = -21;
        // The plot itself, shifted and widened, crosses its own strokes everywhere.
        m.settings.Edit2 = "3";
        m.session.loadHpglMask(source);
        m.img.Image2.left = 11;
        m.img.Image2.top = 6;
        m.session.loadBitmapMask(stripedPicture(m.dir));
        m.img.Image5.left = -40;
        m.img.Image5.top = 25;
    }
    LiftRecorder lifts;
    const auto result = m.session.save(m.dir.file("out.plt"), nullptr, &lifts);
    EXPECT_TRUE(result.has_value()) << work.name;
    Outcome out;
    out.output = readFile(m.dir.file("out.plt"));
    out.loadStop = m.session.loadStoppedAt();
    out.saveStop = result ? result->stoppedAt : std::nullopt;
    out.lifts = lifts.liftsAdded();
    out.liftedLength = lifts.liftedLength();
    out.drawingUntouched = m.img.Image1.picture().isUntouchedWhite();
    return out;
}

void expectSameStop(const std::optional<InterpretationStop>& a, const std::optional<InterpretationStop>& b)
{
    ASSERT_EQ(a.has_value(), b.has_value());
    if (a) {
        EXPECT_EQ(a->command, b->command);
        EXPECT_EQ(a->offset, b->offset);
        EXPECT_EQ(a->commandNumber, b->commandNumber);
    }
}

class UndrawnSource : public ::testing::TestWithParam<Work> {};

TEST_P(UndrawnSource, WritesWhatADrawingSessionWrites)
{
    const Work& work = GetParam();
    if (!work.text && !std::filesystem::is_regular_file(work.source))
        GTEST_SKIP() << "sample " << work.source << " is absent";
    const Outcome drawn = run(work, true);
    const Outcome undrawn = run(work, false);
    ASSERT_FALSE(drawn.output.empty());
    EXPECT_TRUE(drawn.output == undrawn.output) << "the written files differ";
    expectSameStop(drawn.loadStop, undrawn.loadStop);
    expectSameStop(drawn.saveStop, undrawn.saveStop);
    EXPECT_EQ(drawn.lifts, undrawn.lifts);
    EXPECT_DOUBLE_EQ(drawn.liftedLength, undrawn.liftedLength);
    EXPECT_FALSE(drawn.drawingUntouched);
    EXPECT_TRUE(undrawn.drawingUntouched) << "nothing may be drawn when the drawing is off";
    if (work.masks) {
        EXPECT_GT(drawn.lifts, 0) << "the masks must cut the plot for the case to mean anything";
    }
}

// Strokes given with PD (stepped one position at a time), strokes leaving the raster at every
// side, a stroke along a raster edge and single points.
const std::string EdgePlot = "IN;SP1;PU;PA 0,0;PD 900,700,1800,0;PA -300,350,2100,350;PU;"
                             "PA 1800,-50;PD;PA 1800,800;PU;PA 0,700;PD;PA 1900,700;PU;"
                             "PA 500,500;PD;PA 500,500;PU;PA 620,40;PD;PU;PA 0,0;";

std::vector<Work> works()
{
    std::vector<Work> out{{"edges", EdgePlot, true, false, false},
                          {"edgesMasked", EdgePlot, true, false, true},
                          {"edgesMaskedFull", EdgePlot, true, true, true},
                          {"demo", (demoDir() / "demo.plt").string(), false, false, false},
                          {"demoMasked", (demoDir() / "demo.plt").string(), false, false, true}};
    // The plots of other programs end at their second command unless read as full HPGL.
    const std::pair<const char*, bool> samples[] = {{"eagle-dip8sample/dip8sample.hpgl", true},
                                                    {"eagle-pwmexample/pwmexample.hpgl", true},
                                                    {"hpgl2gcode-test/test.hpgl", true},
                                                    {"kicad-laser/laser-B_Cu.plt", false},
                                                    {"random-led-controller/randomLEDController_Pen3.plt", false}};
    for (const auto& [sample, plainToo] : samples) {
        const std::string path = (samplesDir() / sample).string();
        const std::string stem = std::filesystem::path(sample).stem().string();
        if (plainToo)
            out.push_back({stem + "Masked", path, false, false, true});
        out.push_back({stem + "MaskedFull", path, false, true, true});
    }
    for (Work& work : out)
        for (char& c : work.name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(Plots, UndrawnSource, ::testing::ValuesIn(works()),
                         [](const auto& info) { return info.param.name; });

// A dump of the source shows the drawing: with --dump the batch command draws it.
TEST(UndrawnSourceBatch, DumpedSourceIsTheDrawing)
{
    TempDir dir;
    const std::string source = dir.write("deska.plt", EdgePlot);
    const BatchRun run = runBatch({source, "-o", dir.file("out.plt"), "--dump", dir.file("dumps")});
    ASSERT_EQ(run.code, 0) << run.err;

    MaskSession m;
    m.session.loadSource(source);
    ASSERT_FALSE(m.img.Image1.picture().isUntouchedWhite());
    saveBmp(m.img.Image1.picture(), dir.file("drawn.bmp"));
    EXPECT_TRUE(readFile(dir.file("dumps/source.bmp")) == readFile(dir.file("drawn.bmp")));
}

// A save cut short at an unknown command ends with the pen up, whether the session draws and a
// lift recorder listens (as the window saves) or not (as the batch command saves); the recorder
// hears the closing PU.
TEST(CutShortSave, EndsWithThePenUpInEverySession)
{
    const std::string plot = "IN;\r\nPA 20,20;\r\nPD;\r\nPA 200,100;\r\nXX;\r\nPA 300,300;\r\nPU;\r\n";
    for (const bool window : {true, false}) {
        MaskSession m;
        m.session.drawSource = window;
        m.session.loadSource(m.dir.write("deska.plt", plot));
        LiftRecorder lifts;
        const auto saved = m.session.save(m.dir.file("out.plt"), nullptr, window ? &lifts : nullptr);
        ASSERT_TRUE(saved.has_value());
        ASSERT_TRUE(saved->stoppedAt.has_value()) << window;
        EXPECT_EQ(readFile(m.dir.file("out.plt")), "IN;\r\nPA 20,20;PD;\r\nPA 200,100;\r\nPU;\r\n") << window;
        if (window) {
            ASSERT_EQ(lifts.segments().size(), 1u);
            EXPECT_EQ(lifts.liftsAdded(), 0) << "the closing PU lifts the pen after the path, not on it";
        }
    }
}

}  // namespace
}  // namespace korvelin::test
