// The redraw of the checked layers: its order, where it stops, and the layers it leaves alone.
#include "masks/MaskTestSupport.h"

#include "platform/BmpFile.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

class LayerRedraw : public ::testing::Test, public MaskSession {
protected:
    // Gives each of the three layers a file, with the source loaded before them. The bitmap is 300
    // pixels wide and the mask's line ends at x = 1700; the expected widths below follow from
    // these.
    void loadAll()
    {
        session.loadSource((demoDir() / "demo.plt").string());
        session.loadDrill((demoDir() / "demo.drl").string());
        session.loadHpglMask(dir.write("maska.plt", "IN;PU;PA 500,509;PD;PA 1700,509;PU;"));
        saveBmp(picture(300, 200, Black), dir.file("maska.bmp"));
        session.loadBitmapMask(dir.file("maska.bmp"));
    }
};

TEST_F(LayerRedraw, RedrawsTheCheckedLayersInTheOrderDrillHpglBitmap)
{
    loadAll();
    // Puts the layers in an order other than the expected one, so the ranks at the end can only
    // come from the redraw.
    stack.showInFront(MaskLayer::Drill);  // the drill layer on top before the redraw
    settings.Edit1 = "50";
    EXPECT_TRUE(session.redrawCheckedLayers());
    EXPECT_TRUE(notices.texts.empty());
    // At 50 per cent the bitmap's 300 pixels become 150. The mask's 1700 units become 850, and its
    // raster adds a margin of 100, giving 950.
    EXPECT_EQ(img.Image5.picture().width(), 150) << "redrawn at the scale in force";
    EXPECT_EQ(img.Image2.picture().width(), 950);
    // Each redrawn layer is brought to the front and made active, so the last one drawn, the
    // bitmap, ends up with both.
    EXPECT_EQ(s.ActiveLayer, &img.Image5);
    EXPECT_EQ(stack.rank(MaskLayer::Drill), 1);
    EXPECT_EQ(stack.rank(MaskLayer::Hpgl), 2);
    EXPECT_EQ(stack.rank(MaskLayer::Bitmap), 3);
    const std::vector<LayerImage*>& order = stack.order();
    // Only the last three entries are compared, from back to front; what stands before them is not
    // this test's concern.
    EXPECT_EQ(std::vector<LayerImage*>(order.end() - 3, order.end()),
              (std::vector<LayerImage*>{&img.Image4, &img.Image2, &img.Image5}));
}

TEST_F(LayerRedraw, SkipsTheUncheckedLayers)
{
    loadAll();
    stack.setChecked(MaskLayer::Hpgl, false);
    const Bitmap hpgl = img.Image2.picture();
    // A new line width gives the HPGL layer a reason to change, so pixels still shared with the
    // old copy show that it was skipped.
    settings.Edit2 = "4";
    EXPECT_TRUE(session.redrawCheckedLayers());
    EXPECT_TRUE(img.Image2.picture().sharesPixelsWith(hpgl));
    EXPECT_FALSE(img.Image2.visible);
    EXPECT_EQ(s.ActiveLayer, &img.Image5);
}

TEST_F(LayerRedraw, StopsAtACheckedDrillLayerWithNoFile)
{
    session.loadSource((demoDir() / "demo.plt").string());
    session.loadHpglMask(dir.write("maska.plt", "IN;PU;PA 500,509;PD;PA 1700,509;PU;"));
    saveBmp(picture(30, 20, Black), dir.file("maska.bmp"));
    session.loadBitmapMask(dir.file("maska.bmp"));
    // Checks the box of a layer whose file was not loaded. The drill layer comes first in the
    // order, so the other two are not reached although their files are there.
    stack.setChecked(MaskLayer::Drill, true);
    const Bitmap hpgl = img.Image2.picture();
    const Bitmap bitmap = img.Image5.picture();
    settings.Edit2 = "4";
    settings.Edit1 = "200";

    EXPECT_FALSE(session.redrawCheckedLayers());
    EXPECT_EQ(notices.texts, std::vector<std::string>{"Není načten soubor!"});
    EXPECT_TRUE(img.Image2.picture().sharesPixelsWith(hpgl)) << "the HPGL layer is not redrawn";
    EXPECT_TRUE(img.Image5.picture().sharesPixelsWith(bitmap)) << "nor the bitmap layer";
    // The layer becomes active before its file is found missing, so it stays active after the
    // stop.
    EXPECT_EQ(s.ActiveLayer, &img.Image4);
}

TEST_F(LayerRedraw, KeepsTheLayersBeforeTheOneThatFails)
{
    loadAll();
    const Bitmap drill = img.Image4.picture();
    const Bitmap bitmap = img.Image5.picture();
    // Edit2 holds the line width, which only the HPGL mask needs here. The drill layer is
    // therefore drawn first, the mask then throws, and the bitmap is not reached; the work already
    // done is not undone.
    settings.Edit2 = "x";
    EXPECT_THROW(session.redrawCheckedLayers(), ConvertError);
    EXPECT_FALSE(img.Image4.picture().sharesPixelsWith(drill)) << "the drill layer was redrawn";
    EXPECT_TRUE(img.Image5.picture().sharesPixelsWith(bitmap));
    EXPECT_TRUE(s.HpglMaskLoaded) << "a failed redraw keeps the flag";
}

TEST_F(LayerRedraw, WithNothingCheckedDoesNothing)
{
    loadAll();
    stack.Vymaz();
    // Copied after the reset, so that only what the redraw does is judged.
    const Bitmap hpgl = img.Image2.picture();
    EXPECT_TRUE(session.redrawCheckedLayers());
    EXPECT_TRUE(notices.texts.empty());
    EXPECT_TRUE(img.Image2.picture().sharesPixelsWith(hpgl));
    EXPECT_EQ(s.ActiveLayer, nullptr);
    EXPECT_FALSE(img.Image2.visible);
}

TEST_F(LayerRedraw, ResetKeepsTheFilesSoTheRedrawBringsTheLayersBack)
{
    loadAll();
    img.Image2.left = 40;
    stack.Vymaz();
    EXPECT_TRUE(s.HpglMaskLoaded);
    EXPECT_TRUE(s.BitmapMaskLoaded);
    EXPECT_TRUE(s.DrillLoaded);
    // Checking the box alone does not bring the layer back: its width stays 0 until the redraw
    // sizes it to its picture again. The redraw also drops the user's displacement of 40.
    stack.setChecked(MaskLayer::Hpgl, true);
    EXPECT_EQ(img.Image2.width(), 0);
    EXPECT_TRUE(session.redrawCheckedLayers());
    EXPECT_EQ(img.Image2.width(), img.Image2.picture().width());
    EXPECT_EQ(img.Image2.left, 0);
}

}  // namespace
}  // namespace korvelin::test
