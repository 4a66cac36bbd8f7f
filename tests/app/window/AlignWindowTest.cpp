// The alignment in the window: a drill file whose holes miss the drawing is aligned as it loads,
// the "Zarovnat" button and Ctrl+L move the active layer onto the ink and the status bar says what
// was found, and the "Pero" field is remembered and redraws the drill layer.
#include "LayerWindowFixture.h"
#include "PadBoard.h"
#include "app/window/PenMemory.h"
#include "app/window/StatusBar.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

#include <utility>
#include <vector>

namespace korvelin::window::test {
namespace {

using namespace ::korvelin::test::padboard;

class AlignWindow : public LayerWindowTest {
protected:
    StatusBar& bar() { return form1().statusBar(); }
    QString aligned() { return bar().aligned->text(); }
    // What a test sets in the field stays out of the tests after it.
    void TearDown() override
    {
        rememberPenWidth(0);
        LayerWindowTest::TearDown();
    }
};

TEST_F(AlignWindow, ALoadWhoseHolesMissTheInkIsAlignedAndTheBarSaysSo)
{
    chooseSource(dir.write("zdroj.plt", padPlot()));
    chooseDrill(dir.write("vrtani.drl", drillFile(1000)));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_EQ(session().drillShift(), (PixelPoint{0, -1000}));
    EXPECT_EQ(aligned(), QStringLiteral("Vrtání zarovnáno na kresbu o 0, -1000 px: 5 z 5 otvorů na kresbě"));
    EXPECT_TRUE(dialogs.messages.isEmpty())
        << "the holes reach the layer: " << dialogs.messages.join(u'\n').toStdString();
    EXPECT_TRUE(session().drillHasHoles());
    // The user can still move the layer.
    press(Qt::Key_Left);
    EXPECT_EQ(placeOf(drillLayer()), QPoint(-1, 0));
}

TEST_F(AlignWindow, ALoadOnThePadsStaysWhereItIs)
{
    chooseSource(dir.write("zdroj.plt", padPlot()));
    chooseDrill(dir.write("vrtani.drl", drillFile(0)));
    EXPECT_EQ(session().drillShift(), (PixelPoint{0, 0}));
    EXPECT_TRUE(aligned().isEmpty()) << aligned().toStdString();
}

TEST_F(AlignWindow, TheButtonAndTheKeyMoveTheActiveLayerOntoTheInk)
{
    chooseSource(dir.write("zdroj.plt", padPlot()));
    chooseDrill(dir.write("vrtani.drl", drillFile(0)));
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    ASSERT_EQ(placeOf(drillLayer()), QPoint(1, 1));

    press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(placeOf(drillLayer()), QPoint(0, 0));
    EXPECT_EQ(session().drillShift(), (PixelPoint{0, 0}));
    EXPECT_EQ(aligned(), QStringLiteral("Zarovnáno o -1, -1 px: 5 z 5 otvorů na kresbě"));
    EXPECT_EQ(bar().layerPlace->text(), QStringLiteral("Vrstva 0, 0 px (0,00 × 0,00 mm)"));

    // The HPGL mask, loaded last, is the active layer: the button moves it.
    chooseHpglMask(dir.write("maska.plt", padPlot(40, 25)));
    const int top = session().images.Image1.height() - hpglLayer().height() + 25;
    click(bar().alignButton);
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(-40, top));
    EXPECT_EQ(placeOf(drillLayer()), QPoint(0, 0)) << "only the active layer moves";
    EXPECT_EQ(aligned(), QStringLiteral("Zarovnáno o -40, %1 px: 35 z 35 bodů masky na kresbě").arg(top));
    EXPECT_EQ(focused(), form1().Edit5) << "the arrow keys move the layer again at once";
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

TEST_F(AlignWindow, TheBitmapLayerIsNotAligned)
{
    chooseSource(dir.write("zdroj.plt", padPlot()));
    choosePicture(writePicture("mask.bmp", QSize(60, 40), QRect(5, 5, 10, 10)));
    bitmapLayer().left = 9;
    click(bar().alignButton);
    EXPECT_EQ(placeOf(bitmapLayer()), QPoint(9, 0));
    EXPECT_EQ(aligned(), QStringLiteral("Zarovnat lze vrstvu vrtání nebo masky HPGL."));
}

TEST_F(AlignWindow, ALayerThatStaysIsSaidToStay)
{
    chooseSource(dir.write("zdroj.plt", padPlot()));
    chooseDrill(dir.write("vrtani.drl", drillFile(0)));
    click(bar().alignButton);
    EXPECT_EQ(aligned(), QStringLiteral("Zarovnání nenašlo lepší polohu: 5 z 5 otvorů na kresbě"));
    EXPECT_EQ(placeOf(drillLayer()), QPoint(0, 0));
}

TEST_F(AlignWindow, WithoutASourceTheUserIsTold)
{
    chooseDrill(dir.write("vrtani.drl", drillFile(0)));
    press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(notice::NoSource)});
}

TEST_F(AlignWindow, ThePenFieldIsRememberedAndRedrawsTheDrillLayer)
{
    QDoubleSpinBox* pen = bar().penWidth;
    EXPECT_EQ(pen->value(), 0.0);
    EXPECT_EQ(bar().penLabel->text(), QStringLiteral("Pero"));
    chooseSource(dir.write("zdroj.plt", padPlot()));
    chooseDrill(dir.write("vrtani.drl", drillFile(0)));
    const std::uint64_t drawn = drillLayer().picture().generation();

    pen->setValue(0.4);
    EXPECT_EQ(session().settings.PenWidthMm, 0.4);
    EXPECT_NE(drillLayer().picture().generation(), drawn) << "the drill layer is drawn again";
    EXPECT_EQ(rememberedPenWidth(), 0.4);

    // The next window starts with it.
    forms.reset();
    forms = std::make_unique<Forms>(dialogs);
    EXPECT_EQ(form1().statusBar().penWidth->value(), 0.4);
}

}  // namespace
}  // namespace korvelin::window::test
