// The drawing area's zoom: 1:n (one screen pixel shows a block of n x n drawing pixels) or m:1
// (one drawing pixel fills m x m screen pixels), with the conversions between the two grids.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace korvelin::window {

class Zoom {
public:
    static constexpr int MaxMagnification = 8;
    // Zooming out goes at least this far, or until the whole drawing fits.
    static constexpr int MinReductionLimit = 32;

    Zoom() = default;
    static Zoom reducedBy(int n) { return Zoom(n < 1 ? 1 : n, 1); }
    static Zoom magnifiedBy(int m) { return Zoom(1, m < 1 ? 1 : m); }
    // The largest zoom at which a drawing of `extent` fits into `area`.
    static Zoom fitting(QSize extent, QSize area);

    int reduction() const { return reduction_; }
    int magnification() const { return magnification_; }
    bool isOneToOne() const { return reduction_ == 1 && magnification_ == 1; }
    bool operator==(const Zoom&) const = default;

    // One step in (twice as large) and out (half as large); out stops at 1:`maxReduction`.
    Zoom in() const;
    Zoom out(int maxReduction) const;

    // "1:4", "1:1", "4:1".
    QString text() const;

    // Drawing to screen: a coordinate, rounded down, and a rectangle, grown to whole pixels.
    int toScreen(int drawing) const;
    QRect toScreen(const QRect& drawing) const;
    QSize toScreenSize(QSize drawing) const;
    // Screen to drawing: the drawing pixel under a screen pixel (the top-left one of its block).
    int toDrawing(int screen) const;
    QPoint toDrawing(QPoint screen) const { return {toDrawing(screen.x()), toDrawing(screen.y())}; }
    // The drawing pixels a screen rectangle shows, whole pixels.
    QRect toDrawing(const QRect& screen) const;

private:
    Zoom(int reduction, int magnification) : reduction_(reduction), magnification_(magnification) {}
    int reduction_ = 1;
    int magnification_ = 1;
};

// Division rounding towards minus infinity, and up, for positive divisors.
inline int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline int ceilDiv(int a, int b)
{
    return -floorDiv(-a, b);
}

}  // namespace korvelin::window
