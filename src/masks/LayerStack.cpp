/*
 * Keeps the check boxes, visibility, ranks, stacking order and active layer of three movable
 * images in step. A changed box leads, through setChecked() or a click handler, to
 * checkBoxClick(), which derives the rest from the box's new state. restore() writes the same
 * fields directly instead. The boxes, the ranks and the active layer live in objects the caller
 * passes in, while the stacking order is held here.
 */
#include "masks/LayerStack.h"

#include <algorithm>

namespace korvelin {

namespace {

// What belongs to each layer: its image, its check box and its rank, indexed by MaskLayer.
struct LayerFields {
    LayerImage Images::*image;
    bool LayerSwitches::*box;
    std::int32_t WorkState::*rank;
};

// The rows must keep the order of the enumerators, because fieldsOf() turns a layer's value
// straight into an index.
constexpr LayerFields Fields[] = {
    {&Images::Image4, &LayerSwitches::CheckBox1, &WorkState::RankDrillMask},   // MaskLayer::Drill
    {&Images::Image2, &LayerSwitches::CheckBox2, &WorkState::RankHpglMask},    // MaskLayer::Hpgl
    {&Images::Image5, &LayerSwitches::CheckBox3, &WorkState::RankBitmapMask},  // MaskLayer::Bitmap
};

const LayerFields& fieldsOf(MaskLayer layer)
{
    return Fields[static_cast<std::size_t>(layer)];
}

// The other two layers of the stack, in the order their ranks are compared.
std::array<MaskLayer, 2> othersOf(MaskLayer layer)
{
    switch (layer) {
    case MaskLayer::Drill:
        return {MaskLayer::Hpgl, MaskLayer::Bitmap};
    case MaskLayer::Hpgl:
        return {MaskLayer::Drill, MaskLayer::Bitmap};
    case MaskLayer::Bitmap:
        break;
    }
    return {MaskLayer::Drill, MaskLayer::Hpgl};
}

}  // namespace

// The list runs from bottom to top. checkBoxClick() brings only mask layers forward, so it leaves
// Image1 and Image3 beneath them.
LayerStack::LayerStack(WorkState& state, Images& images, LayerSwitches& switches)
    : s(state), img(images),
      switches_(switches), order_{&images.Image1, &images.Image3, &images.Image2, &images.Image4, &images.Image5}
{
}

LayerImage& LayerStack::image(MaskLayer layer)
{
    return img.*fieldsOf(layer).image;
}
bool& LayerStack::box(MaskLayer layer)
{
    return switches_.*fieldsOf(layer).box;
}
std::int32_t& LayerStack::rankField(MaskLayer layer)
{
    return s.*fieldsOf(layer).rank;
}
bool LayerStack::checked(MaskLayer layer) const
{
    return switches_.*fieldsOf(layer).box;
}
std::int32_t LayerStack::rank(MaskLayer layer) const
{
    return s.*fieldsOf(layer).rank;
}

void LayerStack::setChecked(MaskLayer layer, bool on)
{
    bool& state = box(layer);
    if (state == on)
        return;
    // The box must hold its new state before the handler runs, since checkBoxClick() reads it to
    // choose between showing and hiding.
    state = on;
    checkBoxClick(layer);
}

void LayerStack::showInFront(MaskLayer layer)
{
    // Setting a box that is already on does nothing, so a layer already shown must go off first to
    // gain the top rank and the front place.
    setChecked(layer, false);
    setChecked(layer, true);
}

void LayerStack::CheckBox1Click()
{
    checkBoxClick(MaskLayer::Drill);
}
void LayerStack::CheckBox2Click()
{
    checkBoxClick(MaskLayer::Hpgl);
}
void LayerStack::CheckBox3Click()
{
    checkBoxClick(MaskLayer::Bitmap);
}

// Rank 3 is the layer shown last and 0 a hidden one. Showing drill, HPGL and bitmap in turn from
// all hidden gives drill 3, then drill 2 and HPGL 3, then drill 1, HPGL 2 and bitmap 3.
void LayerStack::checkBoxClick(MaskLayer layer)
{
    LayerImage& shown = image(layer);
    const auto [a, b] = othersOf(layer);
    if (box(layer)) {
        shown.visible = true;
        bringToFront(shown);
        s.ActiveLayer = &shown;
        rankField(layer) = 3;
        // Ranks never fall below 1, so two shown layers can end up sharing one.
        for (MaskLayer other : {a, b})
            if (rankField(other) > 1)
                --rankField(other);
        return;
    }
    shown.visible = false;
    rankField(layer) = 0;
    // The layer shown more recently of the other two becomes active; a tie leaves none active,
    // whichever layer was active before.
    const std::int32_t rankA = rankField(a);
    // From drill 1, HPGL 2 and bitmap 3, showing the bitmap afresh lowers HPGL to 1. Hiding the
    // bitmap then compares 1 with 1, and neither layer becomes active though both are visible.
    const std::int32_t rankB = rankField(b);
    if (rankA > rankB)
        s.ActiveLayer = &image(a);
    else if (rankB > rankA)
        s.ActiveLayer = &image(b);
    else
        s.ActiveLayer = nullptr;
}

void LayerStack::bringToFront(LayerImage& layerImage)
{
    // Rotating by one place puts the image last and keeps the order of the others: A B C D with B
    // brought forward becomes A C D B. An image not in the list changes nothing.
    const auto found = std::find(order_.begin(), order_.end(), &layerImage);
    if (found != order_.end())
        std::rotate(found, found + 1, order_.end());
}

LayerImage* LayerStack::layerAt(int x, int y)
{
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        LayerImage* candidate = *it;
        if (candidate == &img.Image1 || candidate == &img.Image3 || !candidate->visible)
            continue;
        // 64-bit sums: a layer may lie anywhere, also near the ends of the integer range.
        const long long left = candidate->left;
        const long long top = candidate->top;
        // The right and bottom edges are exclusive, so a visible layer of size 0 x 0 is never hit.
        if (x >= left && x < left + candidate->width() && y >= top && y < top + candidate->height())
            return candidate;
    }
    return nullptr;
}

bool LayerStack::nudge(Direction direction)
{
    LayerImage* active = s.ActiveLayer;
    if (!active)
        return false;
    switch (direction) {
    case Direction::Left:
        --active->left;
        break;
    case Direction::Up:
        --active->top;
        break;
    case Direction::Right:
        ++active->left;
        break;
    case Direction::Down:
        ++active->top;
        break;
    }
    return true;
}

LayerStack::Snapshot LayerStack::snapshot()
{
    Snapshot taken;
    for (MaskLayer layer : {MaskLayer::Drill, MaskLayer::Hpgl, MaskLayer::Bitmap}) {
        const LayerImage& shown = image(layer);
        taken.layers[static_cast<std::size_t>(layer)] = {shown.left,     shown.top,        shown.width(),
                                                         shown.height(), shown.autoSize(), shown.visible,
                                                         checked(layer), rankField(layer)};
    }
    // The order and the active layer are pointers to images, so a snapshot can only be restored
    // while those same images exist.
    taken.order = order_;
    taken.active = s.ActiveLayer;
    return taken;
}

void LayerStack::restore(const Snapshot& snapshot)
{
    for (MaskLayer layer : {MaskLayer::Drill, MaskLayer::Hpgl, MaskLayer::Bitmap}) {
        const Snapshot::Layer& was = snapshot.layers[static_cast<std::size_t>(layer)];
        LayerImage& shown = image(layer);
        // Sizing goes first: turning it on takes the picture's size, which the snapshot then overrides.
        shown.setAutoSize(was.autoSize);
        shown.left = was.left;
        shown.top = was.top;
        shown.setWidth(was.width);
        shown.setHeight(was.height);
        shown.visible = was.visible;
        // Going through setChecked() here would recompute ranks, order and active layer while the
        // other layers are still half restored.
        box(layer) = was.checked;
        rankField(layer) = was.rank;
    }
    order_ = snapshot.order;
    s.ActiveLayer = snapshot.active;
}

void LayerStack::Vymaz()
{
    for (MaskLayer layer : {MaskLayer::Hpgl, MaskLayer::Drill, MaskLayer::Bitmap}) {
        if (!checked(layer))
            continue;
        LayerImage& reset = image(layer);
        reset.setAutoSize(false);
        reset.top = 0;  // the drawing's origin
        reset.left = 0;
        reset.setWidth(0);
        reset.setHeight(0);
        // Each switch-off passes activity to the higher-ranked of the other two layers; once all
        // ranks are 0, no layer is active.
        setChecked(layer, false);
    }
}

}  // namespace korvelin
