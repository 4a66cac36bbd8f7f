// The layer boxes, the arrow keys, Reset and the redraw of the checked layers, used through the
// window as the user would.
#include "LayerWindowFixture.h"

namespace korvelin::window::test {
namespace {

using Layer = LayerImage Images::*;

// Drives the main window with simulated clicks and keys, then compares ranks, active layer,
// stacking order, layer geometry and focus with expected values. RankTable is one continuous
// sequence: a row starts from the state the row before it left, so the rows cannot be reordered or
// run alone. LayerBoxes replays that table and also covers the arrow keys and Reset, while Redraw
// enters a scale and presses BitBtn1. A Layer is a pointer to a member of Images, so the static
// table can name a layer before any session exists.
struct BoxClick {
    const char* box;
    // Rank 0 belongs to an unchecked layer. The layer just checked gets 3 and the other checked
    // ones drop by one, but not below 1: from {1, 2, 0}, checking the bitmap gives {1, 1, 3}.
    // Unchecking clears the layer's own rank and leaves the others, so {1, 1, 3} becomes {1, 1,
    // 0}.
    std::array<int, 3> ranks;  // drill, HPGL, bitmap after the click
    Layer active;              // nullptr: no active layer
};

// Checking the three layers in turn, then unchecking, checking and unchecking the bitmap layer.
const BoxClick RankTable[] = {
    {"CheckBox1", {3, 0, 0}, &Images::Image4}, {"CheckBox2", {2, 3, 0}, &Images::Image2},
    {"CheckBox3", {1, 2, 3}, &Images::Image5}, {"CheckBox3", {1, 2, 0}, &Images::Image2},
    {"CheckBox3", {1, 1, 3}, &Images::Image5}, {"CheckBox3", {1, 1, 0}, nullptr},
};

class LayerBoxes : public LayerWindowTest {
protected:
    // Leaves CheckBox1 and CheckBox2 checked and CheckBox3, clicked four times, unchecked, with
    // ranks {1, 1, 0} and no active layer.
    void clickRankTable()
    {
        for (const BoxClick& row : RankTable)
            click(control<QCheckBox>(row.box));
    }
    std::array<QPoint, 3> places() { return {placeOf(drillLayer()), placeOf(hpglLayer()), placeOf(bitmapLayer())}; }
};

TEST_F(LayerBoxes, TheRankTableRowByRow)
{
    QCheckBox* const boxes[] = {form1().CheckBox1, form1().CheckBox2, form1().CheckBox3};
    // Both arrays keep the order of ranks(), so one index serves the box, the layer and its rank.
    LayerImage* const layers[] = {&drillLayer(), &hpglLayer(), &bitmapLayer()};
    for (const BoxClick& row : RankTable) {
        auto* box = control<QCheckBox>(row.box);
        // Has to be read before the click, which flips the box.
        const bool checking = !box->isChecked();
        click(box);
        SCOPED_TRACE(std::string(row.box) + (checking ? " checked" : " unchecked"));
        EXPECT_EQ(ranks(), row.ranks);
        // A null pointer to member must not be applied to images, so the tie row is compared with
        // nullptr.
        EXPECT_EQ(session().state.ActiveLayer, row.active ? &(session().images.*row.active) : nullptr);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(boxes[i]->isChecked(), row.ranks[i] > 0) << "box " << i + 1;
            // The picture layer starts visible (and empty); a box's clicks decide from then on.
            if (boxes[i] == box) {
                EXPECT_EQ(layers[i]->visible, checking) << "layer " << i + 1;
            }
        }
        // The rows that check a box all name an active layer, so the pointer to member needs no
        // null test here; the last row, which unchecks, has none.
        if (checking) {
            EXPECT_EQ(form1().drawing().stacking().back(), &(session().images.*row.active)) << "in front";
        }
        EXPECT_EQ(focused(), form1().Edit5);
    }
}

TEST_F(LayerBoxes, ATieLeavesNoActiveLayerAndTheArrowsMoveNothingUntilABoxIsClicked)
{
    clickRankTable();
    ASSERT_EQ(session().state.ActiveLayer, nullptr);
    const auto before = places();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
        press(key);
    EXPECT_EQ(places(), before);
    EXPECT_EQ(focused(), form1().Edit5);
    EXPECT_TRUE(form1().Edit5->text().isEmpty()) << "the keys were swallowed";

    click(form1().CheckBox2);  // the HPGL layer goes; the drill layer outranks the hidden bitmap
    // The ranks went from {1, 1, 0} to {1, 0, 0}, which ends the tie.
    EXPECT_EQ(session().state.ActiveLayer, &drillLayer());
    press(Qt::Key_Right);
    EXPECT_EQ(placeOf(drillLayer()), before[0] + QPoint(1, 0));
}

struct Nudge {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QPoint move;
};

TEST_F(LayerBoxes, ArrowsMoveTheActiveLayerByOnePixelWhateverModifiersAreHeld)
{
    click(form1().CheckBox1);
    // The ranks are now {2, 0, 3}: the bitmap layer is active, and the checked drill layer is the
    // one that must stay put.
    click(form1().CheckBox3);
    const Nudge nudges[] = {
        {Qt::Key_Left, Qt::NoModifier, {-1, 0}},
        {Qt::Key_Up, Qt::ShiftModifier, {0, -1}},
        {Qt::Key_Right, Qt::ControlModifier, {1, 0}},
        {Qt::Key_Down, Qt::AltModifier, {0, 1}},
        {Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier, {-1, 0}},
        {Qt::Key_Down, Qt::KeypadModifier, {0, 1}},
        // Keys whose codes lie near the arrows' move nothing.
        {Qt::Key_Percent, Qt::ShiftModifier, {0, 0}},
        {Qt::Key_ParenLeft, Qt::ShiftModifier, {0, 0}},
        {Qt::Key_End, Qt::NoModifier, {0, 0}},
        {Qt::Key_A, Qt::NoModifier, {0, 0}},
    };
    for (const Nudge& nudge : nudges) {
        SCOPED_TRACE(QKeySequence(nudge.key | nudge.modifiers).toString().toStdString());
        // Taken anew for each key, so a row states a single step and not the sum of those before
        // it.
        const QPoint before = placeOf(bitmapLayer());
        const QPoint drillBefore = placeOf(drillLayer());
        press(nudge.key, nudge.modifiers);
        EXPECT_EQ(placeOf(bitmapLayer()), before + nudge.move);
        EXPECT_EQ(placeOf(drillLayer()), drillBefore) << "only the active layer moves";
        EXPECT_EQ(focused(), form1().Edit5);
    }
    // The printable keys of the table, such as A, must leave no text here either, although Edit5
    // has the focus.
    EXPECT_TRUE(form1().Edit5->text().isEmpty());
}

TEST_F(LayerBoxes, AHeldArrowMovesTheLayerOnceForEveryRepeatedKeyDown)
{
    click(form1().CheckBox2);
    QWidget* sink = form1().Edit5;
    for (int i = 0; i < 6; ++i) {
        // The events are built by hand because QTest::keyClick would pair every press with a
        // release. Here one plain press is followed by five marked as repeats, and a single
        // release comes after the loop.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), /*autorep=*/i > 0);
        QApplication::sendEvent(sink, &down);
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(sink, &up);
    // Six presses make six pixels; the release adds nothing.
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(0, 6));
}

TEST_F(LayerBoxes, InTheScaleBoxTheArrowsMoveTheCaretUntilEnterGivesTheFocusBack)
{
    click(form1().CheckBox3);
    QLineEdit* scale = form1().Edit1;
    click(scale);
    ASSERT_EQ(focused(), scale);
    // Where the click put the caret does not matter, since it is set behind "100" here. Left takes
    // it to 2, then Shift+Left takes it to 1 and selects the middle 0.
    scale->setCursorPosition(3);
    press(Qt::Key_Left);
    press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(scale->cursorPosition(), 1);
    EXPECT_EQ(scale->selectedText(), QStringLiteral("0"));
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(0, 0));

    press(Qt::Key_Return);
    EXPECT_EQ(focused(), form1().Edit5);
    press(Qt::Key_Left);
    press(Qt::Key_Up);
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(-1, -1));
    EXPECT_EQ(scale->text(), QStringLiteral("100"));
}

TEST_F(LayerBoxes, ResetWhileScrolledPutsTheCheckedLayersAtTheDrawingsOrigin)
{
    chooseSource(dir.write("large.plt", LargeSource));
    // A picture moved to (5, 5) and hidden: Reset leaves it alone.
    choosePicture(writePicture("mask.bmp", QSize(300, 200), QRect(20, 20, 40, 30)));
    // These keys must come before the click on CheckBox3: the picture just loaded is the active
    // layer, and unchecking it would put it out of the arrows' reach.
    for (int i = 0; i < 5; ++i) {
        press(Qt::Key_Right);
        press(Qt::Key_Down);
    }
    click(form1().CheckBox3);
    chooseDrill(dir.write("holes.drl", DrillHoles));
    chooseHpglMask(dir.write("mask.plt", HpglMaskLine));
    // Shifts the HPGL layer, loaded last, to (1, 0), so that Reset has an offset to clear.
    press(Qt::Key_Right);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();

    across()->setValue(200);
    down()->setValue(300);
    // A scroll bar clamps values outside its range, so these checks prove that the large drawing
    // leaves room for the scroll the test relies on.
    ASSERT_EQ(across()->value(), 200);
    ASSERT_EQ(down()->value(), 300);
    // Takes the focus away from Edit5, so that finding it there afterwards is the result of Reset.
    click(form1().Edit1);
    click(form1().TlacReset);

    for (LayerImage* layer : {&drillLayer(), &hpglLayer()}) {
        // Relative to the visible part of the drawing area, as the layer's place was designed.
        EXPECT_EQ(layer->left - across()->value(), -200);
        // With the bar at 300, a top of 0 gives 0 - 300 = -300: the layer lies at the corner of
        // the drawing, not of its visible part.
        EXPECT_EQ(layer->top - down()->value(), -300);
        EXPECT_EQ(layer->width(), 0);
        EXPECT_EQ(layer->height(), 0);
        EXPECT_FALSE(layer->autoSize());
        EXPECT_FALSE(layer->visible);
        EXPECT_FALSE(layer->picture().empty()) << "the raster is kept";
    }
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(5, 5));
    EXPECT_EQ(bitmapLayer().width(), 300);
    EXPECT_FALSE(form1().CheckBox1->isChecked());
    EXPECT_FALSE(form1().CheckBox2->isChecked());
    EXPECT_FALSE(form1().CheckBox3->isChecked());
    EXPECT_EQ(ranks(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(session().state.ActiveLayer, nullptr);
    EXPECT_TRUE(session().state.DrillLoaded);
    EXPECT_TRUE(session().state.HpglMaskLoaded);
    EXPECT_EQ(focused(), form1().Edit5);
    EXPECT_EQ(form1().drawing().size(), QSize(2100, 1600)) << "the drawing alone sets the scroll range";
}

TEST_F(LayerBoxes, ResetWithNoBoxCheckedChangesNothingButTheFocus)
{
    chooseHpglMask(dir.write("mask.plt", HpglMaskLine));
    // The layer has to be moved while its box is still checked; without an active layer the arrows
    // do nothing.
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    click(form1().CheckBox2);
    click(form1().Edit1);
    ASSERT_EQ(focused(), form1().Edit1);

    click(form1().TlacReset);
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(1, 1));
    EXPECT_EQ(hpglLayer().width(), 700);
    EXPECT_EQ(hpglLayer().height(), 500);
    // Reset turns autoSize off for a checked layer, so this tells an untouched layer from a reset
    // one.
    EXPECT_TRUE(hpglLayer().autoSize());
    EXPECT_FALSE(form1().CheckBox2->isChecked());
    EXPECT_EQ(ranks(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(focused(), form1().Edit5);
}

class Redraw : public LayerWindowTest {
protected:
    void redraw(const char* scale)
    {
        // The text is set directly, without Enter. Edit1 has a maxLength of 3, and QLineEdit cuts
        // anything longer.
        form1().Edit1->setText(QString::fromLatin1(scale));
        click(form1().BitBtn1);
    }
    static QSize sizeOf(const LayerImage& layer) { return QSize(layer.width(), layer.height()); }
};

TEST_F(Redraw, DrawsTheCheckedLayersInTheOrderDrillHpglBitmap)
{
    chooseDrill(dir.write("holes.drl", DrillHoles));
    loadBothMasks();
    const QSize drillBefore = sizeOf(drillLayer());
    redraw("50");

    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    // The mask line reaches x 600 and y 400, and at scale 100 the layer is 700 x 500, so 100
    // pixels are added each way. At 50 the line reaches 300 and 200 and the layer is 400 x 300:
    // the extra 100 does not shrink. The picture has no such margin and simply halves.
    EXPECT_EQ(sizeOf(hpglLayer()), QSize(400, 300));
    EXPECT_EQ(sizeOf(bitmapLayer()), QSize(150, 100));
    EXPECT_NE(sizeOf(drillLayer()), drillBefore);
    const std::vector<LayerImage*>& stacking = form1().drawing().stacking();
    // Without three entries, end() - 3 below would be undefined behaviour, so the test has to stop
    // here.
    ASSERT_GE(stacking.size(), 3u);
    EXPECT_EQ((std::vector<LayerImage*>(stacking.end() - 3, stacking.end())),
              (std::vector<LayerImage*>{&drillLayer(), &hpglLayer(), &bitmapLayer()}));
    EXPECT_EQ(ranks(), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(session().state.ActiveLayer, &bitmapLayer());
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(Redraw, StopsAtACheckedDrillLayerWithNothingLoaded)
{
    loadBothMasks();
    click(form1().CheckBox1);
    const Bitmap hpglBefore = inColour(hpglLayer());
    const Bitmap bitmapBefore = bitmapLayer().inColour();
    // A copy, because a reference to the view's own list would follow any restacking and compare
    // equal to itself.
    const std::vector<LayerImage*> stackingBefore = form1().drawing().stacking();
    redraw("50");

    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Není načten soubor!")});
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(inColour(hpglLayer()), hpglBefore);
    EXPECT_EQ(bitmapLayer().inColour(), bitmapBefore);
    // A redraw at 50 would have made these 400 x 300 and 150 x 100, so the old sizes show that the
    // layers after the drill layer were not reached.
    EXPECT_EQ(sizeOf(hpglLayer()), QSize(700, 500));
    EXPECT_EQ(sizeOf(bitmapLayer()), QSize(300, 200));
    EXPECT_EQ(form1().drawing().stacking(), stackingBefore);
    EXPECT_EQ(session().state.ActiveLayer, &drillLayer());
}

TEST_F(Redraw, WithNoBoxCheckedDoesNothingAndLeavesTheFocusOnTheButton)
{
    loadBothMasks();
    // Loading a mask checks its box, so these clicks uncheck both.
    click(form1().CheckBox2);
    click(form1().CheckBox3);
    const Bitmap hpglBefore = inColour(hpglLayer());
    redraw("50");

    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(inColour(hpglLayer()), hpglBefore);
    EXPECT_EQ(sizeOf(bitmapLayer()), QSize(300, 200));
    EXPECT_FALSE(form1().CheckBox2->isChecked());
    EXPECT_FALSE(form1().CheckBox3->isChecked());
    EXPECT_EQ(focused(), form1().BitBtn1) << "the click gave the button the focus; no render took it back";
}

TEST_F(Redraw, AFailingRenderShowsTheErrorAndKeepsTheLayer)
{
    loadBothMasks();
    const Bitmap bitmapBefore = bitmapLayer().inColour();
    redraw("abc");
    // Two layers are checked, yet exactly one error is expected.
    EXPECT_EQ(dialogs.errors,
              QStringList{QStringLiteral("'abc' is not a valid integer value.\nPole \u201EMěřítko\u201C")});
    EXPECT_EQ(bitmapLayer().inColour(), bitmapBefore);
    EXPECT_TRUE(session().state.HpglMaskLoaded) << "a failed redraw keeps the flag";
    EXPECT_TRUE(form1().CheckBox2->isChecked());
}

}  // namespace
}  // namespace korvelin::window::test
