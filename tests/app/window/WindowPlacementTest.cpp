// Where the main window opens on screens large and small, and its smallest size, at which every
// control of the bars and the status bar stays whole.
#include "WindowFixture.h"

#include "app/window/BarPanel.h"
#include "app/window/ElidedLabel.h"
#include "app/window/StatusBar.h"
#include "app/window/WindowFrame.h"
#include "app/window/WindowPlacement.h"

#include <QLabel>
#include <QScrollArea>
#include <QWindow>

namespace korvelin::window::test {
namespace {

const QRect Designed(244, 252, 800, 736);
const QSize Smallest(600, 300);

struct PlacementCase {
    const char* name;
    QRect available;
    QMargins frame;
    QRect placed;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, KeepsTheDesignWhereItFitsAndStaysInsideOtherwise)
{
    const PlacementCase& c = GetParam();
    const QRect placed = placeInside(Designed, c.available, Smallest, c.frame);
    EXPECT_EQ(placed, c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Placement,
    ::testing::Values(PlacementCase{"LargeScreen", QRect(0, 0, 1600, 1000), {}, Designed},
                      PlacementCase{"LargeScreenWithAFrame", QRect(0, 0, 1600, 1000), QMargins(4, 30, 4, 4), Designed},
                      // 244 + 800 passes the right edge of 1024: moved left, the size kept.
                      PlacementCase{"NarrowScreenMovesLeft", QRect(0, 0, 1024, 1000), {}, QRect(224, 252, 800, 736)},
                      PlacementCase{"Screen1024x768", QRect(0, 0, 1024, 768), {}, QRect(224, 32, 800, 736)},
                      // The frame's title bar and the panel take from the height: the window shortens.
                      PlacementCase{"Screen1024x768WithPanelAndFrame", QRect(0, 24, 1024, 744), QMargins(4, 30, 4, 4),
                                    QRect(220, 54, 800, 710)},
                      PlacementCase{"NarrowScreenShrinks", QRect(0, 0, 700, 500), {}, QRect(0, 0, 700, 500)},
                      PlacementCase{"TinyScreenKeepsTheSmallestSize", QRect(0, 0, 400, 200), {}, QRect(0, 0, 600, 300)},
                      PlacementCase{
                          "SecondScreenOnTheRight", QRect(1920, 0, 1024, 768), {}, QRect(1920, 32, 800, 736)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

class WindowPlacement : public WindowTest {
protected:
    // Every control of the bars and the status bar, and whether its rectangle lies inside the
    // window.
    void expectEveryControlWhole()
    {
        WindowFrame& frame = form1().frame();
        QApplication::processEvents();
        for (QWidget* bar : {static_cast<QWidget*>(form1().Panel1), static_cast<QWidget*>(form1().Panel2),
                             static_cast<QWidget*>(frame.statusBar())})
            for (QWidget* control : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (control->isHidden() || (qobject_cast<QLabel*>(control) && bar == frame.statusBar()))
                    continue;  // the status texts shorten themselves
                const QRect place(control->mapTo(&frame, QPoint(0, 0)), control->size());
                EXPECT_TRUE(frame.rect().contains(place))
                    << control->objectName().toStdString() << " at " << place.x() << ", " << place.y() << " "
                    << place.width() << " x " << place.height() << " in " << frame.width() << " x " << frame.height();
            }
    }
};

TEST_F(WindowPlacement, EveryControlStaysWholeAtTheSmallestSize)
{
    const QSize smallest = smallestFrameSize(form1());
    EXPECT_LT(smallest.width(), 820);
    EXPECT_LT(smallest.height(), 736);
    form1().frame().resize(smallest);
    EXPECT_EQ(form1().frame().size(), smallest);
    expectEveryControlWhole();
    EXPECT_GT(form1().ScrollBox1->height(), 0);
}

// The zoom's text is short: at the smallest size it stays whole at 1:1 and zoomed out as far as
// the window goes.
TEST_F(WindowPlacement, AtTheSmallestSizeTheZoomIsShownWhole)
{
    form1().frame().resize(smallestFrameSize(form1()));
    QApplication::processEvents();
    auto* zoom = qobject_cast<ElidedLabel*>(form1().statusBar().zoom);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->text(), QStringLiteral("Zvětšení 1:1"));
    EXPECT_FALSE(zoom->elided()) << zoom->shownText().toStdString();
    for (int step = 0; step < 12; ++step)
        form1().zoomOut();
    QApplication::processEvents();
    EXPECT_EQ(zoom->text(), QStringLiteral("Zvětšení 1:32"));
    EXPECT_FALSE(zoom->elided()) << zoom->shownText().toStdString();
}

TEST_F(WindowPlacement, OpensAsDesignedOnALargeScreenAndInsideASmallOne)
{
    placeOnScreen(form1(), QRect(0, 0, 1600, 1000));
    EXPECT_EQ(QRect(form1().frame().pos(), form1().frame().size()), Designed);
    EXPECT_EQ(form1().size(), QSize(800, 696));

    placeOnScreen(form1(), QRect(0, 0, 1024, 600));
    const QRect placed = form1().frame().frameGeometry();
    EXPECT_TRUE(QRect(0, 0, 1024, 600).contains(placed))
        << placed.x() << ", " << placed.y() << " " << placed.width() << " x " << placed.height();
    EXPECT_EQ(form1().frame().width(), 800);
    EXPECT_LT(form1().frame().height(), 736);
    expectEveryControlWhole();
    ASSERT_NE(form1().frame().windowHandle(), nullptr);
    EXPECT_EQ(form1().frame().windowHandle()->minimumSize(), smallestFrameSize(form1()));
}

// A window manager that learns of the frame only once the window is shown, and puts the frame
// where the client area was asked for, pushes the window's bottom off a 1024 x 768 screen: the
// window is moved inside once. A move of the user's later stays as the user made it.
TEST_F(WindowPlacement, AFramePushedOffTheScreenWhenShownIsMovedInsideOnce)
{
    const QRect screen(0, 0, 1024, 768);
    WindowFrame& frame = form1().frame();
    placeOnScreen(form1(), screen);
    keepInsideOnceFramed(form1(), screen);
    const QPoint pushed = frame.pos() + QPoint(2, 21);
    frame.move(pushed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.pos() != pushed; })) << "the window was left off the screen";
    EXPECT_TRUE(screen.contains(frame.frameGeometry()))
        << frame.frameGeometry().x() << ", " << frame.frameGeometry().y() << " " << frame.frameGeometry().width()
        << " x " << frame.frameGeometry().height();
    EXPECT_EQ(frame.width(), 800);
    expectEveryControlWhole();

    const QPoint byTheUser = frame.pos() + QPoint(0, 100);
    frame.move(byTheUser);
    QApplication::processEvents();
    EXPECT_EQ(frame.pos(), byTheUser);
}

TEST_F(WindowPlacement, AFrameInsideTheScreenWhenShownStaysAtItsDesignedPlace)
{
    const QRect screen(0, 0, 1600, 1000);
    placeOnScreen(form1(), screen);
    keepInsideOnceFramed(form1(), screen);
    form1().frame().move(form1().frame().pos());
    QApplication::processEvents();
    EXPECT_EQ(QRect(form1().frame().pos(), form1().frame().size()), Designed);
}

}  // namespace
}  // namespace korvelin::window::test
