#include "app/window/WindowPlacement.h"

#include "app/window/BarPanel.h"
#include "app/window/MainWindow.h"
#include "app/window/StatusBar.h"
#include "app/window/WindowFrame.h"

#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace korvelin::window {

namespace {

// The start of a span of `length` inside [first, first + room): `wanted` where it fits, else
// moved in; a span longer than the room starts at its beginning.
int startInside(int wanted, int length, int first, int room)
{
    return std::max(first, std::min(wanted, first + room - length));
}

// Watches the frame's moves and resizes until the window system's frame is known, then makes
// sure the frame lies inside the free area, once.
class FramedPlacement : public QObject {
public:
    FramedPlacement(TForm1& form, const QRect& available) : QObject(&form.frame()), form_(form), available_(available)
    {
        form.frame().installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize && event->type() != QEvent::Show)
            return QObject::eventFilter(watched, event);
        const WindowFrame& frame = form_.frame();
        if (frame.frameGeometry() == frame.geometry())
            return QObject::eventFilter(watched, event);  // no frame yet
        watched->removeEventFilter(this);
        if (!available_.contains(frame.frameGeometry()))
            placeOnScreen(form_, available_);
        deleteLater();
        return false;
    }

private:
    TForm1& form_;
    QRect available_;
};

}  // namespace

QRect placeInside(const QRect& wanted, const QRect& available, QSize minimum, const QMargins& frame)
{
    const QRect outer = wanted.marginsAdded(frame);
    if (available.contains(outer))
        return wanted;
    const QSize room = available.marginsRemoved(frame).size();
    const QSize size = wanted.size().boundedTo(room).expandedTo(minimum);
    const int x =
        startInside(outer.left(), size.width() + frame.left() + frame.right(), available.left(), available.width());
    const int y =
        startInside(outer.top(), size.height() + frame.top() + frame.bottom(), available.top(), available.height());
    return QRect(QPoint(x + frame.left(), y + frame.top()), size);
}

QSize smallestFrameSize(TForm1& form)
{
    // The bars keep their controls at fixed places from the left: the rightmost one sets the
    // width, with the margin the leftmost keeps. The drawing area keeps room for a few tracks.
    constexpr int Margin = 8;
    constexpr int DrawingRoom = 100;
    int right = 0;
    for (const QWidget* bar : {static_cast<const QWidget*>(form.Panel1), static_cast<const QWidget*>(form.Panel2)})
        for (const QWidget* control : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            right = std::max(right, control->geometry().right() + 1);
    const int width = std::max(right + Margin, form.statusBar().minimumSizeHint().width());
    return QSize(width, form.Panel2->height() + DrawingRoom + form.Panel1->height() + StatusBar::Height);
}

void placeOnScreen(TForm1& form, const QRect& available)
{
    WindowFrame& frame = form.frame();
    const QRect inner = frame.geometry();
    const QRect outer = frame.frameGeometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    const QSize smallest = smallestFrameSize(form);
    const QRect placed = placeInside(inner, available, smallest, margins);
    frame.move(placed.topLeft() - QPoint(margins.left(), margins.top()));  // move places the outer frame
    frame.resize(placed.size());
    frame.winId();  // the native window, which carries the minimum to the window system
    if (QWindow* native = frame.windowHandle())
        native->setMinimumSize(smallest);
}

void keepInsideOnceFramed(TForm1& form, const QRect& available)
{
    new FramedPlacement(form, available);  // owned by the frame, gone after its first look
}

}  // namespace korvelin::window
