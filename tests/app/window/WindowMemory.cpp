// The window's peak memory and its longest event-loop stall, stage by stage, as a user meets
// them: a plot loaded into the main window on the offscreen platform, its drill file, the plot
// itself as the HPGL mask (line width 3), a picture of the drawing's size as the bitmap mask, a
// save with the result view on, zoom steps from 1:1 out to the farthest reduction and back to
// fit, and a drag of the drill layer. After each stage the window gets a quarter of a second to
// paint; the peak is the process's VmHWM then, the stall the longest gap between the ticks of a
// 10 ms probe timer during the stage and its paint.
//   korvelin_window_memory PLOT DRILL
#include "BenchFiles.h"
#include "ConsoleDialogs.h"
#include "app/window/DrawingView.h"
#include "app/window/Forms.h"
#include "app/window/Look.h"
#include "app/window/Zoom.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace korvelin;

// The longest time between two ticks of a timer due every 10 ms on the window's thread.
class StallProbe {
public:
    StallProbe()
    {
        timer_.setInterval(10);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    void reset()
    {
        longest_ = 0;
        clock_.start();
    }
    double longestMs()
    {
        tick();
        return double(longest_) / 1e6;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;

    void tick()
    {
        longest_ = std::max(longest_, clock_.nsecsElapsed());
        clock_.restart();
    }
};

// A line of /proc/self/status in MiB ("VmHWM", "VmRSS").
double statusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toDouble() / 1024;
    return -1;
}

void stage(StallProbe& probe, const char* name, const std::function<void()>& work)
{
    QElapsedTimer wall;
    wall.start();
    probe.reset();
    work();
    const double workMs = double(wall.nsecsElapsed()) / 1e6;
    QTest::qWait(250);
    std::printf("%-26s %8.0f ms  longest stall %7.0f ms  peak %7.0f MiB  now %7.0f MiB\n", name, workMs,
                probe.longestMs(), statusMiB("VmHWM"), statusMiB("VmRSS"));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvelin_window_memory PLOT DRILL\n");
        return 2;
    }
    window::ToolWindow tool;
    if (!tool.show())
        return 1;
    window::TForm1& form = tool.form;
    QTemporaryDir folder;
    StallProbe probe;
    window::DrawingView& view = form.drawing();
    QWidget* viewport = form.ScrollBox1->viewport();

    stage(probe, "started", [] {});
    stage(probe, "source loaded", [&] { form.loadChosenSource(argv[1]); });
    stage(probe, "drill file loaded", [&] {
        tool.dialogs.answers.push_back(argv[2]);
        form.TlacExcellon->click();
    });
    stage(probe, "HPGL mask loaded", [&] {
        tool.dialogs.answers.push_back(argv[1]);
        form.Edit2->setText(QStringLiteral("3"));
        form.TlacMaskaPlt->click();
    });
    // The picture file is written before the stage: its writing is not the window's.
    const Bitmap& drawing = form.session().images.Image1.picture();
    tool.dialogs.answers.push_back(window::writeBlockPicture(folder, QSize(drawing.width(), drawing.height())));
    stage(probe, "picture loaded", [&] { form.TlacMaskaBMP->click(); });
    stage(probe, "saved, result shown", [&] { form.TlacVystup->click(); });
    if (tool.dialogs.failed || !view.resultShown()) {
        std::fprintf(stderr, "the window did not get as far as the result view\n");
        return 1;
    }
    stage(probe, "zoom 1:1", [&] { form.zoomToOneToOne(); });
    for (window::Zoom before; view.zoom().reduction() < form.maxReduction();) {
        before = view.zoom();
        const QByteArray name = "zoom out to " + form.drawing().zoom().out(form.maxReduction()).text().toLatin1();
        stage(probe, name.constData(), [&] { form.zoomOut(); });
        if (view.zoom() == before)
            break;
    }
    stage(probe, "zoom to fit", [&] { form.zoomToFit(); });
    stage(probe, "drag of the drill layer", [&] {
        const LayerImage& drill = form.session().images.Image4;
        const QPoint start(view.zoom().toScreen(drill.left + 100), view.zoom().toScreen(drill.top + 100));
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 40; ++step) {
            QTest::mouseMove(&view, start + QPoint(step, step / 2));
            QApplication::processEvents();
        }
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 20));
    });
    std::printf("drawing %d x %d, drawing area %d x %d\n", form.session().images.Image1.picture().width(),
                form.session().images.Image1.picture().height(), viewport->width(), viewport->height());
    return 0;
}
