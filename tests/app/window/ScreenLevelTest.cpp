// A layer's level shows the pixels its full-size screen picture showed: at 1:1 and reduced, in
// colour, in an index and in bits, opaque and with its bottom-left colour transparent.
#include "app/window/ScreenLevel.h"

#include <gtest/gtest.h>

namespace korvelin::window::test {
namespace {

// Compares ScreenLevel with a slow, plain reference: screenPicture converts a raster pixel by
// pixel, and a level made from a LayerImage given the same raster must yield the same image. The
// layer is told how to hold its pixels (in colour, in bits or in an index) before it is assigned.
// Two further tests check when a level stops matching its layer, and that an untouched white layer
// stays untouched while it is shown. In a Color the red part is the low byte, hence 0x0000FF.
constexpr Color Red = 0x0000FF;

// The layer's raster as the screen showed it before levels: every pixel converted, the colour
// of the bottom-left pixel transparent in a transparent layer.
QImage screenPicture(const Bitmap& raster, bool transparent)
{
    // The format matters too: QImage's comparison treats images of different formats as different.
    QImage image(raster.width(), raster.height(),
                 transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // Needs a raster of at least one pixel. If the key is a colour of ink, all ink of that colour
    // becomes transparent and the white stays opaque.
    const Color key = raster.pixel(0, raster.height() - 1);
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const Color c = raster.pixel(x, y);
            image.setPixel(x, y, transparent && c == key ? 0u : qRgb(redOf(c), greenOf(c), blueOf(c)));
        }
    return image;
}

// Scattered ink of two colours over a 67 x 45 raster, with `corner` at the bottom-left pixel.
Bitmap scattered(Color corner)
{
    // 67 is not a multiple of any reduction factor used below, so the blocks at the right edge are
    // only partly filled.
    Bitmap raster(67, 45);
    // Pixel (8, 1) is ink because 56 + 13 = 69 = 3 * 23, and red because 8 + 1 is a multiple of 3;
    // (1, 3) gives 7 + 39 = 46 and a remainder of 1, so it is green. Row 17 is ink all the way
    // across.
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if ((x * 7 + y * 13) % 23 == 0 || y == 17)
                raster.setPixel(x, y, (x + y) % 3 == 0 ? Red : Green);
    // Set after the loops, so that the key colour does not depend on the pattern.
    raster.setPixel(0, raster.height() - 1, corner);
    return raster;
}

// With both flags false the layer is held in colour. inIndex comes last with a default so that the
// other cases can leave it out.
struct Case {
    const char* name;
    bool inBits;
    bool transparent;
    Color corner;  // the bottom-left pixel, the key colour
    bool inIndex = false;
};

class ScreenLevels : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenLevels, ShowWhatTheFullScreenPictureShowedAtEveryReduction)
{
    const Case& c = GetParam();
    LayerImage layer;
    Bitmap raster = scattered(c.corner);
    // Bits can tell just two colours apart, so the red ink is turned green before the layer gets
    // the raster.
    if (c.inBits) {
        // One colour on white, as a layer held in bits is drawn.
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x)
                if (raster.pixel(x, y) != White)
                    raster.setPixel(x, y, Green);
        layer.setHeldInBits(true, Green);
    }
    if (c.inIndex)
        layer.setHeldInIndex(true);
    layer.assign(raster);
    // Without this check an index case that was held some other way could pass without testing the
    // index.
    ASSERT_EQ(layer.heldInIndex(), c.inIndex);
    // Made from the raster and not from the layer, so an error in how the layer holds its pixels
    // shows as well.
    const QImage full = screenPicture(raster, c.transparent);
    const ScreenLevel level(layer, c.transparent);
    EXPECT_EQ(level.toImage(), full);
    // The part runs from x = 5 up to 25; neither edge is a multiple of eight, which matters most
    // for a layer held in bits.
    EXPECT_EQ(level.toImage(QRect(5, 7, 20, 11)), full.copy(QRect(5, 7, 20, 11))) << "a part";
    const QImage sample = level.sampled(QRect(1, 2, 60, 40), 3);
    // 60 / 3 = 20 columns, and 40 / 3 is rounded up to 14 rows. The last sample is then (1 + 3 *
    // 19, 2 + 3 * 13) = (58, 41), still inside the raster.
    ASSERT_EQ(sample.size(), QSize(20, 14));
    for (int j = 0; j < sample.height(); ++j)
        for (int i = 0; i < sample.width(); ++i)
            ASSERT_EQ(sample.pixel(i, j), full.pixel(1 + 3 * i, 2 + 3 * j)) << "sampled at " << i << ", " << j;
    // 64 exceeds the raster's height of 45, so a block may reach past the picture.
    for (int factor : {2, 3, 4, 8, 64})
        EXPECT_EQ(level.reduced(factor).toImage(), reduceAnyInk(full, factor, screenBackground(c.transparent)))
            << "reduced by " << factor;
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Layers, ScreenLevels,
                         ::testing::Values(Case{"OpaqueColour", false, false, White},
                                           Case{"TransparentColour", false, true, White},
                                           Case{"TransparentColourWithInkAsKey", false, true, Red},
                                           Case{"TransparentBits", true, true, White},
                                           Case{"TransparentBitsWithInkAsKey", true, true, Green},
                                           Case{"OpaqueIndex", false, false, White, true},
                                           Case{"TransparentIndex", false, true, White, true},
                                           Case{"TransparentIndexWithInkAsKey", false, true, Red, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenLevel, FollowsTheLayerOnlyUntilItIsDrawnOn)
{
    // 0 holds the layer in colour, 1 in bits, 2 in an index.
    for (const int holding : {0, 1, 2}) {
        const bool inBits = holding == 1;
        LayerImage layer;
        if (inBits)
            layer.setHeldInBits(true, Green);
        layer.setHeldInIndex(holding == 2);
        layer.assign(scattered(White));
        const ScreenLevel level(layer, true);
        EXPECT_TRUE(level.showsPixelsOf(layer, true)) << holding;
        // Transparency is part of the match: a transparent level cannot stand in for an opaque
        // one.
        EXPECT_FALSE(level.showsPixelsOf(layer, false)) << holding;
        layer.canvas().pen.color = Red;
        layer.canvas().setPixel(3, 3, Red);
        EXPECT_FALSE(level.showsPixelsOf(layer, true)) << holding;
        // (3, 3) is blank in the pattern, as (21 + 39) % 23 = 14, so the level must still be
        // transparent there although the layer now has red.
        EXPECT_EQ(level.toImage().pixel(3, 3), screenPicture(scattered(White), true).pixel(3, 3))
            << "the level keeps the pixels it was made from";
    }
}

TEST(ScreenLevel, AWhiteLayerShowsAsItsBackgroundWithoutMakingItsBytes)
{
    for (const bool inIndex : {false, true}) {
        LayerImage layer;
        layer.setHeldInIndex(inIndex);
        layer.assign(Bitmap(300, 200));
        const ScreenLevel level(layer, true);
        // Checked here and again after the pictures are made, so that neither building a level nor
        // reading from it may fill in the layer's pixels.
        EXPECT_TRUE(layer.picture().isUntouchedWhite());
        // White is the key of an all-white layer, so the transparent level gives 0 where the
        // opaque one below gives solid white.
        EXPECT_EQ(level.reduced(4).toImage(QRect(0, 0, 5, 5)).pixel(2, 2), 0u);
        EXPECT_EQ(ScreenLevel(layer, false).reduced(4).toImage(QRect(0, 0, 5, 5)).pixel(2, 2), qRgb(255, 255, 255));
        EXPECT_TRUE(layer.picture().isUntouchedWhite());
        EXPECT_TRUE(layer.index().isUntouchedWhite());
    }
}

}  // namespace
}  // namespace korvelin::window::test
