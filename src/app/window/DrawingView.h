// The content of the drawing area: the images of the drawing painted 1:1 in their stacking
// order, the source drawing opaque and the other layers with their background colour
// transparent. The view is as large as the images reach, so the scroll area around it scrolls
// over exactly that extent; only the part being exposed is painted.
#pragma once

#include "app/window/LayerCache.h"
#include "state/WorkState.h"

#include <QWidget>

#include <vector>

namespace korvelin::window {

class DrawingView : public QWidget {
    Q_OBJECT
public:
    DrawingView(Images& images, QWidget* parent);

    // Bottom to top: Image1, Image3, Image2, Image4, Image5 until a layer is brought to the front.
    const std::vector<LayerImage*>& stacking() const { return stacking_; }
    void bringToFront(LayerImage& image);

    // The extent of the visible images, from the drawing's origin: the scroll range.
    QSize extent() const;
    // Follows the images after a command changed them: resizes to their extent and repaints.
    void refresh();

    const LayerCache& cache() const { return cache_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Images& images_;
    std::vector<LayerImage*> stacking_;
    LayerCache cache_;

    bool transparent(const LayerImage& image) const { return &image != &images_.Image1; }
};

}  // namespace korvelin::window
