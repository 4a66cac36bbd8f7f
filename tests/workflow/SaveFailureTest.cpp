// A failed save loses nothing: the earlier output stays as it was and no temporary file is left.
#include "TestSupport.h"
#include "platform/Errors.h"
#include "workflow/Session.h"

#include <sys/mount.h>

#include <cstdlib>
#include <set>

namespace korvelin::test {
namespace {

// Saves once to get an earlier output, makes the next save fail, and then checks the error text,
// the earlier output's bytes and the exact list of files in the folder. The failures come from an
// immutable file, a read-only mount and a full tmpfs; where the system does not allow these, the
// test is skipped. The last two tests cover a successful save, which must leave the work raster
// white, and a save without a source, which gives a notice instead of an error.
class SilentNotices : public Notices {
public:
    void notice(const std::string& text) override { seen.push_back(text); }
    std::vector<std::string> seen;
};

// A set makes the comparison independent of directory order, and one leftover temporary file is
// enough to make it unequal.
std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A plot whose output is about `lines` lines long.
std::string longPlot(int lines)
{
    std::string plot = "IN;\nSP1;\nPU;\nPA 0,0;\nPD;\n";
    // The pen zigzags between x 50 and x 0 while y rises every second line: 50,0 then 0,0 then
    // 50,1 then 0,1. No two neighbouring points coincide.
    for (int i = 0; i < lines; ++i)
        plot += "PA " + std::to_string(i % 2 ? 0 : 50) + "," + std::to_string(i / 2) + ";\n";
    return plot + "PU;\n";
}

// A folder of its own file system, unmounted at the end.
class MountedFolder {
public:
    MountedFolder(const fs::path& where, const char* options) : where_(where)
    {
        fs::create_directories(where_);
        mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, options) == 0;
    }
    ~MountedFolder()
    {
        // MNT_DETACH takes the mount out of the tree even while something still uses it. As a
        // local of the test body, the folder is unmounted before the fixture's dir is destroyed.
        if (mounted_)
            ::umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    void remountReadOnly()
    {
        mounted_ = mounted_ && ::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

class SaveFailure : public ::testing::Test {
protected:
    TempDir dir;
    SilentNotices notices;
    // Must be declared after notices, which it keeps using for as long as it lives.
    Session session{notices};

    // Loads `plot` from `folder` as the source and saves once, so that an earlier output exists.
    std::string loadAndSaveOnce(const fs::path& folder, const std::string& plot)
    {
        const std::string source = (folder / "deska.plt").string();
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the load reads it.
        std::ofstream(source, std::ios::binary) << plot;
        session.fileChosen(source);
        session.loadSource(source);
        const auto first = session.save();
        EXPECT_TRUE(first.has_value());
        return readFile((folder / "Newdeska.plt").string());
    }

    // A save that succeeds or gives another text is only recorded as a failure; control returns,
    // so the caller still reaches its cleanup and file checks.
    void expectSaveFailsWith(const std::string& message)
    {
        try {
            session.save();
            ADD_FAILURE() << "the save did not fail";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
};

TEST_F(SaveFailure, WriteProtectedEarlierOutputIsKept)
{
    const std::string earlier = loadAndSaveOnce(dir.path(), "IN;PA 5,5;PD;PA 9,5;PU;");
    const std::string target = dir.file("Newdeska.plt");
    // The immutable attribute stops even root, whom ordinary permission bits would not hold back.
    if (std::system(("chattr +i '" + target + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    std::ofstream(dir.file("deska.plt"), std::ios::binary) << "IN;PA 7,7;PD;PA 1,1;PU;";
    expectSaveFailsWith("File access denied");
    // Cleared before the checks, since an immutable file could not be deleted with the temporary
    // folder.
    std::system(("chattr -i '" + target + "'").c_str());
    EXPECT_EQ(readFile(target), earlier);
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"deska.plt", "Newdeska.plt"}));
}

TEST_F(SaveFailure, ReadOnlyFolderCreatesNothing)
{
    MountedFolder folder(dir.path() / "ro", "size=1m");
    if (!folder.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const std::string earlier = loadAndSaveOnce(dir.path() / "ro", "IN;PA 5,5;PD;PA 9,5;PU;");
    folder.remountReadOnly();
    if (!folder.mounted())
        GTEST_SKIP() << "cannot remount read-only here";
    expectSaveFailsWith("File access denied");
    EXPECT_EQ(readFile((dir.path() / "ro" / "Newdeska.plt").string()), earlier);
    EXPECT_EQ(filesIn(dir.path() / "ro"), (std::set<std::string>{"deska.plt", "Newdeska.plt"}));
}

TEST_F(SaveFailure, FullDiskKeepsTheEarlierOutput)
{
    MountedFolder folder(dir.path() / "small", "size=64k");
    if (!folder.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const std::string earlier = loadAndSaveOnce(dir.path() / "small", "IN;PA 5,5;PD;PA 9,5;PU;");
    // A source beside the small disk whose output cannot fit on it.
    const std::string big = dir.write("big.plt", longPlot(8000));
    session.loadSource(big);
    const std::string target = (dir.path() / "small" / "Newdeska.plt").string();
    try {
        // The target is named because this source lies outside the small disk.
        session.save(target);
        ADD_FAILURE() << "the save did not fail";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Disk full");
    }
    EXPECT_EQ(readFile(target), earlier);
    EXPECT_EQ(filesIn(dir.path() / "small"), (std::set<std::string>{"deska.plt", "Newdeska.plt"}));
}

TEST_F(SaveFailure, WorkRasterIsWhiteAgainAfterASave)
{
    loadAndSaveOnce(dir.path(), "IN;PA 5,5;PD;PA 9,5;PU;");
    // A fully black layer gives the save something to mask with, so white pixels afterwards are
    // not just an untouched raster.
    session.images.Image4.assign(Bitmap(20, 20));
    session.images.Image4.canvas().brush.color = Black;
    session.images.Image4.canvas().fillRect(0, 0, 20, 20);
    session.layers.CheckBox1 = true;
    ASSERT_TRUE(session.save().has_value());
    const Bitmap& work = session.images.Image3.picture();
    for (int y = 0; y < work.height(); ++y)
        for (int x = 0; x < work.width(); ++x)
            ASSERT_EQ(work.pixel(x, y), White) << x << "," << y;
}

TEST_F(SaveFailure, NoSourceGivesTheNoticeAndCreatesNothing)
{
    // Points the session at the empty folder, so a file created there would show in the listing
    // below.
    session.workingFolder = dir.path().string();
    EXPECT_FALSE(session.save().has_value());
    EXPECT_EQ(notices.seen, std::vector<std::string>{"Není načten vstupní soubor HPGL!"});
    EXPECT_TRUE(filesIn(dir.path()).empty());
}

}  // namespace
}  // namespace korvelin::test
