// The three movable mask layers: which are shown, their stacking ranks, the layer the arrow keys
// move, the stacking order of the images, and Reset. Pure logic over the images and the check
// box states; the window mirrors it.
#pragma once

#include "state/Settings.h"
#include "state/WorkState.h"

#include <array>
#include <vector>

namespace korvelin {

enum class MaskLayer { Drill, Hpgl, Bitmap };

// Where an arrow key moves the active layer, in drawing pixels: left and up are towards the
// drawing's origin at its top-left corner.
enum class Direction { Left, Up, Right, Down };

class LayerStack {
public:
    LayerStack(WorkState& state, Images& images, LayerSwitches& switches);

    LayerImage& image(MaskLayer layer);
    bool checked(MaskLayer layer) const;
    std::int32_t rank(MaskLayer layer) const;

    // Sets the layer's check box. A change of state runs the box's click handler, as a click
    // does; setting the state it already has does nothing.
    void setChecked(MaskLayer layer, bool on);
    // Switches the layer's box off and then on: the layer ends shown, in front and active,
    // whatever it was before (the end of every render).
    void showInFront(MaskLayer layer);

    // The images of the drawing area, bottom to top.
    const std::vector<LayerImage*>& order() const { return order_; }
    void bringToFront(LayerImage& image);
    // The topmost visible mask layer whose area holds the drawing point (x, y), or none.
    LayerImage* layerAt(int x, int y);

    // Moves the active layer by one pixel in `direction`; with no active layer nothing moves.
    // True when a layer moved.
    bool nudge(Direction direction);

    // Reset: every checked layer, in the order HPGL, drill, bitmap, goes back to the drawing's
    // origin, collapses to 0 x 0 with automatic sizing off, and is switched off.
    void Vymaz();

    // Where the layers lie and how they are stacked, for taking back a move or a Reset: each
    // layer's place, size, sizing, visibility, box and rank, the stacking order and the active
    // layer. The pictures are not part of it; a Reset keeps them.
    struct Snapshot {
        struct Layer {
            int left = 0, top = 0, width = 0, height = 0;
            bool autoSize = false, visible = false, checked = false;
            std::int32_t rank = 0;
            bool operator==(const Layer&) const = default;
        };
        std::array<Layer, 3> layers;  // indexed by MaskLayer
        std::vector<LayerImage*> order;
        LayerImage* active = nullptr;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot();
    // Puts the layers back as the snapshot holds them; no box handler runs.
    void restore(const Snapshot& snapshot);

    // The check box click handlers, run when the box's state has changed.
    void CheckBox1Click();  // drill
    void CheckBox2Click();  // HPGL
    void CheckBox3Click();  // bitmap

private:
    WorkState& s;
    Images& img;
    LayerSwitches& switches_;
    std::vector<LayerImage*> order_;

    bool& box(MaskLayer layer);
    std::int32_t& rankField(MaskLayer layer);
    void checkBoxClick(MaskLayer layer);
};

}  // namespace korvelin
