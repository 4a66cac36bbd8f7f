/*
 * Fills a bar with its colour through the widget's palette, then draws the border and bevel over
 * that fill.
 */
#include "app/window/BarPanel.h"

#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

namespace korvelin::window {

BarPanel::BarPanel(const QColor& colour, int bevelWidth, QWidget* parent) : QWidget(parent), bevelWidth_(bevelWidth)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
}

void BarPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect();
    painter.setPen(palette().color(QPalette::Shadow));
    // With a one-pixel pen drawRect covers one pixel more than the given width and height, hence
    // the -1.
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    qDrawShadePanel(&painter, outer.adjusted(1, 1, -1, -1), palette(), false, bevelWidth_);
}

}  // namespace korvelin::window
