// The status bar below the command bar, its texts after loading the demo files, the progress
// shown while long work runs with input held off, and the shortcuts.
#include "app/window/StatusBar.h"
#include "LayerWindowFixture.h"
#include "app/window/WindowFrame.h"
#include "platform/WorkBudget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPaintEvent>
#include <QProgressBar>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace korvelin::window::test {
namespace {

class StatusBarWindow : public LayerWindowTest {
protected:
    StatusBar& bar() { return form1().statusBar(); }
};

TEST_F(StatusBarWindow, LiesBelowTheCommandBarAndTheWindowGrowsByItsHeight)
{
    WindowFrame& frame = form1().frame();
    EXPECT_TRUE(frame.isWindow());
    EXPECT_EQ(frame.size(), QSize(800, 696 + StatusBar::Height));
    EXPECT_EQ(form1().geometry(), QRect(0, 0, 800, 696));
    EXPECT_EQ(bar().geometry(), QRect(0, 696, 800, StatusBar::Height));
    EXPECT_TRUE(bar().isVisible());

    frame.resize(1000, 900);
    EXPECT_EQ(form1().size(), QSize(1000, 900 - StatusBar::Height));
    EXPECT_EQ(bar().geometry(), QRect(0, 900 - StatusBar::Height, 1000, StatusBar::Height));
}

TEST_F(StatusBarWindow, ShowsNoPointerPlaceWithoutADrawing)
{
    QTest::mouseMove(view(), QPoint(70, 30));  // not where another test leaves the pointer
    EXPECT_TRUE(bar().pointer->text().isEmpty()) << bar().pointer->text().toStdString();
}

TEST_F(StatusBarWindow, NamesTheDemoFilesTheZoomThePointerAndTheLayerPlace)
{
    chooseSource(std::string(KORVELIN_DEMO_DIR) + "/demo.plt");
    chooseDrill(std::string(KORVELIN_DEMO_DIR) + "/demo.drl");
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();

    const QString unit =
        session().drillUnits() == DrillUnit::Millimetre ? QStringLiteral("mm") : QStringLiteral("inch");
    EXPECT_EQ(bar().files->text(),
              QStringLiteral("Zdroj demo.plt | Vrtání demo.drl (%1, otvorů %2)").arg(unit).arg(session().drillHoles()));
    EXPECT_GT(session().drillHoles(), 0);
    EXPECT_EQ(bar().zoom->text(), QStringLiteral("Zvětšení 1:1"));
    EXPECT_EQ(bar().layerPlace->text(), QStringLiteral("Vrstva 0, 0 px (0,00 × 0,00 mm)"));
    EXPECT_TRUE(bar().saved->text().isEmpty());

    const int height = session().images.Image1.height();
    // Away first: a move to where the pointer already is (left there by another test run in
    // the same process) sends no event.
    QTest::mouseMove(view(), QPoint(60, 20));
    QTest::mouseMove(view(), QPoint(120, 40));
    EXPECT_EQ(bar().pointer->text(), QStringLiteral("X 120  Y %1 (3,00 × %2 mm)")
                                         .arg(height - 41)
                                         .arg(QString::number((height - 41) * 0.025, 'f', 2).replace(u'.', u',')));

    chooseHpglMask(dir.write("mask.plt", HpglMaskLine));
    choosePicture(writePicture("mask.bmp", QSize(300, 200), QRect(20, 20, 40, 30)));
    EXPECT_TRUE(bar().files->text().endsWith(QStringLiteral(" | Maska HPGL mask.plt | BMP mask.bmp")))
        << bar().files->text().toStdString();
}

// Counts the paints of a widget; a worker thread may read the count.
class PaintCounter : public QObject {
public:
    std::atomic<int> paints{0};
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The window is looked at once the progress shows, however late a busy machine shows it, and
// the work lasts until then and until the repaint asked for has been done: no step depends on
// how fast the machine is.
TEST_F(StatusBarWindow, LongWorkShowsProgressKeepsPaintingAndHoldsInputOff)
{
    chooseSource(dir.write("large.plt", LargeSource));
    const int openCalls = dialogs.openCalls;
    PaintCounter counter;
    form1().drawing().installEventFilter(&counter);
    bool busyCursor = false;
    int clickCalls = -1;
    std::atomic<bool> looked{false};
    std::atomic<int> paintsAtLook{0};
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, &form1(), [&] {
        if (!bar().progress->isVisible())
            return;
        watch.stop();
        busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        click(form1().TlacZdroj);  // held off: no dialog opens
        clickCalls = dialogs.openCalls;
        QTest::keyClick(form1().Edit5, Qt::Key_O, Qt::ControlModifier);
        paintsAtLook = counter.paints.load();
        form1().drawing().update();  // the window still paints
        looked = true;
    });
    watch.start();
    // A cap so that a window that never shows the progress fails instead of hanging.
    form1().busyWork().run([&] {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while ((!looked || counter.paints <= paintsAtLook) && std::chrono::steady_clock::now() < cap)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    watch.stop();
    ASSERT_TRUE(looked) << "the progress never showed during the work";

    EXPECT_TRUE(busyCursor);
    EXPECT_GT(counter.paints, paintsAtLook) << "the window did not paint during the work";
    EXPECT_EQ(clickCalls, openCalls) << "a click reached the window during the work";
    EXPECT_EQ(dialogs.openCalls, openCalls) << "a key reached the window during the work";
    EXPECT_FALSE(bar().progress->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    form1().drawing().removeEventFilter(&counter);
}

// Runs work that waits (up to two minutes) to be cancelled; tells whether it was.
bool cancelledWhileWaiting(BusyWork& busy)
{
    try {
        busy.run([] {
            const auto cap = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (std::chrono::steady_clock::now() < cap) {
                WorkBudget::poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    } catch (const WorkCancelled&) {
        return true;
    }
    return false;
}

// Esc stops long work at its next step, whenever the key comes: the work waits for it.
TEST_F(StatusBarWindow, EscCancelsLongWork)
{
    QTimer press;
    press.setInterval(10);
    QObject::connect(&press, &QTimer::timeout, &form1(), [&] { QTest::keyClick(form1().Edit5, Qt::Key_Escape); });
    press.start();
    const bool cancelled = cancelledWhileWaiting(form1().busyWork());
    press.stop();
    EXPECT_TRUE(cancelled) << "Esc did not stop the work";
    EXPECT_FALSE(form1().busyWork().busy());
}

// One Esc is enough, also when it comes before the work's own budget has started: the key is
// pressed as the first thing the window does once the work is under way.
TEST_F(StatusBarWindow, OneEscCancelsTheWorkWhenItComesBeforeTheWorkStarts)
{
    QTimer::singleShot(0, &form1(), [&] { QTest::keyClick(form1().Edit5, Qt::Key_Escape); });
    EXPECT_TRUE(cancelledWhileWaiting(form1().busyWork())) << "the one Esc was lost";
}

// How far the work has read its file shows in the progress bar.
TEST_F(StatusBarWindow, TheProgressBarShowsHowFarTheWorkHasRead)
{
    std::atomic<bool> seen{false};
    int value = -1;
    int maximum = -1;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, &form1(), [&] {
        if (bar().progress->isVisible() && bar().progress->maximum() > 0) {
            value = bar().progress->value();
            maximum = bar().progress->maximum();
            seen = true;
        }
    });
    watch.start();
    form1().busyWork().run([&] {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!seen && std::chrono::steady_clock::now() < cap) {
            WorkBudget::reached(250, 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    watch.stop();
    ASSERT_TRUE(seen) << "the progress never showed how far the work was";
    EXPECT_EQ(value * 4, maximum);
    EXPECT_EQ(bar().progress->maximum(), 0) << "busy again for the next work";
}

TEST_F(StatusBarWindow, ShortWorkShowsNoProgressAndFailuresComeBack)
{
    bool progressShown = false;
    QTimer::singleShot(0, &form1(), [&] { progressShown = bar().progress->isVisible(); });
    EXPECT_THROW(form1().busyWork().run([] { throw std::runtime_error("broken"); }), std::runtime_error);
    EXPECT_FALSE(progressShown);
    EXPECT_FALSE(form1().busyWork().busy());
}

TEST_F(StatusBarWindow, NoticesFromTheWorkReachTheWindow)
{
    save();  // no source: the core's notice, given on the worker thread
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(notice::NoSource)});
}

TEST_F(StatusBarWindow, ShortcutsOpenSaveAndInform)
{
    dialogs.answers.push_back(std::nullopt);
    QTest::keyClick(form1().Edit5, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.openCalls, 1);

    QTest::keyClick(form1().Edit5, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(notice::NoSource)});

    bool infoShown = false;
    QTimer::singleShot(0, &forms->Form2, [&] {
        infoShown = forms->Form2.isVisible();
        forms->Form2.close();
    });
    QTest::keyClick(form1().Edit5, Qt::Key_F1);
    EXPECT_TRUE(infoShown);
}

}  // namespace
}  // namespace korvelin::window::test
