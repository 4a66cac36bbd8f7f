// The output file: pieces written in any sizes, the small ones through the buffer and a whole
// text at once, reach the file whole and in order; a failed write raises the error.
#include "platform/TextFile.h"
#include "CaseNames.h"
#include "TestSupport.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// `size` bytes that differ from position to position, starting at `seed`.
std::string varied(std::size_t size, std::size_t seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char(((seed + i) * 7 + (seed + i) / 251) & 0xFF);
    return bytes;
}

struct Pieces {
    const char* name;
    std::vector<std::size_t> sizes;  // written one after another with writeBytes
};

class TextFileTest : public ::testing::TestWithParam<Pieces> {};

const Pieces PieceCases[] = {
    {"SmallOnes", {10, 200, 3}},
    {"OneWholeText", {1 << 20}},
    {"AWholeTextAfterBufferedBytes", {100, 1 << 20, 7}},
    {"JustTheBufferSize", {1 << 16, 1, 1 << 16}},
    {"SmallOnesFillingTheBuffer", std::vector<std::size_t>(300, 1000)},
};

INSTANTIATE_TEST_SUITE_P(Writes, TextFileTest, ::testing::ValuesIn(PieceCases), CaseName());

TEST_P(TextFileTest, TheFileHoldsEveryPieceInOrder)
{
    TempDir dir;
    const std::string path = dir.file("out.plt");
    std::string expected;
    {
        TextFile file;
        file.create(path);
        for (const std::size_t size : GetParam().sizes) {
            const std::string piece = varied(size, expected.size());
            file.writeBytes(piece);
            expected += piece;
        }
        file.close();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

TEST(TextFile, AWholeTextThatDoesNotFitRaisesDiskFull)
{
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        GTEST_SKIP() << "/dev/full is not there to fill";
    TextFile file;
    file.adopt(fd);
    file.writeBytes("PA 0,0;");  // buffered
    try {
        file.writeBytes(varied(1 << 20, 0));
        FAIL() << "the write went through";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::DiskFull);
    }
    file.abandon();
}

}  // namespace
}  // namespace korvelin::test
