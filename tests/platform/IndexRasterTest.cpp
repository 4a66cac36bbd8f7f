// A layer held at a byte a pixel and a palette has the very pixels the same drawing gives in
// colour, whatever the canvas draws, also once its palette is full; copies keep what they had.
#include "platform/IndexRaster.h"
#include "platform/LayerImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvelin {
namespace {

constexpr Color Red = 0x0000FF;
constexpr Color Teal = 0x808000;

// A named drawing, run unchanged on a layer in colour and on one held in the index, so that a
// difference can only come from how the layer is held.
struct Drawing {
    const char* name;
    std::function<void(Canvas&)> draw;
};

void figures(Canvas& c)
{
    c.pen.color = Red;
    c.brush.color = Teal;
    // The figures run over the top left corner here and over the bottom edge in the last ellipse,
    // so clipped runs are covered too. With the white ground they need three colours, well within
    // a palette.
    c.ellipse(-5, -4, 20, 15);
    c.rectangle(30, 10, 70, 33);
    c.polygon({{40, 2}, {78, 20}, {50, 44}, {35, 20}});
    c.brush.style = BrushStyle::Clear;
    c.ellipse(5, 20, 29, 50);
}

void lines(Canvas& c)
{
    c.pen.color = Green;
    c.moveTo(-3, 2);
    c.lineTo(90, 40);
    // On the 80 x 45 layer of these tests the strokes along a row lie at rows 10, 25 and 45. The
    // last is just below the layer, and width 9 still reaches back to row 41. The steep strokes
    // start at columns 20, 50 and 90, the last wholly outside.
    for (int width : {2, 5, 9}) {
        c.setPenWidth(width);
        c.pen.color = width == 5 ? Red : Blue;
        c.moveTo(3, 5 * width);
        c.lineTo(75, 5 * width);  // along a row
        c.moveTo(10 * width, -2);
        c.lineTo(10 * width + 7, 48);
    }
    c.setPixel(0, 0, Teal);
    c.setPixel(79, 44, White);
}

// Boxes and copies are drawn in colour: the layer leaves its index first.
void boxes(Canvas& c)
{
    lines(c);
    c.brush.color = Teal;
    c.fillRect(10, 10, 30, 20);
}

// More colours than a palette holds: the layer goes on in colour with the same pixels.
void manyColours(Canvas& c)
{
    // All 300 colours differ although red wraps at 256: i = 0 gives (0, 0, 7) and i = 256 gives
    // (0, 128, 7). The figures drawn afterwards therefore meet a layer that has already left its
    // index.
    for (int i = 0; i < 300; ++i)
        c.setPixel(i % 80, i / 80, rgb(std::uint8_t(i), std::uint8_t(i / 2), 7));
    figures(c);
}

class IndexedLayer : public ::testing::TestWithParam<Drawing> {};

TEST_P(IndexedLayer, HasThePixelsTheDrawingGivesInColour)
{
    LayerImage colour;
    colour.assign(Bitmap(80, 45));
    GetParam().draw(colour.canvas());

    LayerImage indexed;
    // Asked for before the raster is assigned; the assignment then puts the pixels into the index,
    // which the ASSERT makes sure of before anything is drawn.
    indexed.setHeldInIndex(true);
    indexed.assign(Bitmap(80, 45));
    ASSERT_TRUE(indexed.heldInIndex());
    GetParam().draw(indexed.canvas());

    EXPECT_TRUE(indexed.inColour() == colour.picture());
    // The loops go one pixel past each side, so reads outside the layer are compared as well.
    for (int y = -1; y <= 45; ++y)
        for (int x = -1; x <= 80; ++x)
            ASSERT_EQ(indexed.pixel(x, y), colour.picture().pixel(x, y)) << x << ", " << y;
    // True for the drawings that stay in the index. Their pixels are then read through inColour()
    // or pixel(), because picture() holds nothing of them.
    if (indexed.heldInIndex()) {
        EXPECT_TRUE(indexed.picture().isUntouchedWhite()) << "no three bytes a pixel while in the index";
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, IndexedLayer,
                         ::testing::Values(Drawing{"Figures", figures}, Drawing{"Lines", lines},
                                           Drawing{"Boxes", boxes}, Drawing{"ManyColours", manyColours}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IndexedLayer, LeavesItsIndexOnlyWhenItMust)
{
    // Each drawing with whether the layer is still in its index afterwards: a filled box or too
    // many colours makes it leave, figures and lines do not.
    for (const auto& [draw, staysIndexed] : std::vector<std::pair<void (*)(Canvas&), bool>>{
             {figures, true}, {lines, true}, {boxes, false}, {manyColours, false}}) {
        LayerImage layer;
        layer.setHeldInIndex(true);
        layer.assign(Bitmap(80, 45));
        draw(layer.canvas());
        EXPECT_EQ(layer.heldInIndex(), staysIndexed);
    }
}

TEST(IndexedLayer, TakesAnAssignedRasterAndGoesBackToColourOnlyWhileItHasTooManyColours)
{
    Bitmap few(40, 30);
    few.setPixel(3, 4, Red);
    few.setPixel(39, 29, Teal);
    Bitmap many(40, 30);
    // The low byte of i goes to red and the rest to green, so all 400 colours differ: 0 gives (0,
    // 0, 0) and 256 gives (0, 1, 0).
    for (int i = 0; i < 400; ++i)
        many.setPixel(i % 40, i / 40, rgb(std::uint8_t(i), std::uint8_t(i >> 8), 0));

    LayerImage layer;
    layer.setHeldInIndex(true);
    layer.assign(few);
    EXPECT_TRUE(layer.heldInIndex());
    EXPECT_TRUE(layer.inColour() == few);
    layer.assign(many);
    EXPECT_FALSE(layer.heldInIndex());
    EXPECT_TRUE(layer.inColour() == many);
    // The wish to be held in the index outlasts the raster that did not fit, so it needs no second
    // setHeldInIndex.
    layer.assign(few);
    EXPECT_TRUE(layer.heldInIndex()) << "a raster of few colours is held in the index again";
    EXPECT_TRUE(layer.inColour() == few);

    ASSERT_TRUE(IndexRaster::of(few).has_value());
    // Red, Teal and the white of the remaining pixels.
    EXPECT_EQ(IndexRaster::of(few)->palette().size(), 3u);
    EXPECT_FALSE(IndexRaster::of(many).has_value());
}

TEST(IndexedLayer, KeptPixelsComeBackAndCopiesKeepWhatTheyHad)
{
    LayerImage layer;
    layer.setHeldInIndex(true);
    layer.assign(Bitmap(80, 45));
    figures(layer.canvas());
    // Taken in colour as the yardstick for the kept index and for the restored layer.
    const Bitmap before = layer.inColour();
    const LayerImage::Pixels kept = layer.pixels();
    EXPECT_TRUE(kept.index.sharesPixelsWith(layer.index())) << "keeping costs nothing";

    // This draws over the layer and drives it out of its index, while the kept pixels, shared
    // until now, must stay as they were.
    manyColours(layer.canvas());
    ASSERT_FALSE(layer.heldInIndex());
    EXPECT_TRUE(kept.index.toBitmap() == before);
    // Restoring brings back the way the pixels were held as well as the pixels themselves.
    layer.restore(kept);
    EXPECT_TRUE(layer.heldInIndex());
    EXPECT_TRUE(layer.inColour() == before);
}

TEST(IndexRaster, IsWhiteWithoutBytesUntilWrittenAndPaintsClippedRuns)
{
    IndexRaster raster;
    raster.setSize(10, 4);
    EXPECT_TRUE(raster.isUntouchedWhite());
    EXPECT_TRUE(raster.paintRun(1, -5, 3, White));
    EXPECT_TRUE(raster.isUntouchedWhite()) << "white on white writes nothing";
    // Copied while the raster is still white; the Red painted next must not reach it.
    const IndexRaster copy = raster;
    EXPECT_TRUE(raster.paintRun(2, 8, 40, Red));
    // The result tells whether the palette could take the colour, not whether a pixel was painted,
    // so a run that is clipped away still returns true.
    EXPECT_TRUE(raster.paintRun(9, 0, 9, Red)) << "a row outside is clipped away";
    EXPECT_EQ(raster.pixel(7, 2), White);
    EXPECT_EQ(raster.pixel(8, 2), Red);
    EXPECT_EQ(raster.pixel(9, 2), Red);
    EXPECT_EQ(raster.pixel(10, 2), White) << "outside";
    EXPECT_TRUE(copy.isUntouchedWhite());
    EXPECT_EQ(copy.pixel(8, 2), White);

    // indexOf adds a colour the palette does not have yet. With White and Red already in it, 254
    // more fill it, so i ends before a byte would wrap and repeat a colour.
    for (int i = 1; raster.palette().size() < IndexRaster::MaxColours; ++i)
        ASSERT_TRUE(raster.indexOf(rgb(std::uint8_t(i), 1, 1)).has_value());
    EXPECT_EQ(raster.palette().size(), IndexRaster::MaxColours);
    // The refused run paints nothing, so (0, 0) is still white below and the caller can go on in
    // colour from intact pixels.
    EXPECT_FALSE(raster.paintRun(0, 0, 3, rgb(1, 2, 3))) << "no room for a 257th colour";
    EXPECT_EQ(raster.pixel(0, 0), White);
    EXPECT_TRUE(raster.paintRun(0, 0, 3, Red)) << "a colour it has still paints";
}

}  // namespace
}  // namespace korvelin
