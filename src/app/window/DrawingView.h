// The content of the drawing area: the images of the drawing painted 1:1 in their stacking
// order, the source drawing opaque and the other layers with their background colour
// transparent. The view starts at the drawing's origin and reaches as far right and down as
// the visible images do, so the scroll area around it scrolls over exactly that extent; only
// the part being exposed is painted. Mouse buttons and moves over it are passed on as signals
// in the drawing's coordinates.
#pragma once

#include "app/window/LayerCache.h"
#include "state/WorkState.h"

#include <QWidget>

#include <vector>

namespace korvelin::window {

// The image's rectangle in the drawing's coordinates.
QRect placeOf(const LayerImage& image);

class DrawingView : public QWidget {
    Q_OBJECT
public:
    // `stacking` lists the images bottom to top; the view follows it as it changes.
    DrawingView(Images& images, const std::vector<LayerImage*>& stacking, QWidget* parent);

    const std::vector<LayerImage*>& stacking() const { return stacking_; }

    // The extent of the visible images, from the drawing's origin: the scroll range.
    QSize extent() const;
    // Follows the images after a command changed them: resizes to their extent and repaints.
    void refresh();
    // Repaints what a layer moved from `before` to `after` changed. The view grows to take in the
    // layer's new place but does not shrink: a smaller view could pull the scroll position back
    // and shift the drawing under a pointer that is dragging.
    void showMove(const QRect& before, const QRect& after);
    // Resizes to the extent again, shrinking too; repaints only what a resize uncovers.
    void fitExtent();

    const LayerCache& cache() const { return cache_; }

signals:
    void buttonPressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void pointerMoved(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void buttonReleased(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Images& images_;
    const std::vector<LayerImage*>& stacking_;
    LayerCache cache_;

    bool transparent(const LayerImage& image) const { return &image != &images_.Image1; }
    void paintPart(QPainter& painter, const QRect& exposed);
};

}  // namespace korvelin::window
