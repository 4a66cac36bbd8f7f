// Sizes decided by the program's own limits: a large picture within the raster limit is read, one
// past it is refused with our message, and a raster that cannot be allocated is named with its
// size in a clean failure.
#include "TestSupport.h"
#include "hardening/BoundedRun.h"
#include "hardening/HostileFiles.h"

#include "app/BatchCommand.h"
#include "masks/BmpBands.h"
#include "platform/ByteFile.h"

#include <sys/resource.h>

namespace korvelin::test {
namespace {

const std::string Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PU;";

WorkResult batch(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runBatchCommand(arguments, out, err);
    return {code, out.str(), err.str()};
}

// A white 1-bit picture of the given size, written row by row.
void writeOneBitPicture(const std::string& path, int width, int height)
{
    const std::uint32_t rowBytes = std::uint32_t(width + 31) / 32 * 4;
    const std::uint32_t pixels = rowBytes * std::uint32_t(height);
    std::ofstream out(path, std::ios::binary);
    out << bmpHeaders(62 + pixels, width, height, 1, 0, 2, pixels);
    const std::string row(rowBytes, '\xff');
    for (int y = 0; y < height; ++y)
        out << row;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

TEST(Limits, LargePictureWithinTheRasterLimitIsRead)
{
    if (Sanitized)
        GTEST_SKIP() << "a picture of 800 MiB is too much under a sanitizer";
    TempDir dir;
    const std::string plot = dir.write("p.plt", Plot);
    writeOneBitPicture(dir.file("big.bmp"), 16385, 16384);  // 33 MB on disk, 768 MiB as a raster
    const Outcome run = runBounded(
        [&] {
            return batch({plot, "--bitmap-mask", dir.file("big.bmp"), "-o", dir.file("out.plt")});
        },
        std::chrono::seconds(120));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

// Pictures past the decoder's pixel limit are read in bands; bands of a few rows of small pictures
// must give the very pixels the decoder gives for the whole picture.
struct BandCase {
    const char* name;
    std::string bytes;
    long long bandPixels;
};

void PrintTo(const BandCase& row, std::ostream* os)
{
    *os << row.name;
}

class BandedPicture : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandedPicture, GivesTheDecodersPixels)
{
    TempDir dir;
    const std::string path = dir.write("m.bmp", GetParam().bytes);
    ByteFile file;
    file.assign(path);
    file.reset();
    const Bitmap banded = readInBands(file, readBmpHeader(path), decodeBmpBytes, GetParam().bandPixels);
    const Bitmap whole = decodeBmpBytes(GetParam().bytes);
    ByteFile memory;
    memory.assignBytes("m.bmp", GetParam().bytes);
    const BmpHeader header = readBmpHeader(memory);
    memory.reset();
    EXPECT_TRUE(readInBands(memory, header, decodeBmpBytes, GetParam().bandPixels) == whole) << "from memory";
    EXPECT_EQ(banded.width(), PatternSide);
    EXPECT_EQ(banded.height(), PatternSide);
    EXPECT_TRUE(banded == whole);
    EXPECT_NE(whole.pixel(0, 0), whole.pixel(2, 0)) << "the pattern must show";
}

INSTANTIATE_TEST_SUITE_P(Depths, BandedPicture,
                         ::testing::Values(BandCase{"OneBitThreeRows", patternBmp(1), 3 * PatternSide},
                                           BandCase{"FourBitsOneRow", patternBmp(4), 1},
                                           BandCase{"EightBitsFiveRows", patternBmp(8), 5 * PatternSide},
                                           BandCase{"SixteenBitsMasks", patternBmp565(), 7 * PatternSide},
                                           BandCase{"TwentyFourBitsTopDown",
                                                    patchedLe32(patternBmp(24), 22, std::uint32_t(-PatternSide)),
                                                    4 * PatternSide},
                                           BandCase{"ThirtyTwoBitsTwoRows", patternBmp(32), 2 * PatternSide}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture whose pixel rows start far after its palette: each band carries the headers and
// palette alone, not the gap, and the pixels are the decoder's.
TEST(Limits, BandsSkipTheGapBeforeThePixels)
{
    constexpr std::uint32_t Gap = 64u << 20;
    const std::string plain = patternBmp(8);
    const std::uint32_t offset = std::uint8_t(plain[10]) | std::uint32_t(std::uint8_t(plain[11])) << 8;
    std::string gapped = plain.substr(0, offset) + std::string(Gap, '\x55') + plain.substr(offset);
    gapped = patchedLe32(patchedLe32(gapped, 10, offset + Gap), 2, std::uint32_t(gapped.size()));
    ByteFile file;
    file.assignBytes("gap.bmp", gapped);
    const BmpHeader header = readBmpHeader(file);
    file.reset();
    std::size_t largest = 0;
    const Bitmap banded = readInBands(
        file, header,
        [&](const std::string& band) {
            largest = std::max(largest, band.size());
            return decodeBmpBytes(band);
        },
        3 * PatternSide);
    EXPECT_TRUE(banded == decodeBmpBytes(plain));
    // At most the headers, a whole palette of 256 colours and three rows of 16 pixels.
    EXPECT_LE(largest, std::size_t(54 + 256 * 4 + 3 * PatternSide)) << "a band holds no part of the gap";
}

// A run-length encoded picture (compression 1 at 8 bits, 2 at 4) of four colours.
std::string rlePicture(int bits, int width, int height, const std::string& codes)
{
    std::string bytes = bmpHeaders(std::uint32_t(54 + 16 + codes.size()), width, height, bits, bits == 8 ? 1 : 2, 4,
                                   std::uint32_t(codes.size()));
    const std::uint32_t colours[] = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
    for (std::size_t i = 0; i < 4; ++i)
        bytes = patchedLe32(bytes, 54 + 4 * i, colours[i]);
    return bytes + codes;
}

// The raster's colour of a palette entry written as 0xRRGGBB.
Color paletteColor(std::uint32_t entry)
{
    return (entry & 0xFF) << 16 | (entry & 0xFF00) | (entry >> 16 & 0xFF);
}

std::string codes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(char(v));
    return out;
}

struct RleCase {
    const char* name;
    int bits;
    std::string codes;
    int unreached;  // pixels that the codes leave out
};

void PrintTo(const RleCase& row, std::ostream* os)
{
    *os << row.name;
}

class OwnRleDecoder : public ::testing::TestWithParam<RleCase> {};

// Our decoder gives the image library's pixels, code by code, on pictures it can decode itself.
TEST_P(OwnRleDecoder, GivesTheLibrarysPixels)
{
    const std::string bytes = rlePicture(GetParam().bits, 12, 4, GetParam().codes);
    ByteFile file;
    file.assignBytes("rle.bmp", bytes);
    const BmpHeader header = readBmpHeader(file);
    const Bitmap ours = decodeRunLengths(file, header);
    const Bitmap library = decodeBmpBytes(bytes);
    ASSERT_EQ(ours.width(), 12);
    ASSERT_EQ(ours.height(), 4);
    // Pixels no code reaches are black with us (no colour of the palette is) and undefined with
    // the library, whose raster starts uninitialised.
    int unreached = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x) {
            if (ours.pixel(x, y) == Black)
                ++unreached;
            else
                ASSERT_EQ(ours.pixel(x, y), library.pixel(x, y)) << x << "," << y;
        }
    EXPECT_EQ(unreached, GetParam().unreached);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, OwnRleDecoder,
    ::testing::Values(
        RleCase{"Rle8RunsRowByRow", 8, codes({12, 1, 0, 0, 5, 2, 7, 3, 0, 0, 12, 0, 0, 0, 6, 1, 6, 2, 0, 1}), 0},
        RleCase{"Rle8LiteralsOddAndEven", 8,
                codes({0, 3, 1, 2, 3, 0, 9, 2, 0, 0, 0, 4, 3, 2, 1, 0, 8, 1, 0, 0, 12, 3, 0, 0, 12, 2, 0, 1}), 0},
        RleCase{"Rle8DeltaEarlyLineEndAndEnd", 8, codes({2, 1, 0, 2, 3, 1, 2, 2, 0, 0, 4, 3, 0, 1}), 40},
        RleCase{"Rle4RunsOfTwoColours", 4,
                codes({12, 0x12, 0, 0, 7, 0x30, 5, 0x21, 0, 0, 12, 0x33, 0, 0, 3, 0x01, 0, 1}), 9},
        RleCase{"Rle4LiteralsAndDelta", 4,
                codes({0, 5, 0x12, 0x30, 0x10, 0, 0, 2, 4, 1, 0, 3, 0x32, 0x10, 0, 0, 0, 6, 0x01, 0x23, 0x12, 0, 1}),
                34}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Limits, RunLengthPicturePastTheLibrarysLimitIsRead)
{
    if (Sanitized)
        GTEST_SKIP() << "a picture of 768 MiB is too much under a sanitizer";
    // 16385 x 16384 pixels in RLE8, 132 bytes a row: colour 1 in the left 16320 columns of the
    // bottom half, colour 2 there in the top half, colour 3 in the last 65 columns.
    constexpr int Width = 16385;
    constexpr int Height = 16384;
    std::string rows;
    for (int y = 0; y < Height; ++y) {
        const char left = y < Height / 2 ? 1 : 2;
        for (int k = 0; k < 64; ++k)
            rows += std::string{char(255), left};
        rows += std::string{char(65), char(3), 0, 0};
    }
    rows += std::string{0, 1};
    TempDir dir;
    const std::string path = dir.write("big-rle.bmp", rlePicture(8, Width, Height, rows));
    const Bitmap picture = readBmpPicture(path);
    ASSERT_EQ(picture.width(), Width);
    ASSERT_EQ(picture.height(), Height);
    // Row 0 is the top row.
    EXPECT_EQ(picture.pixel(0, 0), paletteColor(0x708090));
    EXPECT_EQ(picture.pixel(16319, Height / 2 - 1), paletteColor(0x708090));
    EXPECT_EQ(picture.pixel(0, Height - 1), paletteColor(0x405060));
    EXPECT_EQ(picture.pixel(16319, Height / 2), paletteColor(0x405060));
    EXPECT_EQ(picture.pixel(16320, 0), paletteColor(0xA0B0C0));
    EXPECT_EQ(picture.pixel(Width - 1, Height - 1), paletteColor(0xA0B0C0));
}

TEST(Limits, PicturePastTheByteLimitGetsOurMessage)
{
    TempDir dir;
    const std::string plot = dir.write("p.plt", Plot);
    writeOneBitPicture(dir.file("big.bmp"), 20000, 20000);  // each side within, the bytes past
    const WorkResult run = batch({plot, "--bitmap-mask", dir.file("big.bmp"), "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "korvelin: " + dir.file("big.bmp") + ": Raster too large: 20000 \u00d7 20000 pixels\n");
    EXPECT_FALSE(fs::exists(dir.file("out.plt")));
}

TEST(Limits, AnAllocationThatFailsNamesTheRasterAndItsSize)
{
    if (Sanitized)
        GTEST_SKIP() << "an address-space limit does not work under a sanitizer";
    TempDir dir;
    // 17100 x 17100 pixels: within the raster limit, beyond the address space left to the child.
    const std::string plot = dir.write("p.plt", "IN;SP1;PU;PA 0,0;PD;PA 17000,17000;PU;");
    dir.write("Newp.plt", "the earlier output");
    auto cappedBatch = [&](const std::vector<std::string>& arguments) {
        return runBounded(
            [&] {
                const rlimit cap{rlim_t(512) << 20, rlim_t(512) << 20};
                ::setrlimit(RLIMIT_AS, &cap);
                return batch(arguments);
            },
            std::chrono::seconds(60));
    };
    // A dump of the source needs the drawing's pixels.
    const Outcome run = cappedBatch({plot, "--dump", dir.file("dumps")});
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.signal, 0);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "korvelin: " + plot + ": Out of memory for the drawing: 17100 \u00d7 17100 pixels, 836.6 MiB\n");
    EXPECT_EQ(readFile(dir.file("Newp.plt")), "the earlier output");

    // Without a dump nothing shows the drawing, so it is not drawn and the job fits.
    const Outcome undrawn = cappedBatch({plot});
    ASSERT_FALSE(undrawn.timedOut);
    EXPECT_EQ(undrawn.code, 0) << undrawn.err;
    EXPECT_EQ(readFile(dir.file("Newp.plt")), "IN;\r\nSP1;\r\nPA 0,0;PD;\r\nPA 17000,17000;\r\nPU;\r\n");
}

TEST(Limits, APictureMemoryCannotHoldIsNamedAsSuchNotAsInvalid)
{
    if (Sanitized)
        GTEST_SKIP() << "an address-space limit does not work under a sanitizer";
    TempDir dir;
    const std::string plot = dir.write("p.plt", Plot);
    // 16000 x 16000 pixels at 8 bits, sparse on disk: the decoder's raster alone takes 244 MiB,
    // beyond the address space left to the child.
    const std::string picture = dir.file("big.bmp");
    {
        std::ofstream out(picture, std::ios::binary);
        out << bmpHeaders(54 + 1024 + 16000u * 16000u, 16000, 16000, 8, 0, 256, 16000u * 16000u);
    }
    fs::resize_file(picture, 54 + 1024 + 16000ull * 16000ull);
    dir.write("out.plt", "the earlier output");
    const Outcome run = runBounded(
        [&] {
            const rlimit cap{rlim_t(320) << 20, rlim_t(320) << 20};
            ::setrlimit(RLIMIT_AS, &cap);
            return batch({plot, "--bitmap-mask", picture, "-o", dir.file("out.plt")});
        },
        std::chrono::seconds(60));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "korvelin: " + picture + ": Out of memory for the picture: 16000 \u00d7 16000 pixels, 732.4 MiB\n");
    EXPECT_EQ(readFile(dir.file("out.plt")), "the earlier output");
}

// Memory that runs out outside a raster is told by what was being built when it did.
TEST(Limits, AFailureNamesTheInnermostPurposeItLeft)
{
    const RasterPurpose job("the drawing");
    try {
        const RasterPurpose layer("the drill layer");
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
        EXPECT_STREQ(RasterPurpose::failed(), "the drill layer");
    }
    const RasterPurpose next("the HPGL mask layer");
    EXPECT_STREQ(RasterPurpose::failed(), "the HPGL mask layer") << "nothing failed since";
}

}  // namespace
}  // namespace korvelin::test
