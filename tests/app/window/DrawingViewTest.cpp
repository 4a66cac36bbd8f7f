// What the drawing area paints: the source drawing 1:1, the layers over it with their
// background colour transparent, hidden layers not at all, and only as far as the images reach.
#include "app/window/DrawingView.h"
#include "ShownPicture.h"
#include "TestSupport.h"
#include "WindowFixture.h"
#include "masks/LayerStack.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

namespace korvelin::window::test {
namespace {

// Paints small made-up rasters through a DrawingView on its own and reads single pixels back, then
// checks scrolling and the surroundings of a drawing in the main window. A test sets up the layers
// with place(); shown() refreshes the view, waits for its pictures and returns what it paints. The
// images, the stack and the view belong to one fixture, so a change to a layer or to the stacking
// order shows in the next picture. The last two tests load a plot file through the window instead.
constexpr Color Red = 0x0000FF;
constexpr Color Yellow = 0x00FFFF;
constexpr Color Background = 0x00C000;  // a layer's own background colour, not white

QColor screen(Color c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// A raster of the given size in `background` with a block of `colour` at (x, y, size x size).
Bitmap block(int width, int height, Color background, int x, int y, int size, Color colour)
{
    Bitmap raster(width, height);
    raster.fill(background);
    // The loops do not clip, so x + size and y + size must stay within the raster. A size of 0
    // draws no block and leaves the raster in one colour.
    for (int row = y; row < y + size; ++row)
        for (int column = x; column < x + size; ++column)
            raster.setPixel(column, row, colour);
    return raster;
}

class DrawingViewTest : public ::testing::Test {
protected:
    WorkState state;
    Images images;
    LayerSwitches switches;
    LayerStack stack{state, images, switches};
    // Built after the stack because it takes the order from it. The view has to follow later
    // changes of that order, since bringToFront() is called when the view already exists.
    DrawingView view{images, stack.order(), nullptr};

    void SetUp() override
    {
        for (LayerImage* image : {&images.Image1, &images.Image3, &images.Image2, &images.Image4, &images.Image5})
            image->setAutoSize(true);
        images.Image3.visible = false;
        // The drawing: white, 60 x 40, with a blue line along row 20.
        Bitmap drawing(60, 40);
        for (int x = 0; x < 60; ++x)
            drawing.setPixel(x, 20, Blue);
        images.Image1.assign(drawing);
    }

    void place(LayerImage& layer, const Bitmap& raster, int left, int top)
    {
        layer.assign(raster);
        layer.left = left;
        layer.top = top;
        layer.visible = true;
    }

    QImage shown()
    {
        view.refresh();
        return grabWhenReady(view);
    }
};

TEST_F(DrawingViewTest, ALayerShowsTheDrawingThroughItsBottomLeftColour)
{
    // The block covers layer pixels 2 to 6, so with the layer at (10, 5) it fills columns 12 to 16
    // and rows 7 to 11 of the drawing. The other two points fall on the layer's background, which
    // is also its bottom-left colour.
    place(images.Image5, block(20, 20, Background, 2, 2, 5, Red), 10, 5);
    const QImage picture = shown();
    EXPECT_EQ(picture.pixelColor(13, 8), screen(Red)) << "the layer's mark";
    EXPECT_EQ(picture.pixelColor(20, 20), screen(Blue)) << "the drawing's line under the layer's background";
    EXPECT_EQ(picture.pixelColor(20, 15), screen(White)) << "the drawing's white under the layer's background";
}

TEST_F(DrawingViewTest, WhiteIsOpaqueWhenTheBottomLeftPixelIsAnotherColour)
{
    Bitmap raster = block(20, 20, White, 0, 0, 0, White);
    // Row 19 is the last of 20, so (0, 19) is the bottom-left pixel and makes red the transparent
    // colour instead of white.
    raster.setPixel(0, 19, Red);  // the key colour
    raster.setPixel(5, 10, Red);
    // Ten rows down, layer row 10 lies on the blue line in row 20, so both checks look at the same
    // line: white hides it at column 10, red lets it through at column 5.
    place(images.Image4, raster, 0, 10);
    const QImage picture = shown();
    EXPECT_EQ(picture.pixelColor(10, 20), screen(White)) << "white layer pixel over the blue line";
    EXPECT_EQ(picture.pixelColor(5, 20), screen(Blue)) << "the key colour shows the drawing";
}

TEST_F(DrawingViewTest, HiddenLayersAreNotPainted)
{
    place(images.Image2, block(20, 20, Background, 0, 0, 20, Red), 0, 0);
    // place() makes a layer visible, so hiding it has to come afterwards.
    images.Image2.visible = false;
    place(images.Image3, block(60, 40, Red, 0, 0, 0, Red), 0, 0);
    images.Image3.visible = false;
    const QImage picture = shown();
    EXPECT_EQ(picture.pixelColor(5, 5), screen(White));
}

TEST_F(DrawingViewTest, TheLayerBroughtToTheFrontIsPaintedAboveTheOthers)
{
    place(images.Image2, block(20, 20, White, 5, 5, 10, Yellow), 0, 0);
    // Both blocks cover (5, 5) to (14, 14), so at (8, 8) only the stacking order decides which
    // colour is seen.
    place(images.Image5, block(20, 20, White, 5, 5, 10, Red), 0, 0);
    EXPECT_EQ(shown().pixelColor(8, 8), screen(Red)) << "at start the bitmap layer lies on top";
    stack.bringToFront(images.Image2);
    EXPECT_EQ(shown().pixelColor(8, 8), screen(Yellow));
}

TEST_F(DrawingViewTest, MagnifiedEachDrawingPixelFillsASquare)
{
    place(images.Image5, block(20, 20, Background, 2, 2, 1, Red), 10, 5);  // one red pixel at (12, 7)
    view.setZoom(Zoom::magnifiedBy(4));
    const QImage picture = shown();
    EXPECT_EQ(picture.size(), QSize(240, 160));
    // Column 12 becomes columns 48 to 51 and row 7 becomes rows 28 to 31; these are two opposite
    // corners of the square, and the two points after them lie just outside it.
    for (const QPoint at : {QPoint(48, 28), QPoint(51, 31)})
        EXPECT_EQ(picture.pixelColor(at), screen(Red)) << at.x() << "," << at.y();
    EXPECT_EQ(picture.pixelColor(52, 28), screen(White));
    EXPECT_EQ(picture.pixelColor(47, 31), screen(White));
    // Row 20 fills rows 80 to 83, so 83 is its last row and 84 belongs to the white row 21.
    EXPECT_EQ(picture.pixelColor(0, 83), screen(Blue)) << "the drawing's row 20";
    EXPECT_EQ(picture.pixelColor(0, 84), screen(White));
}

TEST_F(DrawingViewTest, ReducedALayerPixelShowsInItsBlockOverTheDrawing)
{
    // A layer is reduced on its own grid; at a place on the 4-pixel grid the blocks coincide.
    place(images.Image5, block(20, 20, Background, 4, 3, 1, Red), 8, 4);  // (12, 7)
    view.setZoom(Zoom::reducedBy(4));
    const QImage picture = shown();
    EXPECT_EQ(picture.size(), QSize(15, 10));
    // 12 / 4 = 3 and 7 / 4 = 1. One marked pixel out of the sixteen in the block gives the whole
    // reduced pixel its colour; it is not blended with the background.
    EXPECT_EQ(picture.pixelColor(3, 1), screen(Red));
    // Rows 20 to 23 make block row 5, and rows 16 to 19 make the white block row 4.
    EXPECT_EQ(picture.pixelColor(0, 5), screen(Blue)) << "the drawing's 1-pixel line in block row 5";
    EXPECT_EQ(picture.pixelColor(0, 4), screen(White));
    EXPECT_EQ(picture.pixelColor(4, 2), screen(White)) << "the layer's background is transparent";
}

TEST_F(DrawingViewTest, AZoomOutShowsTheNearestPictureUntilItsOwnIsMadeElsewhere)
{
    place(images.Image5, block(40, 40, White, 0, 0, 20, Red), 0, 0);
    view.setZoom(Zoom::reducedBy(4));
    view.refresh();
    // The spy has to be connected before grabWhenReady() lets the event loop run, or the signal
    // could pass unseen.
    QSignalSpy made(&view, &DrawingView::pictureReady);
    // The reductions are handed over by the event loop, which has not run yet.
    EXPECT_FALSE(view.ready());
    const QImage standIn = view.grab().toImage();
    EXPECT_EQ(standIn.pixelColor(2, 2), screen(Red)) << "the 1:1 picture stands in";
    // Column 12 stands for drawing columns 48 to 51, beyond the layer's 40 columns.
    EXPECT_EQ(standIn.pixelColor(12, 2), screen(White));
    const QImage own = grabWhenReady(view);
    EXPECT_GE(made.count(), 1);
    EXPECT_EQ(own.pixelColor(2, 2), screen(Red));
    EXPECT_EQ(own.pixelColor(0, 5), screen(Blue)) << "the drawing's 1-pixel line, kept by its own reduction";
}

TEST_F(DrawingViewTest, TheExtentCoversTheVisibleImagesFromTheOrigin)
{
    EXPECT_EQ(view.extent(), QSize(60, 40));
    // 50 + 30 = 80 across and 25 + 30 = 55 down, both beyond the drawing's 60 x 40.
    place(images.Image2, block(30, 30, White, 0, 0, 0, White), 50, 25);
    EXPECT_EQ(view.extent(), QSize(80, 55));
    images.Image2.visible = false;
    // This layer ends at column 10 and row 5, inside the drawing, and its negative start must not
    // enlarge or shift the extent.
    place(images.Image5, block(30, 30, White, 0, 0, 0, White), -20, -25);
    EXPECT_EQ(view.extent(), QSize(60, 40)) << "a layer above and left of the origin adds nothing";
    view.refresh();
    EXPECT_EQ(view.size(), QSize(60, 40));
}

TEST_F(DrawingViewTest, ALayerPartlyLeftOfTheOriginShowsItsRemainingPart)
{
    // Layer pixels 8 to 11 land on 2 to 5, so (2, 2) is the block's first pixel and (6, 6) the
    // first one past its corner.
    place(images.Image5, block(20, 20, White, 8, 8, 4, Red), -6, -6);
    const QImage picture = shown();
    EXPECT_EQ(picture.pixelColor(2, 2), screen(Red));
    EXPECT_EQ(picture.pixelColor(6, 6), screen(White));
}

TEST_F(DrawingViewTest, ARasterIsReducedAgainOnlyAfterItChanged)
{
    view.setZoom(Zoom::reducedBy(2));
    shown();
    const int afterFirst = view.cache().conversions();
    EXPECT_GE(afterFirst, 1);
    shown();
    EXPECT_EQ(view.cache().conversions(), afterFirst);
    // The pixel is changed in place, without assign(), and the cache still has to notice it.
    // Exactly one more conversion follows, because no other raster changed.
    images.Image1.picture().setPixel(3, 3, Red);
    const QImage picture = shown();
    EXPECT_EQ(view.cache().conversions(), afterFirst + 1);
    EXPECT_EQ(picture.pixelColor(1, 1), screen(Red));
}

TEST_F(WindowTest, TheDrawingAreaScrollsOverTheWholeDrawing)
{
    korvelin::test::TempDir dir;
    chooseSource(dir.write("wide.plt", "IN;PU;PA 0,0;PD;PA 900,500;PA 1900,500;PU;\n"));
    ASSERT_TRUE(dialogs.errors.isEmpty());
    QScrollArea* area = form1().ScrollBox1;
    // The drawing reaches 100 pixels past the largest coordinates: 1900 + 100 by 500 + 100.
    EXPECT_EQ(form1().drawing().size(), QSize(2000, 600));
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    EXPECT_EQ(across->maximum(), 2000 - area->viewport()->width());
    EXPECT_EQ(down->maximum(), 600 - area->viewport()->height());

    across->setValue(1500);
    down->setValue(down->maximum());
    QApplication::processEvents();
    const QImage picture = area->viewport()->grab().toImage();
    // Plot coordinates count upwards, so y = 500 lies in row 600 - 1 - 500 = 99. The grab starts
    // at the scrolled position, so the bars' actual values are subtracted; this also holds if 1500
    // was cut to the maximum.
    EXPECT_EQ(picture.pixelColor(1899 - across->value(), 99 - down->value()), screen(Blue));
    EXPECT_EQ(picture.pixelColor(1899 - across->value(), 90 - down->value()), screen(White));
}

TEST_F(WindowTest, BesideASmallDrawingTheAreaShowsItsOwnColour)
{
    korvelin::test::TempDir dir;
    chooseSource(dir.write("small.plt", "IN;PU;PA 10,10;PD;PA 60,10;PU;\n"));
    QWidget* viewport = form1().ScrollBox1->viewport();
    const QImage picture = viewport->grab().toImage();
    // With the same margin of 100 the drawing is 110 rows high, and y = 10 lies in row 110 - 1 -
    // 10 = 99.
    EXPECT_EQ(picture.pixelColor(30, 99), screen(Blue));
    EXPECT_EQ(picture.pixelColor(30, 50), screen(White));
    // Far outside the 160 x 110 drawing, where the viewport's own palette colour must show rather
    // than white.
    EXPECT_EQ(picture.pixelColor(400, 300), viewport->palette().color(QPalette::Window));
    EXPECT_EQ(form1().ScrollBox1->horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace korvelin::window::test
