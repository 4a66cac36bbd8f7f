// Shared helpers of the tests: temporary folders, files from strings, and where the sample
// files live.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace korvelin::test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "korvelin-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempDir()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(path_ / name, std::ios::binary);
        out << bytes;
        return file(name);
    }

private:
    fs::path path_;
};

// The text with every "{dir}" replaced by the folder: case tables name files in a test's
// temporary folder that way.
inline std::string inFolder(std::string text, const fs::path& folder)
{
    for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at + 1))
        text.replace(at, 5, folder.string());
    return text;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The folder of real plots and drill files; tests that need it skip when it is absent.
inline fs::path samplesDir()
{
    return fs::path(KORVELIN_SAMPLES_DIR);
}

inline fs::path demoDir()
{
    return fs::path(KORVELIN_DEMO_DIR);
}

#define KORVELIN_REQUIRE_SAMPLES()                                                                                     \
    do {                                                                                                               \
        if (!std::filesystem::is_directory(::korvelin::test::samplesDir()))                                            \
            GTEST_SKIP() << "sample folder " << ::korvelin::test::samplesDir() << " is absent";                        \
    } while (0)

// A test over the sample files: `bytes` holds the file the parameter's `path` names, relative to
// the sample folder; the test is skipped when that folder is absent.
template <class Sample>
class SampleFileTest : public ::testing::TestWithParam<Sample> {
protected:
    std::string bytes;

    void SetUp() override
    {
        KORVELIN_REQUIRE_SAMPLES();
        const std::filesystem::path path = samplesDir() / this->GetParam().path;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
        bytes = readFile(path.string());
    }
};

// A sample's test name: its file's stem, with "_" for anything but letters and digits.
template <class Info>
std::string sampleTestName(const Info& info)
{
    std::string name = std::filesystem::path(info.param.path).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

}  // namespace korvelin::test
