// The bitmap mask layer: its size at each scale, the averaging when it shrinks, the bottom-left
// pixel, the loaded flag, the layer's place and what each failure leaves behind.
#include "CaseNames.h"
#include "MaskTestSupport.h"

#include "masks/BitmapMask.h"
#include "platform/BmpFile.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// The session members inherited here are set by the tests, and the outcome is read back from
// Image5. Inside this namespace the fixture's name hides korvelin::BitmapMask, so the class under
// test has to be written qualified.
class BitmapMask : public ::testing::Test, public MaskSession {
protected:
    // Renders `source` as if it had just been loaded, at the scale given.
    void render(const Bitmap& source, const std::string& scale = "100")
    {
        // Setting the picture directly skips the file and its decoding. The scale is handed over
        // as text in Edit1, so it must be in place before MaskaBMP runs.
        s.MaskBitmap = source;
        settings.Edit1 = scale;
        session.MaskaBMP();
    }

    // Calls with the default name overwrite the same file, so a test that needs two pictures at
    // once must pass a second name.
    std::string bmpFile(const Bitmap& raster, const std::string& name = "obrazek.bmp")
    {
        saveBmp(raster, dir.file(name));
        return dir.file(name);
    }

    const Bitmap& layer() const { return img.Image5.picture(); }
};

struct SizeCase {
    int width;
    int height;
    const char* scale;
    int scaledWidth;
    int scaledHeight;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.width << 'x' << c.height << " at " << c.scale << '%';
}

// WithParamInterface is used because the base fixture already derives from testing::Test;
// TestWithParam would bring in a second copy of it.
class BitmapMaskSize : public BitmapMask, public ::testing::WithParamInterface<SizeCase> {};

// A side of zero still counts as a successful render: 10 at 5 % is 10 / 20 = 0.5, cut to 0, and 10
// at -50 % would be -5 but is held at 0. The loaded flag is true in both cases.
TEST_P(BitmapMaskSize, TruncatesTheQuotientFormedFromTheStoredDivisor)
{
    const SizeCase& c = GetParam();
    render(picture(c.width, c.height, White), c.scale);
    EXPECT_EQ(layer().width(), c.scaledWidth);
    EXPECT_EQ(layer().height(), c.scaledHeight);
    EXPECT_TRUE(s.BitmapMaskLoaded);
}

// 100 / 60 and 100 / 30 are stored a little above 5/3 and 10/3, so whole products come out one
// less: 1000 at 60 gives 599, at 30 gives 299.
INSTANTIATE_TEST_SUITE_P(Scales, BitmapMaskSize,
                         ::testing::Values(SizeCase{1000, 600, "100", 1000, 600}, SizeCase{1000, 600, "50", 500, 300},
                                           SizeCase{1000, 600, "200", 2000, 1200}, SizeCase{1000, 600, "60", 599, 359},
                                           SizeCase{1000, 600, "30", 299, 179}, SizeCase{10, 10, "5", 0, 0},
                                           SizeCase{10, 10, "-50", 0, 0}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "-50" becomes "Minus50".
                             std::string scale = info.param.scale;
                             if (scale[0] == '-')
                                 scale = "Minus" + scale.substr(1);
                             return "Scale" + scale + "_" + std::to_string(info.param.width);
                         });

// The suite has its own name because GoogleTest does not let TEST and TEST_F share one.
TEST(BitmapMaskSides, AreTruncatedTowardZero)
{
    // The exact quotient lies about 2.7e-14 below 600, closer than a double can show there.
    // Rounding it to double before truncating would give 600, so the division has to keep more
    // precision than that.
    EXPECT_EQ(korvelin::BitmapMask::scaledSide(1000, static_cast<double>(100.0L / 60)), 599);
    EXPECT_EQ(korvelin::BitmapMask::scaledSide(1000, 0.5), 2000);
    EXPECT_EQ(korvelin::BitmapMask::scaledSide(7, 2.0), 3);
    // 7 / -2 is -3.5, yet the answer is 0 and not -3: a negative side is held at zero.
    EXPECT_EQ(korvelin::BitmapMask::scaledSide(7, -2.0), 0);
    // The quotient is about 703.7 billion, far outside 32 bits, so the side must stay in a 64-bit
    // type until its size has been checked.
    EXPECT_GT(korvelin::BitmapMask::scaledSide(32767, 100.0 / 2147483647), 700000000000LL) << "no overflow";
}

// The colours differ from pixel to pixel, so a shifted or mirrored copy would not compare equal.
// The one expected change is the bottom-left pixel, (0, 3) in a raster 4 high.
TEST_F(BitmapMask, AtScaleOneHundredThePicturesPixelsAreKept)
{
    Bitmap source(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            source.setPixel(x, y, rgb(std::uint8_t(40 * x), std::uint8_t(60 * y), 7));
    render(source);
    Bitmap expected = source;
    expected.setPixel(0, 3, White);
    EXPECT_EQ(layer(), expected);
    EXPECT_EQ(img.Image5.width(), 5);
    EXPECT_TRUE(img.Image5.autoSize());
    EXPECT_TRUE(stack.checked(MaskLayer::Bitmap));
    EXPECT_EQ(s.ActiveLayer, &img.Image5);
}

// Each 2 x 2 block holds two black and two white pixels, a mean near 127. Taking one pixel of each
// block would give plain black or white and fail the range.
TEST_F(BitmapMask, ShrinkingAveragesThePixels)
{
    // A checkerboard of black and white pixels becomes grey at half size.
    Bitmap checker(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if ((x + y) % 2 == 0)
                checker.setPixel(x, y, Black);
    render(checker, "50");
    ASSERT_EQ(layer().width(), 20);
    // A border of two pixels is left out, which also avoids the whitened bottom-left corner.
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x) {
            const int red = redOf(layer().pixel(x, y));
            EXPECT_GE(red, 100) << x << "," << y;
            EXPECT_LE(red, 155) << x << "," << y;
        }
}

// The seam at source row 10 lands on row 20 of the result. Rows 5 and 35 are 15 pixels away from
// it, so blending at the seam does not reach them.
TEST_F(BitmapMask, EnlargingKeepsSolidAreas)
{
    Bitmap source = picture(20, 20, White);
    Canvas(&source).fillRect(0, 0, 20, 10);  // the top half in the brush colour, white
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            source.setPixel(x, y, Black);
    render(source, "200");
    ASSERT_EQ(layer().width(), 40);
    EXPECT_EQ(layer().pixel(20, 5), White);
    EXPECT_EQ(layer().pixel(20, 35), Black);
}

// The first render gives the layer something to lose. The second yields 10 / 20, cut to 0, which
// empties the layer without counting as a failure.
TEST_F(BitmapMask, ATinyPictureAtATinyScaleEmptiesTheLayer)
{
    render(picture(30, 30, Black));
    render(picture(10, 10, Black), "5");
    EXPECT_TRUE(layer().empty());
    EXPECT_TRUE(s.BitmapMaskLoaded);
    EXPECT_TRUE(img.Image5.visible);
}

// Both listed pixels are ink in the source; (0, 5) is the bottom-left of a raster 6 high and is
// whitened, so (3, 3) alone still masks.
TEST_F(BitmapMask, TheBottomLeftPixelIsWhiteAndDoesNotMask)
{
    render(picture(8, 6, White, {{0, 5}, {3, 3}}));
    EXPECT_EQ(layer().pixel(0, 5), White);
    EXPECT_EQ(maskPixels(layer()), (Pixels{{3, 3}}));
}

// A load replaces the layer's picture and size but must not reset left and top, or a mask already
// put in position would jump when its scale changes.
TEST_F(BitmapMask, ReloadingAtAnotherScaleKeepsThePlace)
{
    const std::string path = bmpFile(picture(100, 60, Black));
    session.loadBitmapMask(path);
    img.Image5.left = -12;
    img.Image5.top = 30;
    settings.Edit1 = "50";
    session.loadBitmapMask(path);
    EXPECT_EQ(img.Image5.left, -12);
    EXPECT_EQ(img.Image5.top, 30);
    EXPECT_EQ(img.Image5.width(), 50);
    EXPECT_EQ(img.Image5.height(), 30);
}

struct ScaleFailure {
    const char* name;
    std::string scale;
    std::string message;
};

class BitmapMaskScaleFailure : public BitmapMask, public ::testing::WithParamInterface<ScaleFailure> {};

// The file is good and the scale is not, so the load gets as far as the render. The render must
// work out its scale and size before it touches the layer.
TEST_P(BitmapMaskScaleFailure, LeavesTheFlagFalseAndTheLayerAsItWas)
{
    const std::string path = bmpFile(picture(40, 30, Black));
    session.loadBitmapMask(path);
    // The copy shares its pixels with the layer, so the later check is stricter than equality:
    // even a redraw with identical content would fail it.
    const Bitmap before = layer();
    settings.Edit1 = GetParam().scale;
    try {
        session.loadBitmapMask(path);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_FALSE(s.BitmapMaskLoaded);
    EXPECT_TRUE(layer().sharesPixelsWith(before));
    EXPECT_EQ(img.Image5.width(), 40);
    EXPECT_EQ(s.MaskBitmap.width(), 40) << "the picture was loaded before the render failed";
}

// At 131072 % a side grows 1310.72 times: 40 gives 52428.8 and 30 gives 39321.6, both truncated in
// the message.
INSTANTIATE_TEST_SUITE_P(Cases, BitmapMaskScaleFailure,
                         ::testing::Values(ScaleFailure{"NotANumber", "abc", "'abc' is not a valid integer value"},
                                           ScaleFailure{"Empty", "", "'' is not a valid integer value"},
                                           ScaleFailure{"Zero", "0", "Floating point division by zero"},
                                           ScaleFailure{"TooLarge", "131072",
                                                        "Raster too large: 52428 \u00d7 39321 pixels"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture file that cannot be loaded: the flag false, the picture empty, the layer as it was.
struct FileFailure {
    const char* name;
    std::string bytes;
    std::string message;
};

class BitmapMaskFileFailure : public BitmapMask, public ::testing::WithParamInterface<FileFailure> {};

// Unlike a bad scale, a bad file leaves no picture behind, and the earlier one is gone too. The
// render is not reached, so the layer keeps the old pixels.
TEST_P(BitmapMaskFileFailure, LeavesThePictureEmptyAndTheLayerAsItWas)
{
    session.loadBitmapMask(bmpFile(picture(40, 30, Black)));
    const Bitmap before = layer();
    try {
        session.loadBitmapMask(dir.write("vadny.bmp", GetParam().bytes));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_FALSE(s.BitmapMaskLoaded);
    EXPECT_TRUE(s.MaskBitmap.empty());
    EXPECT_TRUE(layer().sharesPixelsWith(before));
    EXPECT_TRUE(img.Image5.visible);
}

// "XY" is wrong in both length and signature and reports the read error, which fixes the order:
// the header must be read in full before its first letters are judged.
INSTANTIATE_TEST_SUITE_P(Cases, BitmapMaskFileFailure,
                         ::testing::Values(FileFailure{"NotABitmap", "GIF89a and the rest of a picture",
                                                       "Bitmap image is not valid"},
                                           FileFailure{"ShorterThanTheFileHeader", "BM\x10\0\0\0", "Stream read error"},
                                           FileFailure{"ShortAndNotABitmap", "XY", "Stream read error"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BitmapMask, AMissingFileIsRefused)
{
    try {
        session.loadBitmapMask(dir.file("neni.bmp"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "File does not exist.");
    }
    EXPECT_FALSE(s.BitmapMaskLoaded);
}

// Zero bytes are a valid empty picture, unlike a file of a few bytes, which is refused. The load
// therefore succeeds and clears the layer.
TEST_F(BitmapMask, AnEmptyFileLoadsAsAnEmptyPicture)
{
    session.loadBitmapMask(bmpFile(picture(40, 30, Black)));
    session.loadBitmapMask(dir.write("prazdny.bmp", ""));
    EXPECT_TRUE(s.BitmapMaskLoaded);
    EXPECT_TRUE(s.MaskBitmap.empty());
    EXPECT_TRUE(layer().empty()) << "the layer shows nothing";
    EXPECT_TRUE(img.Image5.visible);
}

TEST_F(BitmapMask, ACancelledLoadLeavesTheLayerShownAndTheRedrawRefusesIt)
{
    session.loadBitmapMask(bmpFile(picture(40, 30, Black)));
    const Bitmap before = layer();
    session.beginBitmapMaskLoad();  // the load button; then the dialog is cancelled
    EXPECT_FALSE(s.BitmapMaskLoaded);
    EXPECT_TRUE(s.MaskBitmap.empty());
    EXPECT_TRUE(img.Image5.visible);
    EXPECT_TRUE(layer().sharesPixelsWith(before));
    // The layer is still checked from the first load while its flag is false, so the redraw gives
    // one notice and returns false without drawing.
    EXPECT_FALSE(session.redrawCheckedLayers());
    EXPECT_EQ(notices.texts, std::vector<std::string>{"Není načten soubor!"});
    EXPECT_TRUE(layer().sharesPixelsWith(before));
}

// A source with one horizontal stroke along plotter Y 50 from X 0 to 100, and a picture over its
// middle: the pen is lifted exactly where the picture masks.
TEST_F(BitmapMask, PureRedIsShownButDoesNotMask)
{
    // The source has to be loaded before the mask, since save cuts this path against the layer.
    session.loadSource(dir.write("zdroj.plt", "IN;PU;PA 0,50;PD;PA 100,50;PU;"));
    // Drawing row 150 - 50 - 1 = 99. Red over columns 20..39, black over 60..79.
    Bitmap source = picture(100, 150, White);
    for (int x = 20; x < 40; ++x)
        source.setPixel(x, 99, rgb(255, 0, 0));
    for (int x = 60; x < 80; ++x)
        source.setPixel(x, 99, Black);
    session.loadBitmapMask(bmpFile(source));
    EXPECT_EQ(layer().pixel(30, 99), rgb(255, 0, 0)) << "shown in its colour";
    // Red 255 is not below 250, so columns 20 to 39 leave no trace in the output. The pen goes up
    // at 60, the first masked column, and down again at 80, the first clear one.
    const auto saved = session.save(dir.file("vystup.plt"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(readFile(dir.file("vystup.plt")),
              "IN;\r\nPA 0,50;PD;\r\nPA 60,50;PU;\r\nPA 80,50;PD;\r\nPA 100,50;\r\nPU;\r\n");
}

}  // namespace
}  // namespace korvelin::test
