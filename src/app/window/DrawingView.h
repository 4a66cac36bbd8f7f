// The content of the drawing area: the images of the drawing painted in their stacking order at
// the view's zoom, the source drawing opaque and the other layers with their background colour
// transparent, and over them, when shown, the result of the last save. The view starts at the
// drawing's origin and reaches as far right and down as the visible images do, so the scroll
// area around it scrolls over exactly that extent; only the part being exposed is painted.
// Mouse buttons and moves over it are passed on as signals in the drawing's coordinates.
#pragma once

#include "app/window/LayerCache.h"
#include "app/window/ResultPicture.h"
#include "app/window/Zoom.h"
#include "state/WorkState.h"

#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <set>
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

    // The extent of the visible images, from the drawing's origin, in drawing pixels.
    QSize extent() const;
    // Follows the images after a command changed them: resizes to their extent and repaints.
    void refresh();
    // Repaints what a layer moved from `before` to `after` (drawing rectangles) changed. The view
    // grows to take in the layer's new place but does not shrink: a smaller view could pull the
    // scroll position back and shift the drawing under a pointer that is dragging.
    void showMove(const QRect& before, const QRect& after);
    // Resizes to the extent again, shrinking too; repaints only what a resize uncovers.
    void fitExtent();

    Zoom zoom() const { return zoom_; }
    // Shows the drawing at `zoom`: resizes to the zoomed extent and repaints.
    void setZoom(Zoom zoom);

    // The result of a save, a drawing-sized picture with everything but its strokes transparent,
    // painted over the layers while shown.
    void setResult(ResultPicture overlay);
    // The result shown now (an empty picture when none), to be set again later.
    ResultPicture result() const { return result_ ? *result_ : ResultPicture(); }
    void showResult(bool shown);
    bool resultShown() const { return resultShown_ && result_ && !result_->isNull(); }

    // While work runs elsewhere on the images, the view paints what it showed when frozen and
    // touches neither the images nor the stacking; thawing follows them again.
    void freeze();
    void thaw();

    // Whether every visible layer, and the result when shown, is painted from a picture made for
    // the current zoom; starts making what is missing. Reduced pictures are made on other
    // threads; until they are ready the view shows the nearest it has, and pictureReady is
    // signalled as each is done.
    bool ready();

    const LayerCache& cache() const { return cache_; }

signals:
    void buttonPressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void pointerMoved(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void buttonReleased(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Ctrl + wheel over the view: `steps` notches away from the user (negative: towards), at a
    // point of the view.
    void zoomWheel(int steps, QPoint viewAt);
    // A reduced picture made on another thread is ready (and painted).
    void pictureReady();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // A layer's level, or the result's two-bit picture, reduced by `factor` (the zoom's
    // reduction, or another while that is made), with the drawing rectangle it covers. Either is
    // turned into colour only where painted.
    struct Shown {
        LayerCache::Level level;
        std::shared_ptr<const ResultPicture> result;
        int factor = 1;
        QRect place;
        QImage part(const QRect& source) const { return result ? result->toImage(source) : level->toImage(source); }
        QImage sampled(const QRect& source, int step) const
        {
            return result ? result->sampled(source, step) : level->sampled(source, step);
        }
        QSize size() const { return result ? result->size() : QSize(level->width(), level->height()); }
    };

    Images& images_;
    const std::vector<LayerImage*>& stacking_;
    Zoom zoom_;
    std::shared_ptr<const ResultPicture> result_;
    std::map<int, std::shared_ptr<const ResultPicture>> reducedResults_;  // by factor; 1: the picture itself
    std::set<int> reducingResult_;                                        // factors being made
    bool resultShown_ = false;
    bool frozen_ = false;
    std::vector<Shown> frozenLayers_;
    QSize frozenExtent_;
    int wheelRemainder_ = 0;
    LayerCache cache_{this, [this] { pictureMade(); }};  // last: its reductions are waited for first

    bool transparent(const LayerImage& image) const { return &image != &images_.Image1; }
    std::vector<Shown> shownLayers();
    std::optional<Shown> shownResult();
    void pictureMade();
    void paintPart(QPainter& painter, const QRect& exposed, const std::vector<Shown>& layers);
    void paintPicture(QPainter& painter, const QRect& exposed, const Shown& shown) const;
    static void drawPart(QPainter& painter, const QRect& target, const Shown& shown, const QRect& source);
    void drawStandIn(QPainter& painter, const QRect& part, QPoint corner, const Shown& shown) const;
    QSize screenExtent() const;
};

}  // namespace korvelin::window
