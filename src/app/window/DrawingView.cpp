#include "app/window/DrawingView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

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
    if (frozen_)
        return frozenExtent_;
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

QSize DrawingView::screenExtent() const
{
    return zoom_.toScreenSize(extent());
}

void DrawingView::refresh()
{
    fitExtent();
    update();
}

void DrawingView::fitExtent()
{
    const QSize size = screenExtent();
    if (size != this->size())
        resize(size);
}

void DrawingView::showMove(const QRect& before, const QRect& after)
{
    const QSize grown = screenExtent().expandedTo(size());
    if (grown != size())
        resize(grown);
    update(QRegion(zoom_.toScreen(before)).united(QRegion(zoom_.toScreen(after))));
}

void DrawingView::setZoom(Zoom zoom)
{
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    refresh();
}

void DrawingView::setResult(ResultPicture overlay)
{
    result_ = std::make_shared<const ResultPicture>(std::move(overlay));
    reducedResults_.clear();
    reducedResults_.emplace(1, result_);
    update();
}

void DrawingView::showResult(bool shown)
{
    if (shown == resultShown_)
        return;
    resultShown_ = shown;
    update();
}

void DrawingView::freeze()
{
    frozenLayers_ = shownLayers();
    frozenExtent_ = extent();
    frozen_ = true;
}

void DrawingView::thaw()
{
    frozen_ = false;
    frozenLayers_.clear();
}

std::vector<DrawingView::Shown> DrawingView::shownLayers()
{
    if (frozen_)
        return frozenLayers_;
    const int factor = zoom_.reduction();
    std::vector<Shown> shown;
    for (const LayerImage* image : stacking_) {
        if (!image->visible)
            continue;
        const QRect part = shownPart(*image);
        if (part.isEmpty())
            continue;
        shown.push_back({cache_.reducedOf(*image, transparent(*image), factor), part, nullptr});
    }
    if (resultShown()) {
        auto found = reducedResults_.find(factor);
        if (found == reducedResults_.end())
            found =
                reducedResults_.emplace(factor, std::make_shared<const ResultPicture>(result_->reduced(factor))).first;
        shown.push_back({QImage(), QRect(QPoint(0, 0), result_->size()), found->second});
    }
    return shown;
}

void DrawingView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const std::vector<Shown> layers = shownLayers();
    // A move repaints the layer's old and new places: paint each rectangle of the region rather
    // than the box around both.
    for (const QRect& exposed : event->region())
        paintPart(painter, exposed, layers);
}

void DrawingView::paintPart(QPainter& painter, const QRect& exposed, const std::vector<Shown>& layers)
{
    painter.fillRect(exposed, palette().window());
    for (const Shown& shown : layers)
        paintPicture(painter, exposed, shown);
}

void DrawingView::paintPicture(QPainter& painter, const QRect& exposed, const Shown& shown) const
{
    const QRect& place = shown.place;
    const int n = zoom_.reduction();
    const int m = zoom_.magnification();
    if (m == 1) {
        // 1:1, or a picture reduced on its own grid and placed at the block its corner falls in:
        // off the zoom's grid it shows up to one screen pixel up and left, which keeps one reduced
        // picture per zoom level however the layer is dragged.
        const QPoint corner(floorDiv(place.x(), n), floorDiv(place.y(), n));
        const QRect part =
            QRect(corner, QSize(ceilDiv(place.width(), n), ceilDiv(place.height(), n))).intersected(exposed);
        if (!part.isEmpty())
            drawPart(painter, part, shown, part.translated(-corner));
        return;
    }
    // Magnified: the whole drawing pixels the exposed part touches, each an m x m square.
    const QRect onScreen = QRect(place.topLeft() * m, place.size() * m).intersected(exposed);
    if (onScreen.isEmpty())
        return;
    const QRect pixels = zoom_.toDrawing(onScreen).intersected(place);
    drawPart(painter, QRect(pixels.topLeft() * m, pixels.size() * m), shown, pixels.translated(-place.topLeft()));
}

void DrawingView::drawPart(QPainter& painter, const QRect& target, const Shown& shown, const QRect& source)
{
    if (shown.result)
        painter.drawImage(target, shown.result->toImage(source));
    else if (target.size() == source.size())
        painter.drawImage(target.topLeft(), shown.picture, source);
    else
        painter.drawImage(target, shown.picture, source);
}

void DrawingView::mousePressEvent(QMouseEvent* event)
{
    emit buttonPressed(zoom_.toDrawing(event->position().toPoint()), event->button(), event->modifiers());
}

// A second click in quick succession is a press like any other.
void DrawingView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void DrawingView::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(zoom_.toDrawing(event->position().toPoint()), event->buttons(), event->modifiers());
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event)
{
    emit buttonReleased(zoom_.toDrawing(event->position().toPoint()), event->button(), event->modifiers());
}

// Ctrl + wheel zooms; the wheel alone scrolls, which the scroll area does with the ignored event.
void DrawingView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // Fine-grained wheels send fractions of a notch; they add up to whole steps.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    if (steps != 0)
        emit zoomWheel(steps, event->position().toPoint());
    event->accept();
}

}  // namespace korvelin::window
