/*
 * Converts between drawing and screen coordinates through a ratio of two whole numbers, at least
 * one of which is 1. Zoom steps return new values and leave the current one as it is. Coordinates
 * round down and rectangles grow outwards, so a converted rectangle still covers all it covered
 * before.
 */
#include "app/window/Zoom.h"

#include <algorithm>

namespace korvelin::window {

namespace {

// The rectangle of whole blocks that covers `rect` once it is divided by `divide` and multiplied
// by `multiply`: its top-left rounded down, its bottom-right up.
QRect covering(const QRect& rect, int divide, int multiply)
{
    const int left = floorDiv(rect.left(), divide) * multiply;
    const int top = floorDiv(rect.top(), divide) * multiply;
    // The far edge is left plus width, as QRect's right() is one less: at 1:4, left 3 and width 6
    // end at 9, giving 0 to 3.
    const int right = ceilDiv(rect.left() + rect.width(), divide) * multiply;
    const int bottom = ceilDiv(rect.top() + rect.height(), divide) * multiply;
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

Zoom Zoom::fitting(QSize extent, QSize area)
{
    if (extent.isEmpty() || area.isEmpty())
        return {};
    if (extent.width() > area.width() || extent.height() > area.height()) {
        // The tighter side decides: 1000 x 500 in 300 x 300 needs max(4, 2), so 1:4.
        const int n = std::max(ceilDiv(extent.width(), area.width()), ceilDiv(extent.height(), area.height()));
        return reducedBy(n);
    }
    int m = 1;
    while (m < MaxMagnification && extent.width() * m * 2 <= area.width() && extent.height() * m * 2 <= area.height())
        m *= 2;
    return magnifiedBy(m);
}

Zoom Zoom::in() const
{
    // A fitted 1:5 steps to 1:2, as the division drops the remainder.
    if (reduction_ > 1)
        return reducedBy(reduction_ / 2);
    return magnifiedBy(std::min(MaxMagnification, magnification_ * 2));
}

Zoom Zoom::out(int maxReduction) const
{
    if (magnification_ > 1)
        return magnifiedBy(magnification_ / 2);
    return reducedBy(std::min(std::max(maxReduction, 1), reduction_ * 2));
}

QString Zoom::text() const
{
    return QStringLiteral("%1:%2").arg(magnification_).arg(reduction_);
}

int Zoom::toScreen(int drawing) const
{
    return floorDiv(drawing, reduction_) * magnification_;
}

QRect Zoom::toScreen(const QRect& drawing) const
{
    return covering(drawing, reduction_, magnification_);
}

QSize Zoom::toScreenSize(QSize drawing) const
{
    // A partly filled block still takes a pixel: 10 at 1:4 needs 3.
    return {ceilDiv(drawing.width(), reduction_) * magnification_,
            ceilDiv(drawing.height(), reduction_) * magnification_};
}

int Zoom::toDrawing(int screen) const
{
    return floorDiv(screen, magnification_) * reduction_;
}

QRect Zoom::toDrawing(const QRect& screen) const
{
    return covering(screen, magnification_, reduction_);
}

}  // namespace korvelin::window
