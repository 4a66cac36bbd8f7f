#include "app/window/DrawingView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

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
    reducingResult_.clear();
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
    // Pictures made while frozen, and a zoom's own reductions, show now.
    update();
}

bool DrawingView::ready()
{
    const int factor = zoom_.reduction();
    const std::vector<Shown> layers = shownLayers();
    return std::all_of(layers.begin(), layers.end(), [&](const Shown& shown) { return shown.factor == factor; });
}

void DrawingView::pictureMade()
{
    update();
    emit pictureReady();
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
        const LayerCache::Found found = cache_.reducedOf(*image, transparent(*image), factor);
        if (found.level)
            shown.push_back({found.level, nullptr, found.factor, part});
        else
            shown.push_back({nullptr, nullptr, 0, part});  // nothing near enough yet: not painted
    }
    if (std::optional<Shown> result = shownResult())
        shown.push_back(*result);
    return shown;
}

std::optional<DrawingView::Shown> DrawingView::shownResult()
{
    if (!resultShown())
        return std::nullopt;
    const int factor = zoom_.reduction();
    const QRect place(QPoint(0, 0), result_->size());
    if (auto found = reducedResults_.find(factor); found != reducedResults_.end())
        return Shown{nullptr, found->second, factor, place};
    if (!reducingResult_.contains(factor)) {
        reducingResult_.insert(factor);
        const std::shared_ptr<const ResultPicture> picture = result_;
        cache_.runElsewhere([this, picture, factor]() -> std::function<void()> {
            std::shared_ptr<const ResultPicture> made;
            try {
                made = std::make_shared<const ResultPicture>(picture->reduced(factor));
            } catch (...) {
                return {};  // memory ran out: the nearest picture goes on standing in
            }
            return [this, picture, factor, made] {
                if (picture == result_)
                    reducedResults_.emplace(factor, made);
            };
        });
    }
    // Until then, the picture nearest the zoom's stands in.
    auto best = reducedResults_.begin();
    for (auto level = reducedResults_.begin(); level != reducedResults_.end(); ++level)
        if (std::abs(level->first - factor) < std::abs(best->first - factor))
            best = level;
    return Shown{nullptr, best->second, best->first, place};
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
    if (!shown.level && !shown.result)
        return;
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
        if (part.isEmpty())
            return;
        if (shown.factor == n)
            drawPart(painter, part, shown, part.translated(-corner));
        else
            drawStandIn(painter, part, corner, shown);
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
    const QImage part = shown.part(source);
    if (target.size() == source.size())
        painter.drawImage(target.topLeft(), part);
    else
        painter.drawImage(target, part);
}

// A picture of another reduction than the zoom's, scaled to the screen part it covers there.
void DrawingView::drawStandIn(QPainter& painter, const QRect& part, QPoint corner, const Shown& shown) const
{
    const int n = zoom_.reduction();
    const int f = shown.factor;
    const QRect relative = part.translated(-corner);
    const QRect source =
        QRect(QPoint(floorDiv(relative.left() * n, f), floorDiv(relative.top() * n, f)),
              QPoint(ceilDiv((relative.right() + 1) * n, f) - 1, ceilDiv((relative.bottom() + 1) * n, f) - 1))
            .intersected(QRect(QPoint(0, 0), shown.size()));
    if (source.isEmpty())
        return;
    const double scale = double(f) / n;
    const QRectF target(corner.x() + source.x() * scale, corner.y() + source.y() * scale, source.width() * scale,
                        source.height() * scale);
    // A finer level is sampled: converting all of it would read many pixels per pixel shown.
    const int step = f < n ? n / f : 1;
    painter.save();
    painter.setClipRect(part);
    painter.drawImage(target, step > 1 ? shown.sampled(source, step) : shown.part(source));
    painter.restore();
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
