// How long the drawing area takes to paint at each zoom: the dense 100 x 80 mm board of the
// benchmarks loaded into the main window on the offscreen platform with every layer shown (its
// drill file, the board itself as the HPGL mask, a picture of the board's size as the bitmap
// mask), one full repaint of the visible area at fit, 1:4, 1:1 and 4:1, and one drag step of
// the drill layer at fit. Medians of many repetitions; each zoom's reduced pictures are made
// (on other threads) before the timing starts, as the first paint at a zoom starts them once.
//   korvelin_window_viewtime
#include "BenchFiles.h"
#include "BoardGenerator.h"
#include "ConsoleDialogs.h"
#include "app/window/DrawingView.h"
#include "app/window/Forms.h"
#include "app/window/Look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace korvelin;

constexpr int Repetitions = 60;

double median(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    return double(times[times.size() / 2]) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    window::ToolWindow tool;
    if (!tool.show())
        return 1;
    window::ConsoleDialogs& dialogs = tool.dialogs;
    window::TForm1& form = tool.form;

    QTemporaryDir folder;
    const bench::BoardLayout layout;
    form.loadChosenSource(window::writeFile(folder, "board.plt", bench::generateBoard(layout)));
    dialogs.answers.push_back(
        window::writeFile(folder, "board.drl", bench::generateDrillFile(bench::padCentres(layout))));
    form.TlacExcellon->click();
    dialogs.answers.push_back(folder.filePath(QStringLiteral("board.plt")).toStdString());
    form.Edit2->setText(QStringLiteral("3"));
    form.TlacMaskaPlt->click();
    const Bitmap& drawing = form.session().images.Image1.picture();
    dialogs.answers.push_back(window::writeBlockPicture(folder, QSize(drawing.width(), drawing.height())));
    form.TlacMaskaBMP->click();
    if (dialogs.failed)
        return 1;

    window::DrawingView& view = form.drawing();
    QWidget* viewport = form.ScrollBox1->viewport();
    std::printf("drawing %d x %d, drawing area %d x %d, every layer shown\n", drawing.width(), drawing.height(),
                viewport->width(), viewport->height());
    const struct {
        const char* name;
        window::Zoom zoom;
    } zooms[] = {{"fit", window::Zoom::fitting(view.extent(), form.ScrollBox1->maximumViewportSize())},
                 {"1:4", window::Zoom::reducedBy(4)},
                 {"1:1", window::Zoom()},
                 {"4:1", window::Zoom::magnifiedBy(4)}};
    for (const auto& [name, zoom] : zooms) {
        form.zoomAround(zoom, viewport->rect().center());
        if (!QTest::qWaitFor([&] { return view.ready(); }, 60000))
            return 1;
        std::vector<qint64> times;
        QElapsedTimer timer;
        const QRect visible = view.visibleRegion().boundingRect();
        for (int i = 0; i < Repetitions; ++i) {
            timer.start();
            view.repaint(visible);
            times.push_back(timer.nsecsElapsed());
        }
        std::printf("full repaint at %-3s (%s, %d x %d pixels): median %.2f ms\n", name,
                    zoom.text().toLatin1().constData(), visible.width(), visible.height(), median(times));
    }

    form.zoomToFit();
    if (!QTest::qWaitFor([&] { return view.ready(); }, 60000))
        return 1;
    const LayerImage& drill = form.session().images.Image4;
    const QPoint start = QPoint(view.zoom().toScreen(drill.left + 100), view.zoom().toScreen(drill.top + 100));
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, start);
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int step = 1; step <= Repetitions; ++step) {
        timer.start();
        QTest::mouseMove(&view, start + QPoint(step % 20, step % 7));
        QApplication::processEvents();
        times.push_back(timer.nsecsElapsed());
    }
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, start);
    std::printf("drag step of the drill layer at fit: median %.2f ms\n", median(times));
    return 0;
}
