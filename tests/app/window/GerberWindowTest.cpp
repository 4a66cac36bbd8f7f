// A Gerber copper layer in the window: "Vstup HPGL" takes it as a source, the drawing shows its
// pen paths, a drill file cuts its holes, the pen width plans them again, and the save writes
// "New" + the layer's name with the extension .plt.
#include "TestSupport.h"
#include "WindowFixture.h"

#include "app/window/StatusBar.h"

#include <QDoubleSpinBox>
#include <QLabel>

#include <filesystem>

namespace korvelin::window::test {
namespace {

using korvelin::test::TempDir;

// A round pad 2 mm wide at (5, 5) mm and a square pad 3 mm wide at (15, 5) mm.
const char* const TwoPads = "G04 two pads*\n%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,2.000000*%\n%ADD11R,3.000000X3.000000*%\n"
                            "D10*\nX5000000Y5000000D03*\nD11*\nX15000000Y5000000D03*\nM02*\n";
const char* const SquarePadHole = "M48\n; FORMAT={-:-/ absolute / metric / decimal}\nMETRIC\nT1C0.800\n%\nG90\nG05\n"
                                  "T1\nX15.0Y5.0\nT0\nM30\n";

class GerberWindow : public WindowTest {
protected:
    TempDir dir;

    QString filesText() { return form1().statusBar().files->text(); }
    // Drawn pixels of the pen paths within `radius` of a point (plotter units, Y upwards).
    long long inkNear(int x, int y, int radius)
    {
        const Bitmap drawing = session().images.Image1.inColour();
        const int row = drawing.height() - 1 - y;
        long long ink = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                ink += dx * dx + dy * dy <= radius * radius && drawing.pixel(x + dx, row + dy) != White;
        return ink;
    }
};

TEST_F(GerberWindow, LoadsTheLayerCutsTheDrillHolesReplansForThePenAndSavesThePaths)
{
    chooseSource(dir.write("deska-F_Cu.gbr", TwoPads));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_TRUE(filesText().contains(QStringLiteral("Gerber: pero 0,30 mm"))) << filesText().toStdString();
    // The square pad's centre, with the copper's lower-left corner, (4, 3.5) mm, at the origin.
    const int holeX = 440, holeY = 60;
    EXPECT_GT(inkNear(holeX, holeY, 20), 0) << "the pad is inked all over";

    dialogs.answers.push_back(dir.write("deska-PTH.drl", SquarePadHole));
    click(form1().TlacExcellon);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_TRUE(filesText().contains(QStringLiteral("otvorů 1 (deska-PTH.drl)"))) << filesText().toStdString();
    // The pen's centre keeps half its width (6 units) from the 0.8 mm hole's edge (16 units).
    EXPECT_EQ(inkNear(holeX, holeY, 20), 0) << "the hole is left open";
    EXPECT_FALSE(form1().CheckBox1->isChecked()) << "the holes are in the paths, not a mask of their own";

    form1().statusBar().penWidth->setValue(0.5);
    EXPECT_TRUE(filesText().contains(QStringLiteral("pero 0,50 mm"))) << filesText().toStdString();

    save();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    const std::string saved = korvelin::test::readFile(dir.file("Newdeska-F_Cu.plt"));
    EXPECT_EQ(saved.rfind("IN;\r\nSP1;\r\n", 0), 0u) << saved.substr(0, 40);
    EXPECT_NE(saved.find("PD;"), std::string::npos);
}

TEST_F(GerberWindow, ABrokenLayerIsRefusedWithItsLineAndNothingIsSaved)
{
    chooseSource(dir.write("vadna.gbr", "%FSLAX46Y46*%\n%MOMM*%\nD17*\nX0Y0D03*\nM02*\n"));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("line 4: Aperture D17 is used but never defined")))
        << dialogs.errors[0].toStdString();
    save();
    EXPECT_FALSE(std::filesystem::exists(dir.file("Newvadna.plt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("Newvadna.gbr")));
}

}  // namespace
}  // namespace korvelin::window::test
