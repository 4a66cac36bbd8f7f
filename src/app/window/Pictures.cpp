/*
 * Paints small pixmaps with QPainter from fixed coordinates, without loading image files. Each
 * picture starts as a filled pixmap, gets antialiasing switched on and is built back to front,
 * because later shapes cover earlier ones. The pad and arrow helpers change the painter's pen or
 * brush, and the arrow takes its colour and width from the pen set beforehand, so the order of
 * calls matters.
 */
#include "app/window/Pictures.h"

#include "app/window/Look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace korvelin::window {

namespace {

const QColor HoleRed(220, 0, 0);
const QColor Copper(196, 112, 40);
const QColor BoardGreen(24, 96, 48);
const QColor InfoBlue(0, 70, 200);

// A new QPixmap holds undefined pixels, so the fill is needed even for a transparent ground.
// QPixmap also needs a running QGuiApplication, which rules out making pictures during static
// initialisation.
QPixmap blank(int width, int height, const QColor& fill = Qt::transparent)
{
    QPixmap pixmap(width, height);
    pixmap.fill(fill);
    return pixmap;
}

void smooth(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// A regular polygon of `corners` corners around `centre`, the first at angle `startDegrees`.
QPolygonF regularPolygon(QPointF centre, double radius, int corners, double startDegrees)
{
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        // With y downwards the corners run clockwise on the screen: 90 degrees lies below the
        // centre.
        const double angle = (startDegrees + 360.0 * i / corners) * std::numbers::pi / 180.0;
        polygon << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return polygon;
}

// A pad: a copper ring with its drill hole.
void drawPad(QPainter& painter, QPointF centre, double radius)
{
    // The painter is left with no pen and a white brush; a caller that draws on must set its own.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Copper);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius * 0.4, radius * 0.4);
}

// An arc of a circular arrow with its head at the arc's end.
void drawCircularArrow(QPainter& painter, QPointF centre, double radius, double startDegrees, double spanDegrees)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(box, startDegrees);
    arc.arcTo(box, startDegrees, spanDegrees);
    // With a brush set, drawPath would fill the area between the arc and its chord.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);

    // Qt's angles turn counter-clockwise with y upwards; the head points along the arc.
    const double end = (startDegrees + spanDegrees) * std::numbers::pi / 180.0;
    // For the arc from 100 over 150 degrees the end is 250: with radius 5.5 the tip lies about 1.9
    // left of the centre and 5.2 below it.
    const QPointF tip = centre + QPointF(radius * std::cos(end), -radius * std::sin(end));
    const double direction = spanDegrees > 0 ? 1.0 : -1.0;
    const QPointF along(-std::sin(end) * direction, -std::cos(end) * direction);
    const QPointF across(std::cos(end), -std::sin(end));
    QPolygonF head;
    // The point lies 3 units past the arc's end, and the base, 5.2 wide, crosses the arc at its
    // end.
    head << tip + along * 3.0 << tip - across * 2.6 << tip + across * 2.6;
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(head);
}

}  // namespace

QPixmap logoPicture()
{
    QPixmap pixmap = blank(90, 43, QColor(250, 250, 240));
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(QPen(QColor(60, 110, 60), 1));
    // The pen widens the outline by half a unit each way, so 89 by 42 reaches the last column and
    // row of the pixmap.
    painter.drawRect(0, 0, 89, 42);

    // A track between two pads, and a pen finishing it.
    painter.setPen(QPen(Copper, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(14, 34), QPointF(44, 34));
    painter.drawLine(QPointF(44, 34), QPointF(52, 26));
    // Drawn after the track so that the pads cover its round ends: this one reaches x = 15, past
    // the track's start at 14.
    drawPad(painter, QPointF(10, 34), 5);
    drawPad(painter, QPointF(56, 26), 5);
    QPolygonF pen;
    pen << QPointF(68, 36) << QPointF(82, 22) << QPointF(85, 25) << QPointF(71, 39);
    painter.setPen(QPen(QColor(30, 30, 30), 1));
    painter.setBrush(QColor(40, 70, 160));
    painter.drawPolygon(pen);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawPolygon(QPolygonF() << QPointF(68, 36) << QPointF(71, 39) << QPointF(65, 41));

    QFont title = uiFont(15, true);
    painter.setFont(title);
    painter.setPen(BoardGreen);
    painter.drawText(QRectF(3, 0, 84, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Korvelin"));
    return pixmap;
}

QPixmap shapePicture(HoleShape shape)
{
    QPixmap pixmap = blank(17, 17, QColor(240, 240, 240));
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(HoleRed);
    const QPointF centre(8.5, 8.5);
    // There is no default branch, so a shape without a case would leave the plain background.
    switch (shape) {
    case HoleShape::Circle:
        painter.drawEllipse(centre, 6.5, 6.5);
        break;
    case HoleShape::Square:
        painter.drawRect(QRectF(2.5, 2.5, 12, 12));
        break;
    case HoleShape::Octagon:
        // Starting at 22.5 degrees puts the next corner at 67.5, which gives the octagon flat
        // sides at the top, bottom, left and right.
        painter.drawPolygon(regularPolygon(centre, 7.0, 8, 22.5));
        break;
    case HoleShape::Diamond:
        painter.drawPolygon(regularPolygon(centre, 7.5, 4, 0));
        break;
    }
    return pixmap;
}

QPixmap redrawPicture()
{
    QPixmap pixmap = blank(16, 16);
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(QPen(QColor(0, 128, 0), 1.8));
    const QPointF centre(8, 8);
    // The arcs run from 100 to 250 and from 280 to 430 (that is, 70) degrees, leaving two gaps of
    // 30 degrees for the heads.
    drawCircularArrow(painter, centre, 5.5, 100, 150);
    drawCircularArrow(painter, centre, 5.5, 280, 150);
    return pixmap;
}

QPixmap infoPicture()
{
    QPixmap pixmap = blank(16, 16);
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(InfoBlue);
    painter.drawEllipse(QPointF(8, 8), 7.5, 7.5);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(8, 4.2), 1.5, 1.5);
    painter.drawRoundedRect(QRectF(6.6, 6.8, 2.8, 6.4), 0.8, 0.8);
    return pixmap;
}

QPixmap programIconPicture(int size)
{
    // Drawn on a 48-unit square; data/korvelin.svg is the same drawing for the desktop menu.
    QPixmap pixmap = blank(size, size);
    QPainter painter(&pixmap);
    smooth(painter);
    // Pen widths scale too: at size 16 the factor is 1/3, and the 5-unit track becomes about 1.7
    // pixels wide.
    painter.scale(size / 48.0, size / 48.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BoardGreen);
    painter.drawRoundedRect(QRectF(1, 1, 46, 46), 7, 7);
    painter.setPen(QPen(Copper, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF() << QPointF(12, 36) << QPointF(24, 36) << QPointF(36, 24) << QPointF(36, 12));
    drawPad(painter, QPointF(12, 36), 7);
    drawPad(painter, QPointF(36, 12), 7);
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is painted afresh from the shapes, so the small icons are not shrunken copies of a
    // larger pixmap.
    for (const int size : {16, 32, 48})
        icon.addPixmap(programIconPicture(size));
    return icon;
}

}  // namespace korvelin::window
