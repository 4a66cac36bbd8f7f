// Every input the fuzzers once broke the program with, replayed through the very path the fuzzer
// ran. Under the sanitizer build a fault reported again fails the run; here, any exception other
// than the program's own refusal escapes and fails the test.
#include "CaseNames.h"
#include "FuzzPaths.h"
#include "TestSupport.h"
#include "masks/BmpPicture.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace korvelin::test {
namespace {

using RunPath = void (*)(const std::uint8_t*, std::size_t);

struct FuzzTarget {
    const char* name;  // the folder under fuzz/regressions
    RunPath run;
};

std::ostream& operator<<(std::ostream& out, const FuzzTarget& t)
{
    return out << t.name;
}

std::vector<fs::path> reproducers(const std::string& target)
{
    std::vector<fs::path> files;
    const fs::path dir = fs::path(KORVELIN_FUZZ_DIR) / "regressions" / target;
    if (fs::is_directory(dir))
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzRegression : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzRegression, EveryReproducerRunsThroughItsPath)
{
    const FuzzTarget target = GetParam();
    const std::vector<fs::path> files = reproducers(target.name);
    if (files.empty())
        GTEST_SKIP() << "no reproducers saved for " << target.name;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = readFile(file.string());
        ASSERT_EQ(bytes.size(), fs::file_size(file)) << "reproducer not read whole";
        EXPECT_NO_THROW(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression,
                         ::testing::Values(FuzzTarget{"hpgl", &fuzz::runHpgl},
                                           FuzzTarget{"excellon", &fuzz::runExcellon},
                                           FuzzTarget{"gerber", &fuzz::runGerber}, FuzzTarget{"bmp", &fuzz::runBmp}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reproducers that once ran long rather than crashed: replaying them proves nothing by itself,
// so the answer the program now gives is checked as well.
struct RefusedPicture {
    const char* file;     // under fuzz/regressions/bmp
    const char* message;  // what the user is told
};

void PrintTo(const RefusedPicture& c, std::ostream* out)
{
    *out << c.file;
}

class FuzzRefusedPicture : public ::testing::TestWithParam<RefusedPicture> {};

TEST_P(FuzzRefusedPicture, IsRefusedBeforeDecoding)
{
    const fs::path file = fs::path(KORVELIN_FUZZ_DIR) / "regressions" / "bmp" / GetParam().file;
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    try {
        readBmpPicture(file.string());
        FAIL() << "picture accepted";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// An 18176 x 9985 picture of 56 bytes whose pixel offset points into its own info header: the
// size check was skipped and the decoder spent seconds on a picture that is not there.
INSTANTIATE_TEST_SUITE_P(Reproducers, FuzzRefusedPicture,
                         ::testing::Values(RefusedPicture{"pixel-offset-inside-headers-huge-picture.bmp",
                                                          "Bitmap image is not valid"}),
                         ::korvelin::test::PrintedCaseName());

}  // namespace
}  // namespace korvelin::test
