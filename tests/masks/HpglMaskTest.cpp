// The HPGL mask layer: the line width, the scale, the bottom-left pixel, the loaded flag, the
// layer's place and what each failure leaves behind.
#include "CaseNames.h"
#include "MaskTestSupport.h"

#include "platform/Canvas.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// One pen-down stroke along plotter Y 20 from X 10 to 30: the raster is 130 x 120 and the stroke
// lies in row 120 - 20 - 1 = 99.
const std::string Stroke = "IN;PU;PA 10,20;PD;PA 30,20;PU;";

class HpglMask : public ::testing::Test, public MaskSession {
protected:
    std::string strokeFile() { return dir.write("maska.plt", Stroke); }

    // Loads `plot` with the line width and scale boxes as given.
    void load(const std::string& plot, const std::string& width = "0", const std::string& scale = "100")
    {
        settings.Edit2 = width;
        settings.Edit1 = scale;
        session.loadHpglMask(dir.write("maska.plt", plot));
    }

    const Bitmap& layer() const { return img.Image2.picture(); }
};

TEST_F(HpglMask, DrawsThePenDownPathInGreenOnWhite)
{
    load(Stroke);
    ASSERT_EQ(layer().width(), 130);
    ASSERT_EQ(layer().height(), 120);
    EXPECT_EQ(maskPixels(layer()), block(10, 99, 30, 99));
    EXPECT_EQ(layer().pixel(20, 99), Green);
    EXPECT_EQ(layer().pixel(20, 98), White);
    EXPECT_TRUE(s.HpglMaskLoaded);
    EXPECT_EQ(img.Image2.canvas().pen.width, 0) << "the width is set back after the render";
    EXPECT_EQ(img.Image2.width(), 130);
    EXPECT_TRUE(img.Image2.autoSize());
    // The layer ends shown, in front and active.
    EXPECT_TRUE(stack.checked(MaskLayer::Hpgl));
    EXPECT_TRUE(img.Image2.visible);
    EXPECT_EQ(stack.rank(MaskLayer::Hpgl), 3);
    EXPECT_EQ(s.ActiveLayer, &img.Image2);
    EXPECT_EQ(stack.order().back(), &img.Image2);
    // The file stays open at its start, for a redraw.
    EXPECT_TRUE(s.MaskFile.isOpen());
    EXPECT_EQ(s.MaskFile.position(), 0);
}

TEST_F(HpglMask, WidthsZeroAndOneDrawTheSameOnePixelLine)
{
    load(Stroke, "0");
    const Bitmap zero = layer();
    load(Stroke, "1");
    EXPECT_EQ(layer(), zero);
    EXPECT_EQ(maskPixels(layer()).size(), 21u);
}

TEST_F(HpglMask, WidthThreeMakesABandThreePixelsTall)
{
    load(Stroke, "3");
    // Every position is a 3 x 3 dot swept one pixel to the right: rows 98 to 100, from one pixel
    // before the first position to two after the last.
    EXPECT_EQ(maskPixels(layer()), block(9, 98, 32, 100));
}

TEST_F(HpglMask, WidthFiveHasRoundedEnds)
{
    load(Stroke, "5");
    const Pixels drawn = maskPixels(layer());
    // The footprint of width 5 reaches 2 pixels along the axes and leaves out its corners.
    Pixels expected;
    for (int x = 10; x <= 30; ++x)
        for (const Point& p : Canvas::roundFootprint(5))
            for (int end : {0, 1})
                expected.insert({x + end + p.x, 99 + p.y});
    EXPECT_EQ(drawn, expected);
    EXPECT_TRUE(drawn.count({8, 99}));
    EXPECT_FALSE(drawn.count({8, 97})) << "a square end would cover the corner";
    EXPECT_FALSE(drawn.count({33, 101}));
    EXPECT_EQ(block(10, 97, 31, 101).size(), 22u * 5);
    for (const auto& pixel : block(10, 97, 31, 101))
        EXPECT_TRUE(drawn.count(pixel)) << "the band is 5 pixels tall along the stroke";
}

TEST_F(HpglMask, NegativeWidthKeepsThePensWidth)
{
    load(Stroke, "-5");
    EXPECT_EQ(maskPixels(layer()).size(), 21u) << "one pixel after the start";

    // A render that fails after setting the width leaves the pen at it; -5 then draws with it.
    settings.Edit2 = "3";
    settings.Edit1 = "abc";
    EXPECT_THROW(session.MaskaHPGL(), ConvertError);
    EXPECT_EQ(img.Image2.canvas().pen.width, 3);
    load(Stroke, "-5");
    EXPECT_EQ(maskPixels(layer()), block(9, 98, 32, 100));
    EXPECT_EQ(img.Image2.canvas().pen.width, 0);
}

struct ScaleCase {
    const char* scale;
    int width;  // of the layer: the scaled extent plus 100
    int height;
    Pixels stroke;
};

void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << c.scale << '%';
}

class HpglMaskScale : public HpglMask, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(HpglMaskScale, DividesTheCoordinatesByTheScaleDivisor)
{
    load(Stroke, "0", GetParam().scale);
    EXPECT_EQ(layer().width(), GetParam().width);
    EXPECT_EQ(layer().height(), GetParam().height);
    EXPECT_EQ(maskPixels(layer()), GetParam().stroke);
}

// At 60 % the divisor is 1.666...: 10 / d = 6, 30 / d = 18, 20 / d = 12, each rounded.
INSTANTIATE_TEST_SUITE_P(Scales, HpglMaskScale,
                         ::testing::Values(ScaleCase{"100", 130, 120, block(10, 99, 30, 99)},
                                           ScaleCase{"50", 115, 110, block(5, 99, 15, 99)},
                                           ScaleCase{"200", 160, 140, block(20, 99, 60, 99)},
                                           ScaleCase{"60", 118, 112, block(6, 99, 18, 99)}),
                         [](const auto& info) { return std::string("Scale") + info.param.scale; });

TEST_F(HpglMask, ThePlotterOriginLosesItsPixel)
{
    load("IN;PU;PA 0,0;PD;PA 5,0;PU;");
    ASSERT_EQ(layer().height(), 100);
    EXPECT_EQ(layer().pixel(0, 99), White);
    EXPECT_EQ(maskPixels(layer()), block(1, 99, 5, 99));
}

TEST_F(HpglMask, ReloadingAtAnotherScaleKeepsThePlace)
{
    load(Stroke);
    img.Image2.left = 7;
    img.Image2.top = -9;
    load(Stroke, "0", "50");
    EXPECT_EQ(img.Image2.left, 7);
    EXPECT_EQ(img.Image2.top, -9);
    EXPECT_EQ(img.Image2.width(), 115);
    EXPECT_EQ(img.Image2.height(), 110);
}

TEST_F(HpglMask, RedrawTakesTheSettingsInForce)
{
    load(Stroke);
    settings.Edit2 = "3";
    session.MaskaHPGL();
    EXPECT_EQ(maskPixels(layer()), block(9, 98, 32, 100));
    EXPECT_TRUE(s.HpglMaskLoaded);
}

// A failed load leaves the flag false and the layer showing what it showed.
struct Failure {
    const char* name;
    std::string scale;
    std::string width;
    std::string message;
};

class HpglMaskFailure : public HpglMask, public ::testing::WithParamInterface<Failure> {};

TEST_P(HpglMaskFailure, LeavesTheFlagFalseAndTheLayerAsItWas)
{
    load(Stroke);
    img.Image2.left = 4;
    const Bitmap before = layer();
    const double divisor = s.ScaleDivisor;
    s.HpglMaskLoaded = false;  // the window clears it before its dialog
    settings.Edit1 = GetParam().scale;
    settings.Edit2 = GetParam().width;
    try {
        session.loadHpglMask(strokeFile());
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_FALSE(s.HpglMaskLoaded);
    EXPECT_TRUE(layer().sharesPixelsWith(before));
    EXPECT_EQ(img.Image2.left, 4);
    EXPECT_EQ(img.Image2.width(), 130);
    EXPECT_EQ(s.ScaleDivisor, divisor);
}

INSTANTIATE_TEST_SUITE_P(Cases, HpglMaskFailure,
                         ::testing::Values(Failure{"ScaleNotANumber", "abc", "0", "'abc' is not a valid integer value"},
                                           Failure{"ScaleEmpty", "", "0", "'' is not a valid integer value"},
                                           Failure{"ScaleZero", "0", "0", "Floating point division by zero"},
                                           Failure{"WidthNotANumber", "100", "1.5",
                                                   "'1.5' is not a valid integer value"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HpglMask, AFailedRedrawKeepsTheFlag)
{
    load(Stroke);
    settings.Edit1 = "abc";
    EXPECT_THROW(session.MaskaHPGL(), ConvertError);
    EXPECT_TRUE(s.HpglMaskLoaded);
}

TEST_F(HpglMask, AnEmptyFileCannotBeRead)
{
    load(Stroke);
    const Bitmap before = layer();
    try {
        session.loadHpglMask(dir.write("prazdna.plt", ""));
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), "Read beyond end of file");
    }
    EXPECT_FALSE(s.HpglMaskLoaded);
    EXPECT_TRUE(layer().sharesPixelsWith(before));
}

TEST_F(HpglMask, AMissingFileIsRefused)
{
    load(Stroke);
    const Bitmap before = layer();
    for (const std::string& path : {dir.file("neni.plt"), dir.path().string()}) {
        try {
            session.loadHpglMask(path);
            FAIL() << "no error for " << path;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "File does not exist.");
        }
    }
    EXPECT_FALSE(s.HpglMaskLoaded);
    EXPECT_TRUE(layer().sharesPixelsWith(before));
    EXPECT_TRUE(img.Image2.visible);
}

TEST_F(HpglMask, ACancelledLoadLeavesTheLayerShownAndTheRedrawRefusesIt)
{
    load(Stroke);
    const Bitmap before = layer();
    s.HpglMaskLoaded = false;  // the window's load button, then a cancelled dialog
    EXPECT_FALSE(session.redrawCheckedLayers());
    EXPECT_EQ(notices.texts, std::vector<std::string>{"Není načten soubor!"});
    EXPECT_TRUE(img.Image2.visible);
    EXPECT_TRUE(layer().sharesPixelsWith(before));
}

TEST_F(HpglMask, AnUnknownCommandEndsTheDrawingThere)
{
    load("IN;PU;PA 10,20;PD;PA 30,20;XX;PA 30,40;PU;PA 50,50;");
    EXPECT_EQ(layer().width(), 150) << "the extents pass reads every PA";
    EXPECT_EQ(maskPixels(layer()), block(10, 129, 30, 129));
    ASSERT_TRUE(s.StoppedAt.has_value());
    EXPECT_EQ(s.StoppedAt->command, "XX;");
    EXPECT_TRUE(s.HpglMaskLoaded);
}

}  // namespace
}  // namespace korvelin::test
