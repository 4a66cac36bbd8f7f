// The result of a save held at two bits per pixel shows what its colour picture showed: the same
// pixels at 1:1, the same reductions when zoomed out (the first set pixel of each block), the
// same squares when zoomed in, parts cut at the picture's edges transparent.
#include "app/window/ResultPicture.h"
#include "ShownPicture.h"
#include "app/window/DrawingView.h"
#include "masks/LayerStack.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <random>

namespace korvelin::window::test {
namespace {

constexpr QRgb Drawn = 0xFF0000FFu;
constexpr QRgb Lifted = 0xFFFF00FFu;

// A picture of odd size: sparse scattered pixels, a dense band, and pixels marked twice (the
// last mark wins), so that blocks meet none, one or many set pixels of either kind.
ResultPicture scattered(QSize size)
{
    ResultPicture picture(size, Drawn, Lifted);
    std::mt19937 random(25);
    for (int i = 0; i < size.width() * size.height() / 9; ++i)
        picture.put(int(random() % unsigned(size.width())), int(random() % unsigned(size.height())), random() % 2);
    for (int x = 0; x < size.width(); ++x)
        for (int y = 30; y < 34; ++y)
            picture.put(x, y, (x / 3) % 2 == 0);
    return picture;
}

TEST(ResultPicture, ASampleShowsEveryStepthPixelOfThePartAndClearOutside)
{
    const ResultPicture picture = scattered(QSize(101, 67));
    const QImage colour = picture.toImage();
    const QRect part(-4, 5, 110, 40);  // reaches beyond the left and right edges
    for (const int step : {1, 3, 8}) {
        const QImage sample = picture.sampled(part, step);
        ASSERT_EQ(sample.size(), QSize((110 + step - 1) / step, (40 + step - 1) / step)) << step;
        for (int j = 0; j < sample.height(); ++j)
            for (int i = 0; i < sample.width(); ++i) {
                const QPoint at(part.left() + i * step, part.top() + j * step);
                const QRgb expected = colour.rect().contains(at) ? colour.pixel(at) : 0u;
                ASSERT_EQ(sample.pixel(i, j), expected) << "step " << step << " at " << i << ", " << j;
            }
    }
}

TEST(ResultPicture, ReducesAsItsColourPictureReduces)
{
    const ResultPicture picture = scattered(QSize(203, 77));
    const QImage colour = picture.toImage();
    ASSERT_EQ(colour.size(), QSize(203, 77));
    ASSERT_NE(colour.pixel(0, 31), 0u);
    for (const int factor : {1, 2, 3, 4, 7, 8, 63, 64, 65, 300}) {
        const QImage expected = reduceAnyInk(colour, factor, 0u);
        EXPECT_EQ(picture.reduced(factor).toImage(), expected) << "reduced by " << factor;
    }
}

// A picture of a million pixels and more is reduced in bands of rows on several threads; the
// bands meet where blocks meet, so it reduces as the two-bit picture, which has no bands.
TEST(ResultPicture, ALargeColourPictureReducedInBandsReducesAsTheTwoBitOne)
{
    const ResultPicture picture = scattered(QSize(1031, 1029));
    const QImage colour = picture.toImage();
    for (const int factor : {2, 3, 7, 64})
        EXPECT_EQ(picture.reduced(factor).toImage(), reduceAnyInk(colour, factor, 0u)) << "reduced by " << factor;
}

TEST(ResultPicture, APartBeyondTheEdgesIsTransparentThere)
{
    const ResultPicture picture = scattered(QSize(130, 70));
    const QImage colour = picture.toImage();
    for (const QRect part : {QRect(0, 0, 130, 70), QRect(60, 5, 64, 1), QRect(-5, 10, 60, 80), QRect(100, 60, 50, 20),
                             QRect(200, 0, 10, 10)})
        EXPECT_EQ(picture.toImage(part), colour.copy(part)) << part.x() << ", " << part.y();
}

// The view paints the two-bit picture as the colour picture was painted, reduced or in squares.
TEST(ResultPicture, TheViewShowsWhatTheColourPictureShowed)
{
    WorkState state;
    Images images;
    LayerSwitches switches;
    LayerStack stack{state, images, switches};
    images.Image1.setAutoSize(true);
    images.Image1.assign(Bitmap(101, 67));
    DrawingView view{images, stack.order(), nullptr};
    const ResultPicture picture = scattered(QSize(101, 67));
    view.setResult(picture);
    view.showResult(true);
    ASSERT_TRUE(view.resultShown());
    for (const Zoom zoom : {Zoom(), Zoom::reducedBy(2), Zoom::reducedBy(3), Zoom::magnifiedBy(4)}) {
        view.setZoom(zoom);
        view.refresh();
        const QImage shown = grabWhenReady(view).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), zoom.toScreenSize(picture.size()));
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.fill(qRgb(255, 255, 255));
        QPainter painter(&expected);
        const QImage colour = picture.toImage();
        if (zoom.magnification() > 1)
            painter.drawImage(QRect(QPoint(0, 0), colour.size() * zoom.magnification()), colour, colour.rect());
        else
            painter.drawImage(QPoint(0, 0), reduceAnyInk(colour, zoom.reduction(), 0u));
        painter.end();
        EXPECT_EQ(shown, expected) << zoom.text().toStdString();
    }
}

}  // namespace
}  // namespace korvelin::window::test
