// The layer stack: check boxes, ranks, the active layer, stacking order, the layer under a point,
// nudging and Reset.
#include "masks/LayerStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvelin {
namespace {

struct Stack {
    WorkState s;
    Images img;
    LayerSwitches switches;
    LayerStack stack{s, img, switches};

    std::vector<int> ranks() const
    {
        return {stack.rank(MaskLayer::Drill), stack.rank(MaskLayer::Hpgl), stack.rank(MaskLayer::Bitmap)};
    }

    // Gives the layer a raster and its size, as a render does.
    void render(MaskLayer layer, int width, int height)
    {
        LayerImage& image = stack.image(layer);
        image.setAutoSize(true);
        image.assign(Bitmap(width, height));
        stack.showInFront(layer);
    }
};

constexpr MaskLayer Drill = MaskLayer::Drill;
constexpr MaskLayer Hpgl = MaskLayer::Hpgl;
constexpr MaskLayer Picture = MaskLayer::Bitmap;

TEST(LayerStack, StartsWithNothingShownAndTheImagesInCreationOrder)
{
    Stack t;
    EXPECT_EQ(t.ranks(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(t.s.ActiveLayer, nullptr);
    const std::vector<LayerImage*> order{&t.img.Image1, &t.img.Image3, &t.img.Image2, &t.img.Image4, &t.img.Image5};
    EXPECT_EQ(t.stack.order(), order);
    EXPECT_EQ(&t.stack.image(Drill), &t.img.Image4);
    EXPECT_EQ(&t.stack.image(Hpgl), &t.img.Image2);
    EXPECT_EQ(&t.stack.image(Picture), &t.img.Image5);
}

// The worked table: ranks decrease to 1 and no further, so the last rows tie.
struct RankRow {
    MaskLayer layer;
    bool check;
    std::vector<int> ranks;  // drill, HPGL, bitmap
    int active;              // index into drill, HPGL, bitmap; -1 none
};

TEST(LayerStack, RankTableRowByRow)
{
    const std::vector<RankRow> rows{
        {Drill, true, {3, 0, 0}, 0},    {Hpgl, true, {2, 3, 0}, 1},    {Picture, true, {1, 2, 3}, 2},
        {Picture, false, {1, 2, 0}, 1}, {Picture, true, {1, 1, 3}, 2}, {Picture, false, {1, 1, 0}, -1},
    };
    Stack t;
    const LayerImage* images[] = {&t.img.Image4, &t.img.Image2, &t.img.Image5};
    int n = 0;
    for (const RankRow& row : rows) {
        SCOPED_TRACE("row " + std::to_string(++n));
        t.stack.setChecked(row.layer, row.check);
        EXPECT_EQ(t.ranks(), row.ranks);
        EXPECT_EQ(t.s.ActiveLayer, row.active < 0 ? nullptr : images[row.active]);
        EXPECT_EQ(t.stack.image(row.layer).visible, row.check);
        EXPECT_EQ(t.stack.checked(row.layer), row.check);
    }
    // With no active layer the arrow keys move nothing.
    for (Direction direction : {Direction::Left, Direction::Up, Direction::Right, Direction::Down})
        EXPECT_FALSE(t.stack.nudge(direction));
    EXPECT_EQ(t.img.Image4.left, 0);
    EXPECT_EQ(t.img.Image2.left, 0);
}

TEST(LayerStack, UncheckingTheOnlyShownLayerLeavesNoActiveLayer)
{
    Stack t;
    t.stack.setChecked(Hpgl, true);
    t.stack.setChecked(Hpgl, false);
    EXPECT_EQ(t.s.ActiveLayer, nullptr);
    EXPECT_FALSE(t.img.Image2.visible);
}

TEST(LayerStack, UncheckingALayerThatIsNotActiveChoosesAgain)
{
    Stack t;
    t.stack.setChecked(Drill, true);
    t.stack.setChecked(Hpgl, true);
    t.stack.setChecked(Picture, true);  // drill 1, HPGL 2, bitmap 3
    t.stack.setChecked(Drill, false);   // the bitmap layer outranks the HPGL layer
    EXPECT_EQ(t.s.ActiveLayer, &t.img.Image5);
    t.s.ActiveLayer = nullptr;  // the choice is made whatever was active before
    t.stack.setChecked(Drill, true);
    t.stack.setChecked(Drill, false);
    EXPECT_EQ(t.s.ActiveLayer, &t.img.Image5);
    EXPECT_EQ(t.ranks(), (std::vector<int>{0, 1, 2}));
}

TEST(LayerStack, SettingTheStateABoxAlreadyHasRunsNoHandler)
{
    Stack t;
    t.stack.setChecked(Drill, true);
    t.stack.setChecked(Hpgl, true);
    t.stack.setChecked(Drill, true);  // no change: the drill layer stays behind, rank 2
    EXPECT_EQ(t.ranks(), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(t.s.ActiveLayer, &t.img.Image2);
    EXPECT_EQ(t.stack.order().back(), &t.img.Image2);
}

TEST(LayerStack, ClickHandlersReadTheBoxStateTheWindowSet)
{
    Stack t;
    t.switches.CheckBox3 = true;
    t.stack.CheckBox3Click();
    EXPECT_EQ(t.s.ActiveLayer, &t.img.Image5);
    EXPECT_EQ(t.stack.rank(Picture), 3);
    t.switches.CheckBox1 = true;
    t.stack.CheckBox1Click();
    t.switches.CheckBox1 = false;
    t.stack.CheckBox1Click();
    EXPECT_FALSE(t.img.Image4.visible);
    EXPECT_EQ(t.s.ActiveLayer, &t.img.Image5);
}

TEST(LayerStack, ShowingInFrontAgainKeepsRankThreeAndDropsTheOthers)
{
    // Reloading the HPGL mask while the drill layer (2) and the HPGL layer (3) are shown.
    Stack t;
    t.stack.setChecked(Drill, true);
    t.stack.setChecked(Hpgl, true);
    t.stack.showInFront(Hpgl);
    EXPECT_EQ(t.ranks(), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(t.s.ActiveLayer, &t.img.Image2);
    EXPECT_TRUE(t.img.Image2.visible);
}

TEST(LayerStack, CheckingBringsTheLayerToTheTopOfTheImages)
{
    Stack t;
    t.stack.setChecked(Picture, true);
    t.stack.setChecked(Hpgl, true);
    t.stack.setChecked(Drill, true);
    const std::vector<LayerImage*> order{&t.img.Image1, &t.img.Image3, &t.img.Image5, &t.img.Image2, &t.img.Image4};
    EXPECT_EQ(t.stack.order(), order);
    t.stack.setChecked(Hpgl, false);  // hiding does not restack
    EXPECT_EQ(t.stack.order(), order);
}

TEST(LayerStack, LayerAtFindsTheTopmostShownLayer)
{
    Stack t;
    t.render(Drill, 100, 100);
    t.render(Hpgl, 50, 50);
    t.img.Image2.left = 30;
    t.img.Image2.top = 40;
    EXPECT_EQ(t.stack.layerAt(35, 45), &t.img.Image2);  // overlap: the one brought to front last
    EXPECT_EQ(t.stack.layerAt(10, 10), &t.img.Image4);
    EXPECT_EQ(t.stack.layerAt(79, 89), &t.img.Image2);  // right and bottom edges excluded
    EXPECT_EQ(t.stack.layerAt(80, 45), &t.img.Image4);
    EXPECT_EQ(t.stack.layerAt(100, 10), nullptr);
    EXPECT_EQ(t.stack.layerAt(-1, 10), nullptr);
    // A hidden layer over a shown one does not catch the pointer.
    t.stack.setChecked(Hpgl, false);
    EXPECT_EQ(t.stack.layerAt(35, 45), &t.img.Image4);
    // The drawing itself and the work raster are never dragged.
    t.stack.setChecked(Drill, false);
    t.img.Image1.setAutoSize(true);
    t.img.Image1.assign(Bitmap(200, 200));
    EXPECT_EQ(t.stack.layerAt(10, 10), nullptr);
}

TEST(LayerStack, LayerAtUsesTheImageSizeNotTheRaster)
{
    Stack t;
    t.render(Picture, 40, 30);
    t.img.Image5.setAutoSize(false);
    t.img.Image5.setWidth(0);
    t.img.Image5.setHeight(0);
    EXPECT_EQ(t.stack.layerAt(5, 5), nullptr);  // a collapsed layer shows and catches nothing
}

TEST(LayerStack, ArrowKeysMoveTheActiveLayerByOnePixel)
{
    Stack t;
    t.render(Drill, 10, 10);
    t.render(Hpgl, 10, 10);
    struct Move {
        Direction direction;
        int left;
        int top;
    };
    const Move moves[] = {{Direction::Left, -1, 0},
                          {Direction::Up, -1, -1},
                          {Direction::Right, 0, -1},
                          {Direction::Down, 0, 0},
                          {Direction::Down, 0, 1}};
    for (const Move& move : moves) {
        SCOPED_TRACE(int(move.direction));
        EXPECT_TRUE(t.stack.nudge(move.direction));
        EXPECT_EQ(t.img.Image2.left, move.left);
        EXPECT_EQ(t.img.Image2.top, move.top);
    }
    EXPECT_EQ(t.img.Image2.left, 0);
    EXPECT_EQ(t.img.Image2.top, 1);
    EXPECT_EQ(t.img.Image4.left, 0);  // only the active layer moves
    EXPECT_EQ(t.img.Image4.top, 0);
}

TEST(LayerStack, ResetCollapsesTheCheckedLayersAtTheOrigin)
{
    Stack t;
    t.render(Hpgl, 60, 50);
    t.render(Picture, 30, 20);
    t.render(Drill, 80, 70);
    t.img.Image2.left = 5;
    t.img.Image2.top = 6;
    t.img.Image4.left = -7;
    t.img.Image4.top = 8;
    t.img.Image5.left = 9;
    t.img.Image5.top = -10;
    t.stack.setChecked(Picture, false);  // left as it is
    const Bitmap hpglRaster = t.img.Image2.picture();

    t.stack.Vymaz();

    for (LayerImage* reset : {&t.img.Image2, &t.img.Image4}) {
        EXPECT_EQ(reset->left, 0);
        EXPECT_EQ(reset->top, 0);
        EXPECT_EQ(reset->width(), 0);
        EXPECT_EQ(reset->height(), 0);
        EXPECT_FALSE(reset->autoSize());
        EXPECT_FALSE(reset->visible);
    }
    EXPECT_TRUE(t.img.Image2.picture().sharesPixelsWith(hpglRaster)) << "the raster is kept";
    EXPECT_EQ(t.img.Image5.left, 9);
    EXPECT_EQ(t.img.Image5.top, -10);
    EXPECT_EQ(t.img.Image5.width(), 30);
    EXPECT_TRUE(t.img.Image5.autoSize());
    EXPECT_EQ(t.ranks(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(t.s.ActiveLayer, nullptr);
    EXPECT_FALSE(t.stack.checked(Hpgl));
    EXPECT_FALSE(t.stack.checked(Drill));

    // Checked again without a render: shown, but 0 x 0 at the origin.
    t.stack.setChecked(Hpgl, true);
    EXPECT_TRUE(t.img.Image2.visible);
    EXPECT_EQ(t.img.Image2.width(), 0);
    // The next render switches automatic sizing on and the layer regains its raster's size.
    t.render(Hpgl, 60, 50);
    EXPECT_EQ(t.img.Image2.width(), 60);
    EXPECT_EQ(t.img.Image2.left, 0);
}

TEST(LayerStack, ResetWithNothingCheckedChangesNothing)
{
    Stack t;
    t.render(Drill, 10, 10);
    t.img.Image4.left = 3;
    t.stack.setChecked(Drill, false);
    t.stack.Vymaz();
    EXPECT_EQ(t.img.Image4.left, 3);
    EXPECT_EQ(t.img.Image4.width(), 10);
    EXPECT_TRUE(t.img.Image4.autoSize());
}

}  // namespace
}  // namespace korvelin
