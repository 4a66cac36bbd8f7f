// Dragging the mask layers with the mouse over the drawing area: which layer a button catches,
// how the layer follows the pointer, the scroll range and what is repainted.
#include "LayerWindowFixture.h"

#include <QPaintEvent>

namespace korvelin::window::test {
namespace {

class LayerDrag : public LayerWindowTest {
protected:
    void SetUp() override
    {
        LayerWindowTest::SetUp();
        chooseSource(dir.write("large.plt", LargeSource));
        // The HPGL mask, 700 x 500, under a picture of 300 x 200, both at the origin.
        loadBothMasks();
    }

    // A move of the pointer with no button held.
    void hover(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, view()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &move);
    }
};

struct DragButton {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const DragButton& drag, std::ostream* out)
{
    *out << drag.name;
}

class AnyButton : public LayerDrag, public ::testing::WithParamInterface<DragButton> {};

TEST_P(AnyButton, DragsTheLayerInFrontAndKeepsTheGrabbedPointUnderThePointer)
{
    const std::vector<LayerImage*> stackingBefore = form1().drawing().stacking();
    const auto ranksBefore = ranks();
    drag(QPoint(100, 100), QPoint(160, 130), GetParam().button, GetParam().modifiers);

    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(60, 30));
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(0, 0));
    EXPECT_FALSE(form1().Dragging);
    // Dragging changes neither the stacking nor the ranks nor the active layer, nor the focus.
    EXPECT_EQ(form1().drawing().stacking(), stackingBefore);
    EXPECT_EQ(ranks(), ranksBefore);
    EXPECT_EQ(session().state.ActiveLayer, &bitmapLayer());
    EXPECT_EQ(focused(), form1().Edit5);
}

INSTANTIATE_TEST_SUITE_P(Buttons, AnyButton,
                         ::testing::Values(DragButton{"Left", Qt::LeftButton, Qt::NoModifier},
                                           DragButton{"Right", Qt::RightButton, Qt::NoModifier},
                                           DragButton{"Middle", Qt::MiddleButton, Qt::NoModifier},
                                           DragButton{"ShiftRight", Qt::RightButton, Qt::ShiftModifier},
                                           DragButton{"ControlLeft", Qt::LeftButton, Qt::ControlModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerDrag, WhereLayersOverlapTheOneBroughtToTheFrontLastIsDragged)
{
    drag(QPoint(50, 50), QPoint(70, 80));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(20, 30));
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(0, 0));

    click(form1().CheckBox2);
    click(form1().CheckBox2);  // the HPGL layer comes to the front
    drag(QPoint(100, 100), QPoint(110, 95));
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(10, -5));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(20, 30));

    drag(QPoint(1500, 1000), QPoint(1400, 900));  // over the drawing, beside every layer
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(10, -5));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(20, 30));
}

TEST_F(LayerDrag, AHiddenLayerOverAVisibleOneDoesNotCatchTheMouse)
{
    click(form1().CheckBox3);
    ASSERT_FALSE(bitmapLayer().visible);
    ASSERT_EQ(form1().drawing().stacking().back(), &bitmapLayer()) << "the hidden picture lies above";
    drag(QPoint(50, 50), QPoint(58, 54));
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(8, 4));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(0, 0));
}

TEST_F(LayerDrag, TheDraggedLayerHoldsTheMouseUntilTheButtonGoesUp)
{
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(form1().Dragging);
    // Beyond the drawing area and every layer, the layer still follows.
    QTest::mouseMove(view(), QPoint(-100, -40));
    QTest::mouseMove(view(), QPoint(-80, -20));
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, QPoint(-80, -20));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(-130, -70));
    EXPECT_FALSE(form1().Dragging);

    // Without a button the pointer moves nothing, also over a layer.
    hover(QPoint(200, 200));
    hover(QPoint(250, 260));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(-130, -70));
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(0, 0));
    EXPECT_EQ(view()->cursor().shape(), Qt::SizeAllCursor) << "over a layer";
    hover(QPoint(1500, 1000));
    EXPECT_EQ(view()->cursor().shape(), Qt::ArrowCursor) << "over the drawing alone";
}

TEST_F(LayerDrag, AButtonGoingUpEndsTheDragAlsoWhileAnotherIsHeld)
{
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mousePress(view(), Qt::RightButton, Qt::NoModifier, QPoint(60, 60));
    QTest::mouseMove(view(), QPoint(70, 75));
    QTest::mouseRelease(view(), Qt::RightButton, Qt::NoModifier, QPoint(70, 75));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(10, 15));
    QTest::mouseMove(view(), QPoint(120, 120));
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 120));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(10, 15));
}

// A button-up the window never saw (another program took the mouse meanwhile) must not leave the
// layer stuck to the pointer: the first move without a button ends the drag.
TEST_F(LayerDrag, AMoveWithNoButtonHeldEndsADragWhoseButtonUpWasLost)
{
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(view(), QPoint(60, 55));
    hover(QPoint(90, 90));
    hover(QPoint(120, 100));
    EXPECT_FALSE(form1().Dragging);
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(10, 5));
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 100));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(10, 5));
}

TEST_F(LayerDrag, TheScrollRangeGrowsWithALayerDraggedBeyondTheDrawing)
{
    ASSERT_EQ(view()->size(), QSize(2100, 1600));
    drag(QPoint(50, 50), QPoint(2000, 1550));  // the picture now reaches (2250, 1700)
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(1950, 1500));
    EXPECT_EQ(view()->size(), QSize(2250, 1700));
    EXPECT_EQ(across()->maximum(), 2250 - form1().ScrollBox1->viewport()->width());

    // While the layer is held the range does not shrink; it does once the button is up.
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, QPoint(2000, 1550));
    QTest::mouseMove(view(), QPoint(1000, 800));
    EXPECT_EQ(view()->size(), QSize(2250, 1700));
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, QPoint(1000, 800));
    EXPECT_EQ(view()->size(), QSize(2100, 1600));

    // Above and left of the origin there is no drawing to scroll to; the range stays.
    drag(QPoint(1000, 800), QPoint(-500, -500));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(-550, -550));
    EXPECT_EQ(view()->size(), QSize(2100, 1600));

    // The arrow keys take the range along too.
    click(form1().CheckBox2);
    click(form1().CheckBox2);
    for (int i = 0; i < 1450; ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(view()->width(), 2150);
}

std::string describe(const QRegion& region)
{
    std::string text;
    for (const QRect& part : region)
        text += QStringLiteral("(%1, %2, %3 x %4) ")
                    .arg(part.x())
                    .arg(part.y())
                    .arg(part.width())
                    .arg(part.height())
                    .toStdString();
    return text;
}

// Records the region of every paint of a widget.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(LayerDrag, ADragStepRepaintsOnlyTheLayersOldAndNewPlaces)
{
    QApplication::processEvents();
    PaintRecorder recorder;
    view()->installEventFilter(&recorder);
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(view(), QPoint(57, 53));
    QApplication::processEvents();
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, QPoint(57, 53));
    view()->removeEventFilter(&recorder);

    const QRegion expected = QRegion(0, 0, 300, 200) + QRegion(7, 3, 300, 200);
    EXPECT_TRUE(recorder.painted == expected) << "painted " << describe(recorder.painted);
    // And what shows there is the picture at its new place.
    const QImage shown = form1().ScrollBox1->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(7 + 25, 3 + 25), QColor(Qt::black));
    EXPECT_NE(shown.pixelColor(7 + 19, 3 + 25), QColor(Qt::black));
}

}  // namespace
}  // namespace korvelin::window::test
