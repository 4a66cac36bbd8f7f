// How long one step of a mouse drag takes: a layer as large as the drawing, 4100 x 3300 pixels,
// dragged over a drawing of that size in the main window on the offscreen platform. Each step
// moves the pointer by one pixel and lets the window paint what the move changed; the time from
// the move to the end of the painting is taken.
//   korvelin_window_dragtime [WIDTH HEIGHT]   (the window's client size; default 800 x 696)
#include "ConsoleDialogs.h"
#include "app/window/DrawingView.h"
#include "app/window/Forms.h"
#include "app/window/Look.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace korvelin;

constexpr int DrawingWidth = 4100;
constexpr int DrawingHeight = 3300;
constexpr int Steps = 400;

// A board-like drawing: blue tracks every 50 pixels across and down.
Bitmap boardDrawing()
{
    Bitmap drawing(DrawingWidth, DrawingHeight);
    for (int y = 25; y < DrawingHeight; y += 50)
        for (int x = 0; x < DrawingWidth; ++x)
            drawing.setPixel(x, y, Blue);
    for (int x = 25; x < DrawingWidth; x += 50)
        for (int y = 0; y < DrawingHeight; ++y)
            drawing.setPixel(x, y, Blue);
    return drawing;
}

// A mask layer of the same size: a black 20 x 20 pad every 100 pixels on white.
Bitmap padLayer()
{
    Bitmap layer(DrawingWidth, DrawingHeight);
    for (int top = 40; top + 20 <= DrawingHeight; top += 100)
        for (int left = 40; left + 20 <= DrawingWidth; left += 100)
            for (int y = top; y < top + 20; ++y)
                for (int x = left; x < left + 20; ++x)
                    layer.setPixel(x, y, Black);
    return layer;
}

// Counts the paints of the drawing area and the area they covered.
class PaintCounter : public QObject {
public:
    int paints = 0;
    long long pixels = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& part : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<long long>(part.width()) * part.height();
        }
        return false;
    }
};

double milliseconds(qint64 nanoseconds)
{
    return static_cast<double>(nanoseconds) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    window::applyLook(app);
    window::ConsoleDialogs dialogs;
    window::Forms forms(dialogs);
    window::TForm1& form = forms.Form1;
    if (argc == 3)
        form.resize(std::stoi(argv[1]), std::stoi(argv[2]));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    Session& session = form.session();
    session.images.Image1.assign(boardDrawing());
    LayerImage& layer = session.images.Image5;
    layer.setAutoSize(true);
    layer.assign(padLayer());
    session.stack.setChecked(MaskLayer::Bitmap, true);
    form.drawing().refresh();
    QScrollArea* area = form.ScrollBox1;
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();  // the first paint converts the rasters for the screen

    QWidget* view = &form.drawing();
    PaintCounter counter;
    view->installEventFilter(&counter);
    const QPoint start = view->mapFrom(area->viewport(), area->viewport()->rect().center());
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, start);
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int step = 1; step <= Steps; ++step) {
        timer.start();
        QTest::mouseMove(view, start + QPoint(step, step / 2));
        QApplication::processEvents();
        times.push_back(timer.nsecsElapsed());
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, start);
    view->removeEventFilter(&counter);

    std::sort(times.begin(), times.end());
    std::printf("drag step over a %d x %d drawing, drawing area %d x %d, %d steps, %d paints, %lld pixels a paint\n",
                DrawingWidth, DrawingHeight, area->viewport()->width(), area->viewport()->height(), Steps,
                counter.paints, counter.paints ? counter.pixels / counter.paints : 0);
    std::printf("median %.2f ms, 90th percentile %.2f ms, slowest %.2f ms\n", milliseconds(times[times.size() / 2]),
                milliseconds(times[times.size() * 9 / 10]), milliseconds(times.back()));
    return counter.paints >= Steps ? 0 : 1;
}
