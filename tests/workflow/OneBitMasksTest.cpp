// A session that holds its masks at one bit per pixel (as the batch command runs without dumps)
// writes the very file a session holding them in colour writes, lifts the pen at the same places
// and tests the same mask pixels; its drill and HPGL mask layers have exactly the pixels that
// mask in colour.
#include "BatchRun.h"
#include "CaseNames.h"
#include "masks/MaskTestSupport.h"

#include "hpgl/LiftRecorder.h"
#include "platform/BitRaster.h"
#include "platform/BmpFile.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvelin::test {
namespace {

// Where two rasters first differ in whether a pixel masks (red component below 250), or none.
std::optional<std::pair<int, int>> firstMaskDifference(const Bitmap& a, const Bitmap& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return std::pair{-1, -1};
    for (int y = 0; y < a.height(); ++y) {
        const std::uint8_t* ra = a.row(y);
        const std::uint8_t* rb = b.row(y);
        for (int x = 0; x < a.width(); ++x)
            if ((ra[3 * x + 2] < 250) != (rb[3 * x + 2] < 250))
                return std::pair{x, y};
    }
    return std::nullopt;
}

// Black stripes across and along a picture, with colours whose red components lie on both
// sides of 250 between them.
std::string stripedPicture(const TempDir& dir)
{
    Bitmap picture = stripes(1500, 1200);
    Canvas canvas(&picture);
    for (int red = 245; red <= 255; ++red) {
        canvas.brush.color = rgb(std::uint8_t(red), 40, 200);
        canvas.fillRect(20 * red - 4800, 300, 20 * red - 4780, 900);
    }
    const std::string path = dir.file("stripes.bmp");
    saveBmp(picture, path);
    return path;
}

struct Work {
    std::string name;
    std::string source;  // a path, or the plot's text when `text` is set
    std::string drill;   // empty: the demo's drill file
    bool text = false;
    bool full = false;
    HoleShape shape = HoleShape::Circle;
    double penWidthMm = 0;
    std::string lineWidth = "3";
    bool optimise = false;
    bool alignDrill = false;  // holes moved onto the ink: the layer draws them with a hole shift
    bool alignMask = false;   // the HPGL mask moved onto the ink from its own pixels
    std::string mask = "";    // the HPGL mask's plot; empty: the source itself
};

struct Outcome {
    std::string output;
    long long lifts = 0;
    double liftedLength = 0;
    Bitmap composed;            // the work raster as the save tested it
    bool workInColour = false;  // the 24-bit work raster held pixels as the save tested it
    Bitmap drill;               // the drill layer's pixels, in colour
    BitRaster drillBits;
    Bitmap hpgl;  // the HPGL mask layer's pixels, in colour
    BitRaster hpglBits;
    Bitmap drawing;              // the drawing after the save, however held, in colour
    bool layersInIndex = false;  // the drawing and the drill layer were held in an index
    std::optional<AlignmentResult> maskMove;
};

// How a run holds its layers: in colour; in bits (the batch); only the work raster in bits; or
// as the window does, the work raster and the HPGL mask in bits, the drawing and the drill
// layer in an index. `drawn` draws the source although nothing is aligned, as the window does.
enum class Holding { Colour, Bits, OnlyWork, Window };

Outcome run(const Work& work, Holding holding, bool drawn)
{
    MaskSession m;
    if (holding == Holding::OnlyWork || holding == Holding::Window)
        m.session.composeWorkInBits(true);
    else
        m.session.composeInBits(holding == Holding::Bits);
    if (holding == Holding::Window) {
        m.session.holdHpglMaskInBits(true);
        m.session.holdLayersInIndex(true);
    }
    m.session.drawSource = drawn || work.alignDrill || work.alignMask;
    m.settings.FullHpgl = work.full;
    m.settings.Shape = work.shape;
    m.settings.PenWidthMm = work.penWidthMm;
    m.settings.Edit2 = work.lineWidth;
    m.session.outputOptions.optimise = work.optimise;
    m.session.outputOptions.optimiseSeconds = 0.0;  // no improving by the clock: the same order each run
    const std::string source = work.text ? m.dir.write("source.plt", work.source) : work.source;
    m.session.loadSource(source);
    m.session.loadDrill(work.drill.empty() ? (demoDir() / "demo.drl").string() : work.drill);
    if (work.alignDrill)
        m.session.alignDrill();
    m.img.Image4.left += 37;
    m.img.Image4.top -= 21;
    // The plot itself, shifted and widened, crosses its own strokes everywhere.
    m.session.loadHpglMask(work.mask.empty() ? source : work.mask);
    m.img.Image2.left = 11;
    m.img.Image2.top = 6;
    Outcome out;
    if (work.alignMask)
        out.maskMove = m.session.alignHpglMask();
    m.session.loadBitmapMask(stripedPicture(m.dir));
    m.img.Image5.left = -40;
    m.img.Image5.top = 25;
    LiftRecorder lifts;
    const auto result = m.session.save(
        m.dir.file("out.plt"),
        [&](const Bitmap& composed) {
            out.composed = composed;
            out.workInColour = !m.img.Image3.picture().isUntouchedWhite();
        },
        &lifts);
    EXPECT_TRUE(result.has_value()) << work.name;
    out.output = readFile(m.dir.file("out.plt"));
    out.lifts = lifts.liftsAdded();
    out.liftedLength = lifts.liftedLength();
    out.layersInIndex = m.img.Image1.heldInIndex() && m.img.Image4.heldInIndex();
    out.drill = out.layersInIndex ? m.img.Image4.inColour() : m.img.Image4.picture();
    out.drillBits = m.img.Image4.bits();
    out.hpgl = m.img.Image2.picture();
    out.hpglBits = m.img.Image2.bits();
    out.drawing = m.img.Image1.inColour();
    return out;
}

// In bits: the layers and the work raster; or, with `onlyWork`, the work raster alone.
Outcome run(const Work& work, bool inBits, bool onlyWork = false)
{
    return run(work, onlyWork ? Holding::OnlyWork : inBits ? Holding::Bits : Holding::Colour, false);
}

// A sample file the work reads that is not there.
std::optional<std::string> absentSample(const Work& work)
{
    for (const std::string& file : {work.text ? std::string() : work.source, work.drill, work.mask})
        if (!file.empty() && !std::filesystem::is_regular_file(file))
            return file;
    return std::nullopt;
}

class OneBitMasks : public ::testing::TestWithParam<Work> {};

TEST_P(OneBitMasks, WriteWhatMasksInColourWrite)
{
    const Work& work = GetParam();
    if (const auto absent = absentSample(work))
        GTEST_SKIP() << "sample " << *absent << " is absent";
    const Outcome colour = run(work, false);
    const Outcome bits = run(work, true);
    ASSERT_FALSE(colour.output.empty());
    EXPECT_TRUE(colour.output == bits.output) << "the written files differ";
    EXPECT_EQ(colour.lifts, bits.lifts);
    EXPECT_DOUBLE_EQ(colour.liftedLength, bits.liftedLength);
    EXPECT_GT(colour.lifts, 0) << "the masks must cut the plot for the case to mean anything";

    EXPECT_EQ(firstMaskDifference(colour.composed, bits.composed), std::nullopt) << "the work rasters differ";
    EXPECT_EQ(firstMaskDifference(colour.drill, bits.drillBits.toBitmap()), std::nullopt) << "the drill layers differ";
    EXPECT_FALSE(bits.drillBits.isClear());
    EXPECT_TRUE(bits.drill.isUntouchedWhite()) << "a layer held in bits keeps no colour";
    EXPECT_EQ(firstMaskDifference(colour.hpgl, bits.hpglBits.toBitmap()), std::nullopt)
        << "the HPGL mask layers differ";
    EXPECT_FALSE(bits.hpglBits.isClear());
    EXPECT_TRUE(bits.hpgl.isUntouchedWhite()) << "a layer held in bits keeps no colour";
    ASSERT_EQ(colour.maskMove.has_value(), bits.maskMove.has_value());
    if (colour.maskMove) {
        EXPECT_EQ(colour.maskMove->dx, bits.maskMove->dx);
        EXPECT_EQ(colour.maskMove->dy, bits.maskMove->dy);
        EXPECT_EQ(colour.maskMove->onInk, bits.maskMove->onInk);
    }
    EXPECT_TRUE(colour.workInColour);
    EXPECT_FALSE(bits.workInColour);
}

// The window's way: the layers in colour, only the work raster in bits.
TEST_P(OneBitMasks, WriteWhatMasksInColourWriteWithOnlyTheWorkRasterInBits)
{
    const Work& work = GetParam();
    if (const auto absent = absentSample(work))
        GTEST_SKIP() << "sample " << *absent << " is absent";
    const Outcome colour = run(work, false);
    const Outcome workInBits = run(work, false, true);
    ASSERT_FALSE(colour.output.empty());
    EXPECT_TRUE(colour.output == workInBits.output) << "the written files differ";
    EXPECT_EQ(colour.lifts, workInBits.lifts);
    EXPECT_DOUBLE_EQ(colour.liftedLength, workInBits.liftedLength);
    EXPECT_EQ(firstMaskDifference(colour.composed, workInBits.composed), std::nullopt) << "the work rasters differ";
    EXPECT_FALSE(workInBits.workInColour) << "the 24-bit work raster holds no pixels";
    EXPECT_TRUE(colour.drill == workInBits.drill) << "the drill layer stays in colour, pixel for pixel";
    EXPECT_TRUE(colour.hpgl == workInBits.hpgl) << "the HPGL mask layer stays in colour, pixel for pixel";
    EXPECT_TRUE(workInBits.drillBits.empty() && workInBits.hpglBits.empty()) << "no layer is held in bits";
}

// The window's way: the drawing and the drill layer at a byte a pixel, drawn (the save redraws
// the drawing in its next colour), composed and aligned from there.
TEST_P(OneBitMasks, WriteWhatMasksInColourWriteWithTheLayersInAnIndex)
{
    const Work& work = GetParam();
    if (const auto absent = absentSample(work))
        GTEST_SKIP() << "sample " << *absent << " is absent";
    const Outcome colour = run(work, Holding::Colour, true);
    const Outcome window = run(work, Holding::Window, true);
    ASSERT_FALSE(colour.output.empty());
    EXPECT_TRUE(window.layersInIndex);
    EXPECT_TRUE(colour.output == window.output) << "the written files differ";
    EXPECT_EQ(colour.lifts, window.lifts);
    EXPECT_DOUBLE_EQ(colour.liftedLength, window.liftedLength);
    EXPECT_EQ(firstMaskDifference(colour.composed, window.composed), std::nullopt) << "the work rasters differ";
    EXPECT_FALSE(colour.drawing.isUntouchedWhite());
    EXPECT_TRUE(colour.drawing == window.drawing) << "the drawing, pixel for pixel";
    EXPECT_TRUE(colour.drill == window.drill) << "the drill layer, pixel for pixel";
    ASSERT_EQ(colour.maskMove.has_value(), window.maskMove.has_value());
    if (colour.maskMove) {
        EXPECT_EQ(colour.maskMove->dx, window.maskMove->dx);
        EXPECT_EQ(colour.maskMove->dy, window.maskMove->dy);
        EXPECT_EQ(colour.maskMove->onInk, window.maskMove->onInk);
    }
}

// Strokes given with PD (stepped one position at a time), strokes leaving the raster at every
// side, a stroke along a raster edge and single points, over the demo's holes.
const std::string EdgePlot = "IN;SP1;PU;PA 0,0;PD 900,700,1800,0;PA -300,350,2100,350;PU;"
                             "PA 1800,-50;PD;PA 1800,800;PU;PA 0,700;PD;PA 1900,700;PU;"
                             "PA 500,500;PD;PA 500,500;PU;PA 620,40;PD;PU;PA 0,0;";

std::vector<Work> works()
{
    const std::string demo = (demoDir() / "demo.plt").string();
    std::vector<Work> out{
        {"edges", EdgePlot, "", true},
        {"edgesFull", EdgePlot, "", true, true},
        {"edgesSquareHoles", EdgePlot, "", true, false, HoleShape::Square},
        {"edgesOctagonHoles", EdgePlot, "", true, false, HoleShape::Octagon},
        {"edgesDiamondHoles", EdgePlot, "", true, false, HoleShape::Diamond},
        {"edgesThinMask", EdgePlot, "", true, false, HoleShape::Circle, 0, "0"},
        {"edgesWideMask", EdgePlot, "", true, false, HoleShape::Circle, 0, "25"},
        {"edgesMaskAligned", EdgePlot, "", true, false, HoleShape::Circle, 0, "6", false, false, true},
        {"demo", demo, ""},
        {"demoPenWidth", demo, "", false, false, HoleShape::Octagon, 0.4},
        {"demoOptimised", demo, "", false, false, HoleShape::Circle, 0, "3", true},
    };
    const std::string kicad = (samplesDir() / "kicad6-hpgl").string();
    for (const char* board : {"StickHub", "pic_programmer"}) {
        const std::string plot = kicad + "/" + board + "/" + board + "-F_Cu.plt";
        const std::string drill = kicad + "/" + board + "/" + board + "-in-decimal.drl";
        out.push_back(
            {std::string(board) + "Aligned", plot, drill, false, true, HoleShape::Circle, 0.4, "5", false, true});
        out.push_back({std::string(board) + "DiamondsOptimised", plot, drill, false, true, HoleShape::Diamond, 0, "12",
                       true, true});
        out.push_back({std::string(board) + "MaskAligned", plot, drill, false, true, HoleShape::Square, 0, "2", false,
                       true, true, kicad + "/" + board + "/" + board + "-B_Cu.plt"});
    }
    out.push_back({"freeduinoHoles", EdgePlot, (samplesDir() / "freeduino/freeduino.drd").string(), true});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Plots, OneBitMasks, ::testing::ValuesIn(works()),
                         [](const auto& info) { return info.param.name; });

// A drill layer drawn before any source takes the holes' size; in bits it has the same pixels.
TEST(OneBitDrillLayer, DrawnWithoutASourceHasTheColourLayersPixels)
{
    std::array<Bitmap, 2> layers;
    for (const bool inBits : {false, true}) {
        MaskSession m;
        m.session.composeInBits(inBits);
        m.settings.Edit3 = "7";  // tolerance
        m.session.loadDrill((demoDir() / "demo.drl").string());
        ASSERT_TRUE(m.session.redrawDrill());
        layers[inBits] = inBits ? m.img.Image4.bits().toBitmap() : m.img.Image4.picture();
        EXPECT_EQ(m.img.Image4.width(), m.img.Image4.picture().width());
    }
    ASSERT_FALSE(layers[0].empty());
    EXPECT_EQ(firstMaskDifference(layers[0], layers[1]), std::nullopt);
}

// A redraw of the HPGL mask that fails keeps the bits the layer had.
TEST(OneBitHpglMask, AFailedRedrawKeepsTheLayersBits)
{
    MaskSession m;
    m.session.composeInBits(true);
    m.settings.Edit2 = "4";
    m.session.loadSource(m.dir.write("source.plt", EdgePlot));
    m.session.loadHpglMask(m.dir.write("mask.plt", EdgePlot));
    const BitRaster before = m.img.Image2.bits();
    ASSERT_FALSE(before.isClear());
    m.settings.Edit1 = "x";  // the scale box
    EXPECT_THROW(m.session.MaskaHPGL(), Error);
    const BitRaster& after = m.img.Image2.bits();
    EXPECT_EQ(firstMaskDifference(before.toBitmap(), after.toBitmap()), std::nullopt);
}

// Without dumps the batch command holds its masks in bits; with them, in colour. Both write the
// same file.
TEST(OneBitBatch, WritesWhatTheDumpingBatchWrites)
{
    TempDir dir;
    const std::string source = dir.write("deska.plt", EdgePlot);
    const std::string picture = stripedPicture(dir);
    const std::vector<std::string> common{source,
                                          "--drill",
                                          (demoDir() / "demo.drl").string(),
                                          "--drill-at",
                                          "37,-21",
                                          "--hpgl-mask",
                                          source,
                                          "--hpgl-mask-at",
                                          "11,6",
                                          "--line-width",
                                          "4",
                                          "--bitmap-mask",
                                          picture,
                                          "--bitmap-mask-at",
                                          "-40,25"};
    std::vector<std::string> plain = common;
    plain.insert(plain.end(), {"-o", dir.file("plain.plt")});
    std::vector<std::string> dumping = common;
    dumping.insert(dumping.end(), {"-o", dir.file("dumping.plt"), "--dump", dir.file("dumps")});
    const BatchRun a = runBatch(plain);
    const BatchRun b = runBatch(dumping);
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    const std::string written = readFile(dir.file("plain.plt"));
    EXPECT_NE(written.find("PU;"), std::string::npos);
    EXPECT_TRUE(written == readFile(dir.file("dumping.plt")));
}

// Bits composed at every offset across word boundaries land where the pixels of a colour layer
// copied to that offset land.
TEST(BitRasterLayer, AddedAtAnyOffsetSetsThePixelsOfTheLayer)
{
    Bitmap picture = test::picture(150, 9, White);
    for (int x = 0; x < 150; ++x)
        for (int y = 0; y < 9; ++y)
            if ((x * 7 + y * 3) % 5 == 0 || x == 0 || x == 149 || x == 63 || x == 64)
                picture.setPixel(x, y, Black);
    const BitRaster layer = BitRaster::maskOf(picture);
    for (const int left : {-130, -65, -64, -63, -1, 0, 1, 13, 63, 64, 65, 127, 199})
        for (const int top : {-8, -1, 0, 3, 11}) {
            BitRaster work;
            work.setSize(200, 12);
            work.paintRun(11, 0, 199, true);  // set before: stays set
            work.addLayer(layer, left, top);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 200; ++x) {
                    const bool expected = y == 11 || redOf(picture.pixel(x - left, y - top)) < 250;  // White outside
                    ASSERT_EQ(work.at(x, y), expected) << "layer at " << left << "," << top << ": " << x << "," << y;
                }
        }
}

TEST(BitRasterRuns, PaintAndClearClippedRunsAcrossWords)
{
    BitRaster raster;
    raster.setSize(130, 2);
    EXPECT_TRUE(raster.isClear());
    raster.paintRun(0, 0, 0, false);
    EXPECT_TRUE(raster.isClear()) << "clearing a clear raster gives it no words";
    raster.paintRun(0, -5, 200, true);
    raster.paintRun(0, 60, 70, false);
    raster.paintRun(1, 127, 127, true);
    raster.paintRun(2, 0, 10, true);  // below the raster: nothing
    for (int x = 0; x < 130; ++x) {
        EXPECT_EQ(raster.at(x, 0), x < 60 || x > 70) << x;
        EXPECT_EQ(raster.at(x, 1), x == 127) << x;
    }
    EXPECT_FALSE(raster.at(-1, 0));
    EXPECT_FALSE(raster.at(130, 0));
    const BitRaster copy = raster;
    raster.clear();
    EXPECT_TRUE(raster.isClear());
    EXPECT_TRUE(copy.at(0, 0)) << "a copy keeps its bits when the original is cleared";
}

}  // namespace
}  // namespace korvelin::test
