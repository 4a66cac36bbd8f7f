// The automatic alignment through the session: a drill file measured from another origin than the
// plot (its holes beyond the drawing) brought onto its pads, the layer the user had moved, the HPGL
// mask layer, a drawing with nothing to meet, the notices, and a real plot with its drill file.
#include "PadBoard.h"
#include "masks/MaskTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace korvelin::test {
namespace {

using namespace ::korvelin::test::padboard;

// The session, its images, the notices and the temporary folder come from MaskSession, so each
// test starts with nothing loaded.
class LayerAlignment : public ::testing::Test, public MaskSession {
protected:
    // Loads the source first, so that the drill layer is made at the drawing's size. The drop is
    // the number of rows by which the holes lie too low; 0 puts them on the pads.
    void loadPadsAndHoles(int drop)
    {
        session.loadSource(dir.write("zdroj.plt", padPlot()));
        session.loadDrill(dir.write("vrtani.drl", drillFile(drop)));
    }

    // Whether the drill layer, where it lies, has a hole at every pad.
    bool holesOnEveryPad() const
    {
        const int height = img.Image1.picture().height();
        for (const auto& [x, y] : Pads) {
            // Pad coordinates count upwards from the bottom, raster rows downwards from the top,
            // and the layer may be displaced. In a drawing 600 rows high, a pad at y = 100 is on
            // row 499; in a layer whose top is -3 the same spot is row 502.
            const int row = height - 1 - y - img.Image4.top;
            if (img.Image4.picture().pixel(x - img.Image4.left, row) == White)
                return false;
        }
        return true;
    }
};

TEST_F(LayerAlignment, BringsHolesFromBeyondTheDrawingOntoTheirPads)
{
    loadPadsAndHoles(1000);
    // The file does have five holes: this asks whether one shows in the layer. Both checks make
    // sure that the alignment really starts from a bad position.
    ASSERT_FALSE(session.drillHasHoles()) << "every hole lies 1000 rows below the drawing";
    ASSERT_TRUE(session.drillMostlyOffInk());

    const std::optional<AlignmentResult> found = session.alignDrill();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->dx, 0);
    // Rows grow downwards, so moving the holes up is a negative dy.
    EXPECT_EQ(found->dy, -1000);
    EXPECT_EQ(found->onInk, 5);
    EXPECT_EQ(found->total, 5);
    // For the drill layer the move is kept in the session as a shift and the holes are drawn again
    // with it. The image itself stays at 0, 0, which is why its left and top are checked
    // separately.
    EXPECT_EQ(session.drillShift(), (PixelPoint{0, -1000}));
    EXPECT_EQ(img.Image4.left, 0);
    EXPECT_EQ(img.Image4.top, 0);
    EXPECT_EQ(img.Image4.picture().width(), img.Image1.picture().width()) << "the layer keeps the drawing's size";
    EXPECT_EQ(img.Image4.picture().height(), img.Image1.picture().height());
    EXPECT_TRUE(session.drillHasHoles());
    EXPECT_FALSE(session.drillMostlyOffInk());
    EXPECT_TRUE(holesOnEveryPad());
    EXPECT_EQ(describeAlignment(*found, MaskLayer::Drill), "moved by 0, -1000 px: 5 of 5 holes on ink");

    // A redraw keeps the holes where the alignment put them; a new load starts from the file again.
    const Bitmap aligned = img.Image4.picture();
    ASSERT_TRUE(session.redrawDrill());
    EXPECT_EQ(img.Image4.picture(), aligned);
    session.loadDrill(s.DrillFile.path());
    EXPECT_EQ(session.drillShift(), (PixelPoint{0, 0}));
    EXPECT_FALSE(session.drillHasHoles());
}

TEST_F(LayerAlignment, StartsFromWhereTheUserPutTheLayer)
{
    loadPadsAndHoles(0);
    // The user's displacement is taken into the result. The reported move is counted from where
    // the layer lay, while the shift is the place plus the move: 7 - 7 and -3 + 3 give 0, 0, so
    // the holes are back where the file has them.
    img.Image4.left = 7;
    img.Image4.top = -3;
    const std::optional<AlignmentResult> found = session.alignDrill();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->dx, -7);
    EXPECT_EQ(found->dy, 3);
    EXPECT_EQ(found->onInk, 5);
    EXPECT_EQ(img.Image4.left, 0);
    EXPECT_EQ(img.Image4.top, 0);
    EXPECT_EQ(session.drillShift(), (PixelPoint{0, 0}));
    EXPECT_TRUE(holesOnEveryPad());
}

TEST_F(LayerAlignment, ALayerDrawnBeforeTheSourceTakesTheDrawingsSizeFirst)
{
    session.loadDrill(dir.write("vrtani.drl", drillFile(1000)));
    session.loadSource(dir.write("zdroj.plt", padPlot()));
    // Guards the premise: without a source the drill layer gets a height of its own, and the rows
    // of the two pictures would not correspond until the layer is drawn at the drawing's size.
    ASSERT_NE(img.Image4.picture().height(), img.Image1.picture().height());
    const std::optional<AlignmentResult> found = session.alignDrill();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->dy, -1000);
    EXPECT_EQ(found->onInk, 5);
    EXPECT_EQ(img.Image4.picture().height(), img.Image1.picture().height());
    EXPECT_TRUE(holesOnEveryPad());
}

// Unlike the drill layer, the HPGL mask is moved by its image's left and top. The result counts
// mask pixels instead of holes.
TEST_F(LayerAlignment, MovesTheHpglMaskOntoTheSourcesInk)
{
    session.loadSource(dir.write("zdroj.plt", padPlot()));
    session.loadHpglMask(dir.write("maska.plt", padPlot(40, 25)));
    const int sourceHeight = img.Image1.picture().height();
    const int maskHeight = img.Image2.picture().height();

    // Loading the mask made it the active layer, so no layer has to be named here.
    const std::optional<AlignmentResult> found = session.alignActiveLayer();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->onInk, 5 * 7);
    EXPECT_EQ(found->total, 5 * 7);
    EXPECT_EQ(img.Image2.left, -40);
    // Both pictures have y = 0 at the bottom but may differ in height. A mask point drawn 25 units
    // too high is on row maskHeight - 1 - (y + 25) and belongs on row sourceHeight - 1 - y; the
    // difference is the expected top. A mask 25 rows taller than the source would therefore need a
    // top of 0.
    EXPECT_EQ(img.Image2.top, sourceHeight - maskHeight + 25);
    EXPECT_EQ(describeAlignment(*found, MaskLayer::Hpgl),
              "moved by -40, " + std::to_string(img.Image2.top) + " px: 35 of 35 mask pixels on ink");
}

TEST_F(LayerAlignment, WithNothingToMeetTheLayerStays)
{
    // The pen moves but is never put down, so the drawing has a size and no ink.
    session.loadSource(dir.write("zdroj.plt", "IN;PU;PA 500,400;"));
    session.loadDrill(dir.write("vrtani.drl", drillFile(0)));
    // The copy shares its pixels with the layer's picture until the layer is drawn again, so the
    // check at the end tells an untouched layer from one redrawn with equal contents.
    const Bitmap before = img.Image4.picture();
    EXPECT_TRUE(session.drillMostlyOffInk()) << "every hole misses a drawing without ink";

    const std::optional<AlignmentResult> found = session.alignDrill();
    // Finding no ink is still a result, one that has not moved and has 0 of 5 on ink. An empty
    // optional is kept for a missing source or file.
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->moved());
    EXPECT_EQ(found->onInk, 0);
    EXPECT_EQ(found->total, 5);
    EXPECT_EQ(session.drillShift(), (PixelPoint{0, 0}));
    EXPECT_TRUE(img.Image4.picture().sharesPixelsWith(before)) << "not drawn again";
}

TEST_F(LayerAlignment, NeedsTheSourceAndTheLayersFile)
{
    // Source and drill file are both missing, but only the source is complained about: it is
    // checked first, and the command stops there.
    EXPECT_FALSE(session.alignDrill());
    EXPECT_EQ(notices.texts, std::vector<std::string>{notice::NoSource});
    session.loadSource(dir.write("zdroj.plt", padPlot()));
    EXPECT_FALSE(session.alignHpglMask());
    EXPECT_EQ(notices.texts.back(), notice::NoFile);
    // Without an active layer the command gives up silently, so the list of notices stays at two.
    EXPECT_FALSE(session.alignActiveLayer()) << "no active layer";
    EXPECT_EQ(notices.texts.size(), 2u);
}

// A KiCad plot and its drill file: the drill file's origin is the page's top-left corner, the
// plot's its bottom-left, so the holes lie a page height lower (8400 units on A4).
struct SamplePair {
    const char* name;
    const char* plot;
    const char* drill;
    // In HPGL units of 1/40 mm: 210 mm x 40 = 8400. The raster has one row to a unit, so the same
    // number is expected as the move in pixels.
    int pageHeight;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const SamplePair& c, std::ostream* out)
{
    *out << c.name;
}

class SampleAlignment : public ::testing::TestWithParam<SamplePair>, public MaskSession {};

TEST_P(SampleAlignment, FindsThePageHeight)
{
    KORVELIN_REQUIRE_SAMPLES();
    const SamplePair& c = GetParam();
    settings.FullHpgl = true;
    session.loadSource((samplesDir() / c.plot).string());
    session.loadDrill((samplesDir() / c.drill).string());
    const std::optional<AlignmentResult> found = session.alignDrill();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->dx, 0);
    EXPECT_EQ(found->dy, -c.pageHeight);
    // Real boards may have holes off the copper, so more than four fifths is enough. The
    // multiplication comes first, since 4 / 5 alone would be 0 in integers; with 11 holes the
    // limit is 44 / 5 = 8, so 9 must hit.
    EXPECT_GT(found->onInk, found->total * 4 / 5) << found->onInk << " of " << found->total;
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleAlignment,
                         ::testing::Values(SamplePair{"PicProgrammer",
                                                      "kicad6-hpgl/pic_programmer/pic_programmer-F_Cu.plt",
                                                      "kicad6-hpgl/pic_programmer/pic_programmer-mm-decimal.drl", 8400},
                                           SamplePair{"StickHub", "kicad6-hpgl/StickHub/StickHub-F_Cu.plt",
                                                      "kicad6-hpgl/StickHub/StickHub-in-suppress-leading.drl", 8400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::test
