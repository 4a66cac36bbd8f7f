// One entry starts every pass of the engine: HpglEngine::run sets the fields its HpglPass
// describes, reads the file the pass names and rewinds it.
#include "EngineHarness.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

long long pixelsOf(const Bitmap& raster, Color c)
{
    long long n = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            n += raster.pixel(x, y) == c;
    return n;
}

TEST(HpglPass, AMaskPassMeasuresTheMaskFileAtItsScaleAndRewindsIt)
{
    EngineHarness h;
    const std::string mask = "IN;PA 200,100;PA 40,20;";
    h.s.MaskFile.assignBytes("mask.plt", mask);
    h.s.MaskFile.reset();
    HpglPass pass;
    pass.operation = HpglPass::Operation::XYmax;
    pass.inputIsMask = true;
    pass.scaleDivisor = 2;
    pass.penColor = Green;
    // What an earlier pass left: measuring reads none of it and keeps it as it is.
    h.s.PenColor = Black;
    h.s.DrawTarget = &h.img.Image4;
    h.s.OutputMode = true;
    h.engine.run(pass);  // the source was never opened: reading it would fail

    EXPECT_EQ(h.s.WorkBitmap.width(), 200) << "200 / 2 plus the margin of 100";
    EXPECT_EQ(h.s.WorkBitmap.height(), 150);
    EXPECT_TRUE(h.s.InputIsMask);
    EXPECT_EQ(h.s.FileLength, std::int64_t(mask.size()));
    EXPECT_EQ(h.s.MaskFile.position(), 0);
    EXPECT_EQ(h.s.PenColor, Black);
    EXPECT_EQ(h.s.DrawTarget, &h.img.Image4);
    EXPECT_TRUE(h.s.OutputMode);
}

TEST(HpglPass, ADrawingPassDrawsIntoItsTargetInItsColour)
{
    EngineHarness h;
    h.openSource("IN;PU;PA 5,5;PD;PA 10,5;PU;");
    h.s.ArcMode = true;  // left from an earlier pass: the pass sets every mode it describes
    h.img.Image2.setAutoSize(true);
    h.img.Image2.assign(Bitmap(20, 20));
    HpglPass pass;
    pass.drawTarget = &h.img.Image2;
    pass.penColor = Green;
    h.engine.run(pass);

    EXPECT_EQ(pixelsOf(h.img.Image2.picture(), Green), 6) << "x = 5 to 10";
    EXPECT_FALSE(h.s.ArcMode);
    EXPECT_FALSE(h.s.OutputMode);
    EXPECT_EQ(h.s.DrawTarget, &h.img.Image2);
    EXPECT_EQ(h.s.SourceFile.position(), 0);
}

}  // namespace
}  // namespace korvelin::test
