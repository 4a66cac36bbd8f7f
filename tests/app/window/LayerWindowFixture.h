// The main window with the mask layers at hand: small mask files written into a temporary
// folder, the load buttons answered by the scripted dialogs, drags with the mouse over the
// drawing area and key presses where the focus is.
#pragma once

#include "TestSupport.h"
#include "WindowFixture.h"
#include "app/window/DrawingView.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <array>

namespace korvelin::window::test {

// A drawing of 2100 x 1600 pixels, larger than the drawing area in both directions.
inline const char* const LargeSource = "IN;SP1;PU;PA 0,0;PD;PA 2000,1500;PU;\n";
// An HPGL mask of 700 x 500 pixels at scale 100: one horizontal line.
inline const char* const HpglMaskLine = "IN;PU;PA 100,100;PD;PA 600,100;PA 600,400;PU;\n";
// A drill file with two holes.
inline const char* const DrillHoles =
    "%\r\nM48\r\nM72\r\nT01C0.0236\r\nT02C0.0400\r\n%\r\nT01\r\nX50000Y25000\r\nT02\r\nX80000Y40000\r\nM30\r\n";

// The layer's pixels in colour however it holds them (the window holds the HPGL mask in bits,
// the drawing and the drill layer in an index).
inline Bitmap inColour(const LayerImage& layer)
{
    return layer.inColour();
}

class LayerWindowTest : public WindowTest {
protected:
    korvelin::test::TempDir dir;

    LayerImage& drillLayer() { return session().images.Image4; }
    LayerImage& hpglLayer() { return session().images.Image2; }
    LayerImage& bitmapLayer() { return session().images.Image5; }

    // A white picture with a black block, saved as a 24-bit BMP file.
    std::string writePicture(const std::string& name, QSize size, QRect block)
    {
        QImage picture(size, QImage::Format_RGB888);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(block, Qt::black);
        const std::string path = dir.file(name);
        EXPECT_TRUE(picture.save(QString::fromStdString(path), "BMP"));
        return path;
    }

    void chooseDrill(const std::optional<std::string>& path)
    {
        dialogs.answers.push_back(path);
        click(form1().TlacExcellon);
    }
    void chooseHpglMask(const std::optional<std::string>& path)
    {
        dialogs.answers.push_back(path);
        click(form1().TlacMaskaPlt);
    }
    void choosePicture(const std::optional<std::string>& path)
    {
        dialogs.answers.push_back(path);
        click(form1().TlacMaskaBMP);
    }
    // The HPGL mask (700 x 500) and a 300 x 200 picture, both at (0, 0), the picture in front.
    void loadBothMasks()
    {
        chooseHpglMask(dir.write("mask.plt", HpglMaskLine));
        choosePicture(writePicture("mask.bmp", QSize(300, 200), QRect(20, 20, 40, 30)));
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    }

    QWidget* view() { return &form1().drawing(); }

    // A drag over the drawing area, in the drawing's coordinates, in a few steps.
    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(view(), button, modifiers, from);
        QTest::mouseMove(view(), (from + to) / 2);
        QTest::mouseMove(view(), to);
        QTest::mouseRelease(view(), button, modifiers, to);
    }

    // A key pressed and let go where the focus is, as the keyboard would send it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, modifiers);
    }

    static QPoint placeOf(const LayerImage& layer) { return QPoint(layer.left, layer.top); }

    // The ranks of the drill, HPGL and bitmap layers.
    std::array<int, 3> ranks()
    {
        const LayerStack& stack = session().stack;
        return {stack.rank(MaskLayer::Drill), stack.rank(MaskLayer::Hpgl), stack.rank(MaskLayer::Bitmap)};
    }

    QScrollBar* across() { return form1().ScrollBox1->horizontalScrollBar(); }
    QScrollBar* down() { return form1().ScrollBox1->verticalScrollBar(); }
};

}  // namespace korvelin::window::test
