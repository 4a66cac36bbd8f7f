// The zoom of the drawing area: the steps and conversions, the any-ink reduction, fitting the
// demo board, thin strokes at fit, drags and Shift + arrows at other zooms, and the keys.
#include "app/window/Zoom.h"
#include "LayerWindowFixture.h"
#include "ShownPicture.h"
#include "app/window/StatusBar.h"

#include <QLabel>

namespace korvelin::window::test {
namespace {

// Tests zooming at two levels: the arithmetic of Zoom and the picture reduction on plain values,
// then the same behaviour in a main window driven by key, wheel and mouse events. The window tests
// load a source, set a zoom by keys, act, and then compare the zoom, the scroll bars, layer places
// or grabbed pixels. Layer places count in drawing pixels whatever the zoom, so the expected
// numbers depend on how a fraction of a pixel is treated.
struct ZoomStep {
    Zoom from;
    Zoom in;
    Zoom out;  // with the limit at 1:32
};

TEST(ZoomSteps, DoubleAndHalveBetweenTheLimits)
{
    // A step does not snap to a power of two first, so 1:6 goes to 1:3 or 1:12. At a limit it is
    // cut short, not refused: 1:20 would double to 1:40 and ends at 1:32.
    const ZoomStep steps[] = {
        {Zoom(), Zoom::magnifiedBy(2), Zoom::reducedBy(2)},
        {Zoom::magnifiedBy(8), Zoom::magnifiedBy(8), Zoom::magnifiedBy(4)},
        {Zoom::reducedBy(32), Zoom::reducedBy(16), Zoom::reducedBy(32)},
        {Zoom::reducedBy(6), Zoom::reducedBy(3), Zoom::reducedBy(12)},  // from a fitted zoom
        {Zoom::reducedBy(20), Zoom::reducedBy(10), Zoom::reducedBy(32)},
    };
    for (const ZoomStep& step : steps) {
        SCOPED_TRACE(step.from.text().toStdString());
        EXPECT_EQ(step.from.in(), step.in);
        EXPECT_EQ(step.from.out(32), step.out);
    }
}

TEST(ZoomSteps, FittingTakesTheLargestZoomThatShowsAll)
{
    // The tighter side decides, and a fraction goes towards the smaller picture: 2400 / 800 is
    // exactly 3, but 2401 / 800 is just over 3 and needs 1:4, or one column would be cut off.
    EXPECT_EQ(Zoom::fitting(QSize(2400, 1600), QSize(800, 600)), Zoom::reducedBy(3));
    EXPECT_EQ(Zoom::fitting(QSize(2401, 100), QSize(800, 600)), Zoom::reducedBy(4));
    EXPECT_EQ(Zoom::fitting(QSize(800, 600), QSize(800, 600)), Zoom());
    EXPECT_EQ(Zoom::fitting(QSize(100, 70), QSize(800, 600)), Zoom::magnifiedBy(8));
    EXPECT_EQ(Zoom::fitting(QSize(300, 200), QSize(800, 600)), Zoom::magnifiedBy(2));
}

TEST(ZoomSteps, ConvertsBetweenScreenAndDrawingPixels)
{
    const Zoom out = Zoom::reducedBy(4);
    EXPECT_EQ(out.toDrawing(QPoint(10, 3)), QPoint(40, 12));
    // The left edge -5 / 4 goes down to -2 and the right edge 5 / 4 up to 2, giving width 4.
    // Rounding towards zero would leave part of the rectangle outside.
    EXPECT_EQ(out.toScreen(QRect(-5, 6, 10, 3)), QRect(-2, 1, 4, 2)) << "grown to whole screen pixels";
    EXPECT_EQ(out.toScreenSize(QSize(4027, 3240)), QSize(1007, 810));
    const Zoom in = Zoom::magnifiedBy(4);
    // -1 / 4 must go down to -1: plain integer division gives 0 and would put a point outside the
    // drawing inside it.
    EXPECT_EQ(in.toDrawing(QPoint(7, -1)), QPoint(1, -1));
    EXPECT_EQ(in.toScreen(QRect(1, 2, 3, 4)), QRect(4, 8, 12, 16));
    // Screen pixels 5 to 8 touch drawing pixels 1 and 2, hence two pixels each way.
    EXPECT_EQ(in.toDrawing(QRect(5, 5, 4, 4)), QRect(1, 1, 2, 2));
}

TEST(AnyInkReduction, KeepsAThinStrokeAndASinglePixelVisible)
{
    const QRgb white = qRgb(255, 255, 255);
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(white);
    for (int x = 0; x < 64; ++x)
        picture.setPixel(x, 13, qRgb(0, 0, 255));  // a 1-pixel stroke
    picture.setPixel(50, 33, qRgb(255, 0, 0));     // a single hole

    // Each 8 x 8 block becomes one pixel: row 13 falls in block row 1, the hole at 50, 33 in block
    // 6, 4. The exact ink colour is expected; an average would fade one red pixel among 64 to
    // nearly white.
    const QImage reduced = reduceAnyInk(picture, 8, white);
    ASSERT_EQ(reduced.size(), QSize(8, 5));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(reduced.pixel(x, 1), qRgb(0, 0, 255)) << x;
    EXPECT_EQ(reduced.pixel(6, 4), qRgb(255, 0, 0));
    EXPECT_EQ(reduced.pixel(2, 4), white);
    EXPECT_EQ(reduced.pixel(3, 0), white);
}

// The bounding box of the pixels of `picture` that are neither the window's colour nor white.
QRect inkBox(const QImage& picture, QColor window)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so a picture
    // without ink returns an empty box.
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour != window && colour != QColor(Qt::white))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

class ZoomWindow : public LayerWindowTest {
protected:
    QString zoomText() { return form1().statusBar().zoom->text(); }
    QImage visibleArea() { return grabWhenReady(form1().drawing(), *form1().ScrollBox1->viewport()); }
    QColor background() { return form1().drawing().palette().window().color(); }
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // The keys go to an edit field, not to the drawing, so these tests also show that the
        // shortcuts work from there.
        QTest::keyClick(form1().Edit5, key, modifiers);
    }
};

TEST_F(ZoomWindow, FitShowsTheWholeDemoBoard)
{
    chooseSource(std::string(KORVELIN_DEMO_DIR) + "/demo.plt");
    ASSERT_TRUE(dialogs.errors.isEmpty());
    keys(Qt::Key_0);
    EXPECT_EQ(form1().ScrollBox1->horizontalScrollBar()->maximum(), 0) << "no scrolling needed";
    EXPECT_EQ(form1().ScrollBox1->verticalScrollBar()->maximum(), 0);

    const QImage area = visibleArea();
    const QRect ink = inkBox(area, background());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.left(), 0);
    EXPECT_GT(ink.top(), 0);
    EXPECT_LT(ink.right(), area.width() - 1);
    EXPECT_LT(ink.bottom(), area.height() - 1);
    // Guards against a zoom that is too small. One direction is enough, because the tighter side
    // sets the factor and the other may stay mostly empty.
    EXPECT_TRUE(ink.width() > area.width() / 2 || ink.height() > area.height() / 2)
        << ink.width() << "x" << ink.height();
    EXPECT_EQ(zoomText(), QStringLiteral("Zvětšení ") + form1().drawing().zoom().text());
}

TEST_F(ZoomWindow, AOnePixelStrokeAndASingleDotStayVisibleAtFit)
{
    // 4000 x 3000 units: fit reduces by 6; the stroke and the dot are one pixel each.
    chooseSource(dir.write("thin.plt", "IN;PU;PA 0,0;PD;PA 0,0;PU;PA 3900,2900;PD;PA 3900,2900;PU;"
                                       "PA 100,1501;PD;PA 3800,1501;PU;PA 2222,777;PD;PA 2222,777;PU;"));
    keys(Qt::Key_0);
    const Zoom zoom = form1().drawing().zoom();
    // With less reduction the test would prove little: at 1:5 a stroke is a fifth of a screen
    // pixel, thin enough to vanish if pixels were merely sampled.
    ASSERT_GE(zoom.reduction(), 5);
    const QImage area = visibleArea();
    const int height = session().images.Image1.height();
    const auto inkAt = [&](int x, int y) {
        // Plotter y grows upwards and picture y downwards, so unit row 1501 is looked up at height
        // - 1 - 1501.
        const QColor colour = area.pixelColor(zoom.toScreen(x), zoom.toScreen(height - 1 - y));
        return colour.blue() > 200 && colour.red() < 100;
    };
    for (int x = 100; x <= 3800; x += 50)
        EXPECT_TRUE(inkAt(x, 1501)) << "stroke at " << x;
    EXPECT_TRUE(inkAt(2222, 777)) << "the dot";
    EXPECT_FALSE(inkAt(2222, 1100));
}

TEST_F(ZoomWindow, KeysAndTheWheelZoomAroundTheirPoint)
{
    chooseSource(dir.write("large.plt", LargeSource));
    EXPECT_EQ(zoomText(), QStringLiteral("Zvětšení 1:1"));
    keys(Qt::Key_Minus);
    EXPECT_EQ(form1().drawing().zoom(), Zoom::reducedBy(2));
    keys(Qt::Key_Plus);
    keys(Qt::Key_Equal);
    EXPECT_EQ(form1().drawing().zoom(), Zoom::magnifiedBy(2));
    keys(Qt::Key_1);
    EXPECT_EQ(form1().drawing().zoom(), Zoom());
    for (int i = 0; i < 10; ++i)
        keys(Qt::Key_Minus);
    EXPECT_EQ(form1().drawing().zoom(), Zoom::reducedBy(32)) << "zooming out stops at 1:32";
    keys(Qt::Key_1);

    // Ctrl + wheel: the drawing point under the pointer stays under it.
    across()->setValue(300);
    down()->setValue(200);
    QWidget* viewport = form1().ScrollBox1->viewport();
    const QPoint pointer(400, 250);
    // At 1:1 a drawing pixel is the viewport position plus the scroll: 400 + 300 and 250 + 200
    // give 700, 450. At 2:1 that point lies at 1400, 900, so the bars must move to 1000 and 650.
    const QPoint drawingAt = pointer + QPoint(across()->value(), down()->value());
    QWheelEvent wheel(form1().drawing().mapFrom(viewport, pointer), viewport->mapToGlobal(pointer), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form1().drawing(), &wheel);
    EXPECT_EQ(form1().drawing().zoom(), Zoom::magnifiedBy(2));
    EXPECT_EQ(pointer + QPoint(across()->value(), down()->value()), drawingAt * 2);
    EXPECT_EQ(form1().drawing().size(), QSize(2 * 2100, 2 * 1600)) << "the scroll range follows the zoom";
}

TEST_F(ZoomWindow, ADragAtOneToFourMovesFourDrawingPixelsPerScreenPixel)
{
    chooseSource(dir.write("large.plt", LargeSource));
    loadBothMasks();
    keys(Qt::Key_Minus);
    keys(Qt::Key_Minus);
    ASSERT_EQ(form1().drawing().zoom(), Zoom::reducedBy(4));
    ASSERT_EQ(across()->value(), 0);
    ASSERT_EQ(down()->value(), 0);
    // The picture (300 x 200 at the origin) shows as 75 x 50 screen pixels.
    drag(QPoint(20, 20), QPoint(30, 25));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(40, 20));
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(0, 0));
}

TEST_F(ZoomWindow, ASlowDragAtFourToOneNeverStalls)
{
    chooseSource(dir.write("large.plt", LargeSource));
    loadBothMasks();
    keys(Qt::Key_1);
    keys(Qt::Key_Plus);
    keys(Qt::Key_Plus);
    ASSERT_EQ(form1().drawing().zoom(), Zoom::magnifiedBy(4));
    across()->setValue(0);
    down()->setValue(0);
    const QPoint start(41, 41);
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, start);
    // Each move is a quarter of a drawing pixel. Converting the moves one by one and dropping the
    // fraction would give 0 ten times, so the distance has to build up across them.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(view(), start + QPoint(step, 0));
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, start + QPoint(10, 0));
    // Ten screen pixels are two and a half drawing pixels: the layer moved two, the half kept.
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(2, 0));
}

TEST_F(ZoomWindow, ShiftAndAnArrowMoveTenPixelsWhenZoomed)
{
    chooseSource(dir.write("large.plt", LargeSource));
    loadBothMasks();
    keys(Qt::Key_Minus);
    // Ten drawing pixels, not screen pixels: at 1:2 the layer shifts five on the screen. The two
    // plain arrows take back one each, so 10 - 2 leaves 8.
    keys(Qt::Key_Right, Qt::ShiftModifier);
    keys(Qt::Key_Down, Qt::ShiftModifier);
    keys(Qt::Key_Left, Qt::NoModifier);
    keys(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(8, 10));
    EXPECT_EQ(form1().statusBar().layerPlace->text(), QStringLiteral("Vrstva 8, 10 px (0,20 × 0,25 mm)"));
}

}  // namespace
}  // namespace korvelin::window::test
