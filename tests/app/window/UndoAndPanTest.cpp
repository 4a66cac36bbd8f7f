// Undo and redo of layer moves, arrow-key runs, Home and Ctrl+Home, Reset and setting changes; panning
// the drawing area with Space held or with the middle button off the layers.
#include "CaseNames.h"
#include "LayerWindowFixture.h"

#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace korvelin::window::test {
namespace {

using korvelin::test::PrintTo;

class UndoWindow : public LayerWindowTest {
protected:
    void SetUp() override
    {
        LayerWindowTest::SetUp();
        chooseSource(dir.write("large.plt", LargeSource));
        // The HPGL mask, 700 x 500, under a picture of 300 x 200, both at the origin; the picture
        // is the active layer.
        loadBothMasks();
    }
    void undo() { press(Qt::Key_Z, Qt::ControlModifier); }
    QScrollBar* horizontal() { return form1().ScrollBox1->horizontalScrollBar(); }
    QScrollBar* vertical() { return form1().ScrollBox1->verticalScrollBar(); }
};

struct UndoCase {
    const char* name;
    std::function<void(UndoWindow&)> change;
    QPoint picture;  // the picture layer's place after the change
    QPoint hpgl;     // the HPGL layer's place after it
};

class UndoOne : public UndoWindow, public ::testing::WithParamInterface<UndoCase> {
public:
    using LayerWindowTest::drag;
    using LayerWindowTest::press;
    TForm1& window() { return form1(); }
};

// Each change is undone by one Ctrl+Z and brought again by Ctrl+Shift+Z and by Ctrl+Y.
TEST_P(UndoOne, OneKeyTakesTheChangeBackAndRedoBringsItAgain)
{
    form1().Edit1->setText(QStringLiteral("100"));
    drag(QPoint(50, 50), QPoint(51, 50));  // an earlier change, which stays
    const QPoint pictureBefore = placeOf(bitmapLayer());
    const QPoint hpglBefore = placeOf(hpglLayer());
    const bool pictureCheckedBefore = form1().CheckBox3->isChecked();
    const QString scaleBefore = form1().Edit1->text();

    GetParam().change(*this);
    ASSERT_EQ(placeOf(bitmapLayer()), GetParam().picture);
    ASSERT_EQ(placeOf(hpglLayer()), GetParam().hpgl);
    const bool pictureCheckedAfter = form1().CheckBox3->isChecked();
    const QString scaleAfter = form1().Edit1->text();

    undo();
    EXPECT_EQ(placeOf(bitmapLayer()), pictureBefore);
    EXPECT_EQ(placeOf(hpglLayer()), hpglBefore);
    EXPECT_EQ(form1().CheckBox3->isChecked(), pictureCheckedBefore);
    EXPECT_EQ(form1().Edit1->text(), scaleBefore);
    EXPECT_EQ(focused(), form1().Edit5);

    for (const Qt::KeyboardModifiers redoKeys :
         {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        press(redoKeys == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, redoKeys);
        EXPECT_EQ(placeOf(bitmapLayer()), GetParam().picture);
        EXPECT_EQ(placeOf(hpglLayer()), GetParam().hpgl);
        EXPECT_EQ(form1().CheckBox3->isChecked(), pictureCheckedAfter);
        EXPECT_EQ(form1().Edit1->text(), scaleAfter);
        if (redoKeys != Qt::ControlModifier)
            undo();
    }
    // The earlier change is the next to go.
    undo();
    undo();
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UndoOne,
    ::testing::Values(
        UndoCase{"Drag",
                 [](UndoWindow& t) { static_cast<UndoOne&>(t).drag(QPoint(50, 50), QPoint(80, 90)); },
                 {31, 40},
                 {0, 0}},
        UndoCase{"ARunOfArrowKeys",
                 [](UndoWindow& t) {
                     auto& w = static_cast<UndoOne&>(t);
                     w.press(Qt::Key_Down);
                     w.press(Qt::Key_Down);
                     w.press(Qt::Key_Right);
                 },
                 {2, 2},
                 {0, 0}},
        UndoCase{"CtrlHome",
                 [](UndoWindow& t) { static_cast<UndoOne&>(t).press(Qt::Key_Home, Qt::ControlModifier); },
                 {0, 0},
                 {0, 0}},
        UndoCase{"Home", [](UndoWindow& t) { static_cast<UndoOne&>(t).press(Qt::Key_Home); }, {0, 0}, {0, 0}},
        UndoCase{"Reset",
                 [](UndoWindow& t) { QTest::mouseClick(static_cast<UndoOne&>(t).window().TlacReset, Qt::LeftButton); },
                 {0, 0},
                 {0, 0}},
        UndoCase{"Scale",
                 [](UndoWindow& t) {
                     auto& w = static_cast<UndoOne&>(t);
                     w.window().Edit1->setFocus();
                     w.window().Edit1->selectAll();
                     QTest::keyClicks(w.window().Edit1, QStringLiteral("50"));
                     QTest::keyClick(w.window().Edit1, Qt::Key_Return);
                 },
                 {1, 0},
                 {0, 0}}),
    korvelin::test::CaseName());

TEST_F(UndoWindow, ResetIsTakenBackWithTheLayersShownAgain)
{
    click(form1().TlacReset);
    ASSERT_FALSE(form1().CheckBox3->isChecked());
    ASSERT_EQ(bitmapLayer().width(), 0);
    undo();
    EXPECT_TRUE(form1().CheckBox3->isChecked());
    EXPECT_EQ(bitmapLayer().width(), 300);
    EXPECT_EQ(session().state.ActiveLayer, &bitmapLayer());
    // The picture is drawn again where it was: a black pixel of its block.
    EXPECT_EQ(form1().drawing().grab().toImage().pixelColor(30, 30), QColor(Qt::black));
}

TEST_F(UndoWindow, ARadioButtonIsTakenBackAndALoadStartsTheHistoryAnew)
{
    click(form1().RadioButton8);
    ASSERT_TRUE(form1().RadioButton8->isChecked());
    undo();
    EXPECT_TRUE(form1().RadioButton6->isChecked());
    EXPECT_FALSE(form1().RadioButton8->isChecked());

    press(Qt::Key_Right);
    choosePicture(writePicture("other.bmp", QSize(100, 100), QRect(10, 10, 10, 10)));
    const QPoint loaded = placeOf(bitmapLayer());
    undo();
    EXPECT_EQ(placeOf(bitmapLayer()), loaded) << "nothing before the load is taken back";
    EXPECT_EQ(bitmapLayer().width(), 100);
    EXPECT_TRUE(form1().RadioButton6->isChecked());
}

struct PanCase {
    const char* name;
    Qt::MouseButton button;
    bool space;
    QPoint from;  // where the button goes down, on the drawing
};

class Panning : public UndoWindow, public ::testing::WithParamInterface<PanCase> {};

// The drawing moves with the pointer and no layer moves.
TEST_P(Panning, TheGrabbedPointFollowsThePointer)
{
    horizontal()->setValue(200);
    vertical()->setValue(300);
    const QPoint from = GetParam().from;
    const QPoint to = from - QPoint(40, 70);
    if (GetParam().space)
        QTest::keyPress(focused(), Qt::Key_Space);
    QTest::mousePress(view(), GetParam().button, Qt::NoModifier, from);
    QTest::mouseMove(view(), to);
    QTest::mouseRelease(view(), GetParam().button, Qt::NoModifier, to);
    if (GetParam().space)
        QTest::keyRelease(focused(), Qt::Key_Space);
    EXPECT_EQ(horizontal()->value(), 240);
    EXPECT_EQ(vertical()->value(), 370);
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(0, 0));
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(0, 0));
    EXPECT_EQ(focused(), form1().Edit5);

    // Without Space the left button drags the layer again.
    drag(QPoint(100, 100), QPoint(110, 110));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(10, 10));
}

INSTANTIATE_TEST_SUITE_P(Ways, Panning,
                         ::testing::Values(PanCase{"SpaceAndLeftOverALayer", Qt::LeftButton, true, {250, 350}},
                                           PanCase{"MiddleOffTheLayers", Qt::MiddleButton, false, {900, 800}}),
                         korvelin::test::CaseName());

}  // namespace
}  // namespace korvelin::window::test
