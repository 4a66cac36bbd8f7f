// The window's bitmap mask held at one byte a pixel: for pictures of every common depth, with
// few colours or past 256, scaled or not, a session holding the picture and its layer in an
// index shows the very pixels, composes the very mask and writes the very file a session holding
// them in colour does; past 256 colours it holds them in colour.
#include "MaskTestSupport.h"

#include "masks/BmpBands.h"
#include "platform/ByteFile.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

struct PictureCase {
    const char* name;
    int width;
    int height;
    int bits;
    int colours;  // distinct colours, white among them
    const char* scale;
    bool inIndex;  // the window holds the layer in an index (a scaled layer has blends of colours)
};

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

// Colour i of a picture of `colours`: white first, then black in a picture of two (whose blends
// are greys), else reds on both sides of 250 in many shades.
Color colourNo(int i, int colours)
{
    if (i == 0)
        return White;
    if (colours == 2)
        return Black;
    return rgb(std::uint8_t(244 + i % 12), std::uint8_t(i * 37 % 256), std::uint8_t(i / 12 * 9 % 256));
}

std::string pictureFile(const TempDir& dir, const PictureCase& c)
{
    BmpBytes file{c.width, c.height, c.bits, {}, {}, false};
    if (c.bits <= 8)
        for (int i = 0; i < c.colours; ++i)
            file.palette.push_back(colourNo(i, c.colours));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // Blocks of colours, white around them, and the bottom-left pixel not white.
            const int i = (x / 3 + y / 2 * (c.width / 3 + 1)) % c.colours;
            file.values.push_back(c.bits <= 8 ? std::uint32_t(i) : colourNo(i, c.colours));
        }
    return dir.write("obrazek.bmp", file.bytes());
}

struct Outcome {
    Bitmap layer;
    bool inIndex = false;
    Bitmap composed;
    std::string output;
};

Outcome run(const PictureCase& c, bool window)
{
    MaskSession m;
    if (window) {
        m.session.holdLayersInIndex(true);
        m.session.composeWorkInBits(true);
    }
    m.settings.Edit1 = c.scale;
    m.session.loadSource(m.dir.write("board.plt", "IN;SP1;PU0,0;PD3000,2500,0,2500,3000,0,0,0;PU;"));
    m.session.loadBitmapMask(pictureFile(m.dir, c));
    m.stack.setChecked(MaskLayer::Bitmap, true);
    Outcome out;
    out.layer = m.img.Image5.inColour();
    out.inIndex = m.img.Image5.heldInIndex();
    EXPECT_TRUE(m.session.save(m.dir.file("out.plt"), &out.composed).has_value());
    out.output = readFile(m.dir.file("out.plt"));
    return out;
}

class PictureIndex : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureIndex, GivesThePixelsMaskAndFileOfThePictureInColour)
{
    const PictureCase& c = GetParam();
    const Outcome colour = run(c, false);
    const Outcome indexed = run(c, true);
    EXPECT_FALSE(colour.inIndex);
    EXPECT_EQ(indexed.inIndex, c.inIndex);
    ASSERT_FALSE(colour.layer.empty());
    EXPECT_EQ(indexed.layer, colour.layer);
    EXPECT_EQ(indexed.layer.pixel(0, indexed.layer.height() - 1), White) << "the corner is see-through";
    EXPECT_EQ(maskPixels(indexed.composed), maskPixels(colour.composed));
    EXPECT_FALSE(maskPixels(colour.composed).empty()) << "the picture masks some of the plot";
    EXPECT_EQ(indexed.output, colour.output);
}

// 1100 x 1000 pixels go in bands (more than a megapixel).
INSTANTIATE_TEST_SUITE_P(Pictures, PictureIndex,
                         ::testing::Values(PictureCase{"OneBit", 33, 21, 1, 2, "100", true},
                                           PictureCase{"FourBit", 33, 21, 4, 16, "100", true},
                                           PictureCase{"EightBitAllColoursInBands", 1100, 1000, 8, 256, "100", true},
                                           PictureCase{"OneBitHalved", 301, 203, 1, 2, "50", true},
                                           PictureCase{"EightBitHalvedBlendsPast256", 301, 203, 8, 200, "50", false},
                                           PictureCase{"TwentyFourFewColoursInBands", 1100, 1000, 24, 40, "100", true},
                                           PictureCase{"TwentyFourEnlargedBlendsPast256", 60, 50, 24, 40, "150", false},
                                           PictureCase{"TwentyFourManyColours", 60, 50, 24, 300, "100", false},
                                           PictureCase{"TwentyFourManyColoursInBands", 1100, 1000, 24, 300, "100",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An undone load gives back the picture before it, which a redraw at another scale then draws.
TEST(PictureIndexKept, AnUndoneLoadGivesTheFormerPictureBackToTheRedraw)
{
    const PictureCase first{"", 40, 30, 8, 12, "100", true};
    const PictureCase second{"", 40, 30, 1, 2, "100", true};
    Bitmap expected;
    for (const bool window : {false, true}) {
        MaskSession m;
        m.session.holdLayersInIndex(window);
        m.session.loadBitmapMask(pictureFile(m.dir, first));
        const Session::Kept kept = m.session.keep();
        m.session.loadBitmapMask(pictureFile(m.dir, second));
        m.session.restore(kept);
        m.settings.Edit1 = "50";
        m.session.MaskaBMP();
        const Bitmap layer = m.img.Image5.inColour();
        EXPECT_EQ(layer.width(), 20);
        if (!window)
            expected = layer;
        else
            EXPECT_EQ(layer, expected) << "the redraw drew the picture loaded before the undone one";
    }
}

// Read straight into an index, band by band, a picture has the pixels it has read in colour; past
// 256 colours, none.
TEST(IndexedBands, HoldTheColourPicturesPixelsOrNothingPastTheirPalette)
{
    TempDir dir;
    for (const int colours : {5, 256, 257}) {
        const std::string path = pictureFile(dir, PictureCase{"", 60, 50, 24, colours, "100", true});
        ByteFile file;
        file.assign(path);
        const BmpHeader header = readBmpHeader(file);
        const std::optional<IndexRaster> indexed = readIndexedInBands(file, header, decodeBmpBytes, 100);
        ASSERT_EQ(indexed.has_value(), colours <= 256) << colours << " colours";
        if (indexed) {
            EXPECT_EQ(indexed->toBitmap(), readBmpPicture(path)) << colours << " colours";
        }
    }
}

}  // namespace
}  // namespace korvelin::test
