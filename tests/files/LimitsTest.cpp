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

}  // namespace
}  // namespace korvelin::test
