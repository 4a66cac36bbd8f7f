#include "app/window/DrawingView.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace korvelin::window {

namespace {

// The control's rectangle in the drawing's coordinates.
QRect placeOf(const LayerImage& image)
{
    return QRect(image.left, image.top, image.width(), image.height());
}

// What of the picture shows: the picture lies at the control's top-left corner and is cut by
// the control's edges.
QRect shownPart(const LayerImage& image)
{
    const Bitmap& raster = image.picture();
    return placeOf(image).intersected(QRect(image.left, image.top, raster.width(), raster.height()));
}

}  // namespace

DrawingView::DrawingView(Images& images, QWidget* parent)
    : QWidget(parent),
      images_(images),
      stacking_{&images.Image1, &images.Image3, &images.Image2, &images.Image4, &images.Image5}
{
    // paintEvent fills every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(0, 0);
}

void DrawingView::bringToFront(LayerImage& image)
{
    const auto found = std::find(stacking_.begin(), stacking_.end(), &image);
    if (found != stacking_.end())
        std::rotate(found, found + 1, stacking_.end());
    update();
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
    const QSize size = extent();
    if (size != this->size())
        resize(size);
    update();
}

void DrawingView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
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

}  // namespace korvelin::window
