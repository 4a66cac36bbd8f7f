// What the batch command says when the files refuse the work: paths named in full however they
// were given, every failure in the "PATH: text" form, a folder given as a file and a read-only
// file system said as such, and "--tool" mistakes found before the files they would cost.
#include "BatchRun.h"
#include "CaseNames.h"
#include "TestSupport.h"

#include <sys/mount.h>
#include <unistd.h>

#include <functional>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;

const std::string Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
const std::string Drill = "M48\nINCH\nT1C0.032\n%\nT1\nX00000Y00000\nX00100Y00100\nM30\n";

// Runs in `folder`, as a user giving relative names would, and returns to where it was.
class InFolder {
public:
    explicit InFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path before_;
};

struct MessageCase {
    const char* name;
    std::function<void(const TempDir&)> prepare;
    std::vector<std::string> arguments;  // relative names are relative to the test's folder
    int code;
    std::string err;  // all that is printed on stderr, "{dir}" for the folder
};

class FailureMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FailureMessage, NamesTheFileInFull)
{
    TempDir dir;
    dir.write("p.plt", Plot);
    dir.write("d.drl", Drill);
    GetParam().prepare(dir);
    std::vector<std::string> arguments;
    for (const std::string& a : GetParam().arguments)
        arguments.push_back(inFolder(a, dir.path()));
    InFolder here(dir.path());
    const BatchRun run = runBatch(arguments);
    EXPECT_EQ(run.code, GetParam().code);
    EXPECT_EQ(run.err, inFolder(GetParam().err, dir.path()));
    EXPECT_FALSE(fs::exists(dir.path() / "out.plt"));
}

void nothing(const TempDir&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureMessage,
    ::testing::Values(
        MessageCase{"RelativeOutputOverTheSource",
                    [](const TempDir& d) { fs::create_hard_link(d.path() / "p.plt", d.path() / "hard.plt"); },
                    {"p.plt", "-o", "hard.plt"},
                    1,
                    "korvelin: {dir}/hard.plt: This would replace the source {dir}/p.plt; choose another output\n"},
        MessageCase{"DumpFolderCannotBeMade",
                    [](const TempDir& d) { d.write("file", "in the way"); },
                    {"p.plt", "-o", "out.plt", "--dump", "file/d"},
                    1,
                    "korvelin: {dir}/file/d: Cannot create the folder: Not a directory\n"},
        MessageCase{"FolderAsSource",
                    [](const TempDir& d) { fs::create_directory(d.path() / "sub"); },
                    {"sub", "-o", "out.plt"},
                    1,
                    "korvelin: {dir}/sub: File does not exist.\nkorvelin: {dir}/sub: it is a folder, not a file\n"},
        MessageCase{"ToolWithoutDrillBeforeTheSourceIsRead",
                    nothing,
                    {"absent.plt", "--tool", "1=40", "-o", "out.plt"},
                    2,
                    "korvelin subtract: --tool needs --drill\n"},
        MessageCase{"ToolNumberNoFileDefinesBeforeAnyFileIsRead",
                    nothing,
                    {"absent.plt", "--drill", "absent.drl", "--tool", "300=40", "-o", "out.plt"},
                    2,
                    "korvelin subtract: --tool 300=40: the drill file defines no tool of that number\n"},
        MessageCase{"UndefinedToolBeforeTheMasksAreRead",
                    nothing,
                    {"p.plt", "--drill", "d.drl", "--tool", "9=40", "--bitmap-mask", "absent.bmp", "-o", "out.plt"},
                    2,
                    "korvelin subtract: --tool 9=40: the drill file defines no tool of that number\n"}),
    CaseName());

TEST(ReadOnlyFileSystem, IsSaidToBeReadOnly)
{
    TempDir dir;
    const fs::path folder = dir.path() / "ro";
    fs::create_directory(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const std::string output = (folder / "out.plt").string();
    const BatchRun run = runBatch({dir.write("p.plt", Plot), "-o", output});
    ::umount2(folder.c_str(), MNT_DETACH);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "korvelin: " + output + ": File access denied\nkorvelin: " + output + ": the file system is read-only\n");
}

}  // namespace
}  // namespace korvelin::test
