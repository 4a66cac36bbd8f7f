#include "app/window/Zoom.h"

#include <algorithm>

namespace korvelin::window {

Zoom Zoom::fitting(QSize extent, QSize area)
{
    if (extent.isEmpty() || area.isEmpty())
        return {};
    if (extent.width() > area.width() || extent.height() > area.height()) {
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
    const int left = floorDiv(drawing.left(), reduction_) * magnification_;
    const int top = floorDiv(drawing.top(), reduction_) * magnification_;
    const int right = ceilDiv(drawing.left() + drawing.width(), reduction_) * magnification_;
    const int bottom = ceilDiv(drawing.top() + drawing.height(), reduction_) * magnification_;
    return QRect(left, top, right - left, bottom - top);
}

QSize Zoom::toScreenSize(QSize drawing) const
{
    return {ceilDiv(drawing.width(), reduction_) * magnification_, ceilDiv(drawing.height(), reduction_) * magnification_};
}

int Zoom::toDrawing(int screen) const
{
    return floorDiv(screen, magnification_) * reduction_;
}

QRect Zoom::toDrawing(const QRect& screen) const
{
    const int left = floorDiv(screen.left(), magnification_) * reduction_;
    const int top = floorDiv(screen.top(), magnification_) * reduction_;
    const int right = ceilDiv(screen.left() + screen.width(), magnification_) * reduction_;
    const int bottom = ceilDiv(screen.top() + screen.height(), magnification_) * reduction_;
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace korvelin::window
