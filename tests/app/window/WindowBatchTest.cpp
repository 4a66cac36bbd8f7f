// The window and the batch command do the same work: a plot with a drill file, an HPGL mask and
// a picture, each placed by dragging, saves the same bytes as the batch command with the same
// places.
#include "LayerWindowFixture.h"
#include "app/BatchCommand.h"

#include <sstream>

namespace korvelin::window::test {
namespace {

using korvelin::test::readFile;

// Horizontal lines every 100 plotter units and vertical ones every 150: a 1300 x 1000 drawing.
std::string gridPlot()
{
    std::string plot = "IN;SP1;";
    for (int y = 100; y <= 900; y += 100)
        plot += "PU;PA 0," + std::to_string(y) + ";PD;PA 1200," + std::to_string(y) + ";";
    for (int x = 150; x <= 1200; x += 150)
        plot += "PU;PA " + std::to_string(x) + ",0;PD;PA " + std::to_string(x) + ",900;";
    return plot + "PU;\n";
}

int runBatch(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runBatchCommand(arguments, out, err);
    EXPECT_EQ(code, 0) << err.str();
    return code;
}

TEST_F(LayerWindowTest, ThreeLayersPlacedByDraggingSaveAsTheBatchCommandSavesThem)
{
    const std::string source = dir.write("grid.plt", gridPlot());
    const std::string drill = dir.write("holes.drl", DrillHoles);
    const std::string mask = dir.write("mask.plt", HpglMaskLine);
    const std::string picture = writePicture("mask.bmp", QSize(300, 200), QRect(10, 10, 200, 120));

    form1().Edit2->setText(QStringLiteral("3"));
    chooseSource(source);
    chooseDrill(drill);
    drag(QPoint(600, 400), QPoint(637, 379));
    chooseHpglMask(mask);
    drag(QPoint(150, 150), QPoint(135, 190));
    choosePicture(picture);
    drag(QPoint(100, 100), QPoint(220, 180));
    ASSERT_EQ(placeOf(drillLayer()), QPoint(37, -21));
    ASSERT_EQ(placeOf(hpglLayer()), QPoint(-15, 40));
    ASSERT_EQ(placeOf(bitmapLayer()), QPoint(120, 80));
    save();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    const std::string fromWindow = readFile(dir.file("Newgrid.plt"));
    ASSERT_FALSE(fromWindow.empty());

    runBatch({source, "-o", dir.file("batch.plt"), "--drill", drill, "--drill-at=37,-21", "--hpgl-mask", mask,
              "--hpgl-mask-at=-15,40", "--bitmap-mask", picture, "--bitmap-mask-at=120,80", "--line-width", "3"});
    EXPECT_EQ(readFile(dir.file("batch.plt")), fromWindow);

    // The places took their part: the same layers at the origin give another file.
    runBatch({source, "-o", dir.file("origin.plt"), "--drill", drill, "--hpgl-mask", mask, "--bitmap-mask", picture,
              "--line-width", "3"});
    EXPECT_NE(readFile(dir.file("origin.plt")), fromWindow);
}

}  // namespace
}  // namespace korvelin::window::test
