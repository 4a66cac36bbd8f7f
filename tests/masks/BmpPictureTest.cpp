// Reading BMP pictures for the bitmap mask: every common depth, the checks before decoding and
// their messages, and the real pictures of the sample folder. The test program creates no Qt
// application object, so every test here also shows that the reader needs none.
#include "CaseNames.h"
#include "MaskTestSupport.h"

#include "masks/BmpPicture.h"
#include "platform/BmpFile.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <map>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// The order matters: a 1-bit sample takes the first two entries and a 4-bit one all sixteen. The
// entries differ from each other, so a wrongly decoded index shows as a wrong colour. This must
// stay above Good, whose initialiser calls sample and reads the palette's size.
const std::vector<Color> Palette{Black,
                                 White,
                                 rgb(255, 0, 0),
                                 rgb(0, 128, 0),
                                 rgb(128, 64, 0),
                                 rgb(255, 128, 64),
                                 rgb(0, 0, 255),
                                 rgb(250, 250, 250),
                                 rgb(249, 255, 255),
                                 rgb(10, 20, 30),
                                 rgb(200, 100, 50),
                                 rgb(1, 2, 3),
                                 rgb(90, 90, 90),
                                 rgb(0, 255, 0),
                                 rgb(128, 128, 128),
                                 rgb(255, 255, 0)};

// A 7 x 5 picture (odd, so rows are padded) in the given depth, and the raster it stands for.
struct Sample {
    // Encoder input and expected raster are filled in the same loop, so they cannot drift apart.
    BmpBytes file;
    Bitmap expected;
};

// Builds one picture twice, as values for the BMP encoder and as a plain raster. The values are
// pushed top row first whatever topDown says; placing the rows in the file is left to BmpBytes.
Sample sample(int bits, bool topDown = false)
{
    Sample out;
    out.file = BmpBytes{7, 5, bits, {}, {}, topDown};
    out.expected = Bitmap(7, 5);
    // An 8-bit sample also gets just the sixteen palette entries, not 256, so the reader has to
    // cope with a short colour table.
    const std::size_t colours = bits == 1 ? 2 : bits == 4 ? 16 : Palette.size();
    if (bits <= 8)
        out.file.palette.assign(Palette.begin(), Palette.begin() + std::ptrdiff_t(colours));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            Color c = 0;
            if (bits <= 8) {
                // Each row starts three entries further on, so neighbouring rows differ. At 4 bits
                // the index reaches 15 at x = 3, y = 4, which brings the whole palette into use.
                const std::uint32_t index = std::uint32_t(x + 3 * y) % std::uint32_t(colours);
                out.file.values.push_back(index);
                c = Palette[index];
            } else {
                // The largest values are 185, 200 and 255, so nothing wraps. The channels follow
                // different formulas, so swapped red and blue would be noticed.
                c = rgb(std::uint8_t(30 * x + 5), std::uint8_t(50 * y), std::uint8_t(255 - 20 * (x + y)));
                out.file.values.push_back(c);
            }
            out.expected.setPixel(x, y, c);
        }
    return out;
}

// The picture held in `bytes`, read from memory as from a file of those bytes.
Bitmap pictureOf(const std::string& bytes)
{
    // The name is a label for the bytes; no file is created on disk.
    ByteFile file;
    file.assignBytes("obrazek.bmp", bytes);
    return readBmpPicture(file);
}

// The message readBmpPicture gives for `read`, or "no error".
template <class Read>
std::string refusalOf(Read read)
{
    // Anything thrown that is not an Error passes through and fails the test, so a wrong exception
    // type is not mistaken for a refusal.
    try {
        read();
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

struct DepthCase {
    int bits;
    bool topDown;
};

void PrintTo(const DepthCase& c, std::ostream* out)
{
    *out << c.bits << (c.topDown ? " bits top down" : " bits");
}

class BmpDepth : public ::testing::TestWithParam<DepthCase> {};

// The 7-pixel width makes row padding matter: at 24 bits a row has 21 bytes of pixels and 3 of
// padding, and a reader that ignored them would slant the picture.
TEST_P(BmpDepth, DecodesEveryPixel)
{
    const Sample s = sample(GetParam().bits, GetParam().topDown);
    EXPECT_EQ(pictureOf(s.file.bytes()), s.expected);
}

INSTANTIATE_TEST_SUITE_P(Depths, BmpDepth,
                         ::testing::Values(DepthCase{1, false}, DepthCase{4, false}, DepthCase{8, false},
                                           DepthCase{24, false}, DepthCase{32, false}, DepthCase{24, true},
                                           DepthCase{8, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.bits) + "Bits" + (info.param.topDown ? "TopDown" : "");
                         });

// x * y reaches 512 and wraps in its byte. That is harmless, because the raster that is saved is
// also the one compared.
TEST(BmpPicture, ReadsWhatTheProgramWrites)
{
    TempDir dir;
    Bitmap raster(33, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 33; ++x)
            raster.setPixel(x, y, rgb(std::uint8_t(7 * x), std::uint8_t(11 * y), std::uint8_t(x * y)));
    saveBmp(raster, dir.file("zpet.bmp"));
    EXPECT_EQ(readBmpPicture(dir.file("zpet.bmp")), raster);
}

// A length of zero is the one short length that is accepted; a single byte is already refused
// below.
TEST(BmpPicture, AnEmptyFileIsAnEmptyPicture)
{
    const Bitmap read = pictureOf("");
    EXPECT_EQ(read.width(), 0);
    EXPECT_EQ(read.height(), 0);
}

// A 24-bit file whose header is changed at `at` to the 32-bit value `value`.
std::string patched(std::string bytes, std::size_t at, std::uint32_t value)
{
    // BMP fields are stored lowest byte first. Four bytes are always written, so patching the
    // 16-bit depth at 28 also sets bytes 30 and 31, the low half of the compression field, to
    // zero, which is their value in an uncompressed file. The caller must keep at + 3 inside the
    // string.
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

struct Refusal {
    const char* name;
    std::string bytes;
    std::string message;
};

// The oversized cases change the header alone and keep the few pixel bytes of Good. They expect
// the size message and not the read error, so the sides must be checked before the pixels are
// read. A height of -100000 means rows stored top down and is reported without its sign.
class BmpRefusal : public ::testing::TestWithParam<Refusal> {};

// The same message whether the bytes are read from a file or from memory.
TEST_P(BmpRefusal, GivesItsMessage)
{
    TempDir dir;
    const std::string path = dir.write("vadny.bmp", GetParam().bytes);
    EXPECT_EQ(refusalOf([&] { readBmpPicture(path); }), GetParam().message) << "from the file";
    EXPECT_EQ(refusalOf([&] { pictureOf(GetParam().bytes); }), GetParam().message) << "from memory";
}

// The valid file the broken ones are cut or patched from: 174 bytes, made of 54 of headers and 120
// of pixels. Cutting it to 13 bytes leaves it one short of the file header, and to 30 ends it
// inside the info header.
const std::string Good = sample(24).file.bytes();

// Width at 18, height at 22, depth at 28 (16 bits), header size at 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpRefusal,
    ::testing::Values(Refusal{"OneByte", "B", "Stream read error"},
                      Refusal{"ThirteenBytes", Good.substr(0, 13), "Stream read error"},
                      Refusal{"NotStartingWithBM", "PK" + Good.substr(2), "Bitmap image is not valid"},
                      Refusal{"LowerCaseBm", "bm" + Good.substr(2), "Bitmap image is not valid"},
                      Refusal{"EndsInTheInfoHeader", Good.substr(0, 30), "Stream read error"},
                      Refusal{"EndsInThePixels", Good.substr(0, Good.size() - 5), "Stream read error"},
                      Refusal{"UnknownHeaderSize", patched(Good, 14, 20), "Bitmap image is not valid"},
                      Refusal{"UnknownDepth", patched(Good, 28, 7), "Bitmap image is not valid"},
                      Refusal{"HugeSides", patched(patched(Good, 18, 100000), 22, 100000),
                              "Raster too large: 100000 \u00d7 100000 pixels"},
                      Refusal{"HugeTopDown", patched(patched(Good, 18, 100000), 22, std::uint32_t(-100000)),
                              "Raster too large: 100000 \u00d7 100000 pixels"},
                      Refusal{"TooManyBytes", patched(patched(Good, 18, 30000), 22, 30000),
                              "Raster too large: 30000 \u00d7 30000 pixels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpPicture, HeaderTellsWhereThePixelsEnd)
{
    ByteFile file;
    file.assignBytes("obrazek.bmp", Good);
    const BmpHeader header = readBmpHeader(file);
    EXPECT_EQ(header.width, 7);
    EXPECT_EQ(header.height, 5);
    EXPECT_EQ(header.bitsPerPixel, 24);
    // The file header takes 14 bytes and the info header 40; a 24-bit sample has no palette
    // between them and the pixels.
    EXPECT_EQ(header.pixelOffset, 54u);
    EXPECT_EQ(header.uncompressedEnd(), 54 + 24 * 5) << "rows of 21 bytes padded to 24";
    EXPECT_EQ(header.uncompressedEnd(), std::int64_t(Good.size()));
}

// Equal sizes must not pass through any smoothing, since a mask at 100 % relies on exact colours.
// A width of zero gives an empty raster that still remembers its height, and a side of 40000 is
// refused.
TEST(BmpPicture, ScalingToTheSameSizeKeepsEveryPixel)
{
    const Bitmap source = sample(24).expected;
    EXPECT_EQ(scalePicture(source, 7, 5), source);
    EXPECT_TRUE(scalePicture(source, 0, 5).empty());
    EXPECT_EQ(scalePicture(source, 0, 5).height(), 5);
    EXPECT_THROW(scalePicture(source, 40000, 5), RasterTooLarge);
}

// The real pictures: their size, and how many of their pixels mask (red below 250).
struct RealPicture {
    const char* file;
    int width;
    int height;
    // The share is compared within half a percentage point, so these figures may be rounded.
    double maskPercent;  // as the sample folder's notes give it
};

void PrintTo(const RealPicture& c, std::ostream* out)
{
    *out << c.file;
}

class RealBmp : public ::testing::TestWithParam<RealPicture> {};

TEST_P(RealBmp, DecodesWithTheMaskShareItsNotesGive)
{
    KORVELIN_REQUIRE_SAMPLES();
    const Bitmap read = readBmpPicture((samplesDir() / GetParam().file).string());
    // The size is asserted first, so that the share below is not worked out for a wrong or empty
    // picture.
    ASSERT_EQ(read.width(), GetParam().width);
    ASSERT_EQ(read.height(), GetParam().height);
    const double percent = 100.0 * double(maskPixels(read).size()) / (double(read.width()) * read.height());
    EXPECT_NEAR(percent, GetParam().maskPercent, 0.5);
}

// The index serves as the name because the paths contain slashes, dots and hyphens, which
// GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(Samples, RealBmp,
                         ::testing::Values(RealPicture{"lm3914-battery-tester/PCB.bmp", 3275, 2105, 3.5},
                                           RealPicture{"noise-level-monitor/pcb.bmp", 1692, 1594, 4.5},
                                           RealPicture{"drumpads-ii/PCB.bmp", 956, 860, 12.0}),
                         [](const auto& info) { return std::to_string(info.index); });

// The four counts add up to 822098 of the 956 x 860 = 822160 pixels. Black and the brown (128, 64,
// 0) are the two with red below 250, together about 11.9 %, in line with the 12.0 listed above.
TEST(RealBmp, ColourPictureKeepsItsColours)
{
    KORVELIN_REQUIRE_SAMPLES();
    const Bitmap read = readBmpPicture((samplesDir() / "drumpads-ii" / "PCB.bmp").string());
    std::map<Color, long> counts;
    for (int y = 0; y < read.height(); ++y)
        for (int x = 0; x < read.width(); ++x)
            ++counts[read.pixel(x, y)];
    EXPECT_EQ(counts[White], 451466);
    EXPECT_EQ(counts[rgb(255, 128, 64)], 272390);
    EXPECT_EQ(counts[Black], 74296);
    EXPECT_EQ(counts[rgb(128, 64, 0)], 23946);
}

// Runs the whole path from file to layer. The expected raster is the decoded picture with its
// bottom-left pixel whitened, as the render does.
TEST(RealBmp, TheLayerOfAOneBitPictureMasksItsBlackPixels)
{
    KORVELIN_REQUIRE_SAMPLES();
    MaskSession m;
    const std::string path = (samplesDir() / "noise-level-monitor" / "pcb.bmp").string();
    m.session.loadBitmapMask(path);
    const Bitmap& layer = m.img.Image5.picture();
    ASSERT_EQ(layer.width(), 1692);
    Bitmap expected = readBmpPicture(path);
    expected.setPixel(0, expected.height() - 1, White);
    EXPECT_EQ(layer, expected);
    // MaskaBMP draws again from the picture already held, without another load: 1692 / 2 = 846 and
    // 1594 / 2 = 797.
    m.settings.Edit1 = "50";
    m.session.MaskaBMP();
    EXPECT_EQ(m.img.Image5.picture().width(), 846);
    EXPECT_EQ(m.img.Image5.picture().height(), 797);
}

}  // namespace
}  // namespace korvelin::test
