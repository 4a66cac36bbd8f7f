#include "app/window/DrawingView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace korvelin::window {

QRect placeOf(const LayerImage& image)
{
    return QRect(image.left, image.top, image.width(), image.height());
}

namespace {

// What of the picture shows: the picture lies at the image's top-left corner and is cut by
// the image's edges.
QRect shownPart(const LayerImage& image)
{
    const Bitmap& raster = image.picture();
    return placeOf(image).intersected(QRect(image.left, image.top, raster.width(), raster.height()));
}

}  // namespace

DrawingView::DrawingView(Images& images, const std::vector<LayerImage*>& stacking, QWidget* parent)
    : QWidget(parent), images_(images), stacking_(stacking)
{
    // paintEvent fills every pixel it is asked for, and what the view shows is anchored at its
    // top-left corner: a resize only needs the uncovered part painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    // Moves without a button let the window show the move cursor over the layers.
    setMouseTracking(true);
    resize(0, 0);
}

QSize DrawingView::extent() const
{
    int right = 0;
    int bottom = 0;
    for (const LayerImage* image : stacking_) {
        if (!image->visible)
            continue;
        const QRect place = placeOf(*image);
        right = std::max(right, place.x() + place.width());
        bottom = std::max(bottom, place.y() + place.height());
    }
    return QSize(right, bottom);
}

void DrawingView::refresh()
{
    fitExtent();
    update();
}

void DrawingView::fitExtent()
{
    const QSize size = extent();
    if (size != this->size())
        resize(size);
}

void DrawingView::showMove(const QRect& before, const QRect& after)
{
    const QSize grown = extent().expandedTo(size());
    if (grown != size())
        resize(grown);
    update(QRegion(before).united(QRegion(after)));
}

void DrawingView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // A move repaints the layer's old and new places: paint each rectangle of the region rather
    // than the box around both.
    for (const QRect& exposed : event->region())
        paintPart(painter, exposed);
}

void DrawingView::paintPart(QPainter& painter, const QRect& exposed)
{
    painter.fillRect(exposed, palette().window());
    for (const LayerImage* image : stacking_) {
        if (!image->visible)
            continue;
        const QRect part = shownPart(*image).intersected(exposed);
        if (part.isEmpty())
            continue;
        const QImage& picture = cache_.pictureOf(*image, transparent(*image));
        painter.drawImage(part.topLeft(), picture, part.translated(-image->left, -image->top));
    }
}

void DrawingView::mousePressEvent(QMouseEvent* event)
{
    emit buttonPressed(event->position().toPoint(), event->button(), event->modifiers());
}

// A second click in quick succession is a press like any other.
void DrawingView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void DrawingView::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(event->position().toPoint(), event->buttons(), event->modifiers());
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    emit buttonReleased(event->position().toPoint(), event->button(), event->modifiers());
}

}  // namespace korvelin::window
