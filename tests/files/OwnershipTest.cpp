// Whose files an output may replace and what the replaced file keeps: a symbolic link planted by
// another user is not followed, the new file keeps the earlier one's owner and group but never a
// set-user-ID or set-group-ID bit, and a folder that may be written but not listed takes the
// output. These need root (to give files to other users); elsewhere they are skipped.
#include "BatchRun.h"
#include "CaseNames.h"
#include "TestSupport.h"
#include "hardening/BoundedRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;

// A closed square, 300 plotter units a side. What is saved from it never equals the texts the
// tests put in place beforehand, so comparing contents shows whether a file was replaced.
const std::string Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
const std::string Victim = "a file of the user's own\n";
// The refusal messages expected below spell this number out as "uid 4242", so the two must change
// together.
constexpr uid_t Other = 4242;  // a user that is neither the runner nor root
// Differs from the user's number, so an owner and a group that got swapped would show.
constexpr gid_t OtherGroup = 4343;

// GTEST_SKIP returns from the function it stands in, so this has to expand in the test body
// itself, ahead of the first chown; in a helper it would end only the helper.
#define REQUIRE_ROOT()                                                                                                 \
    do {                                                                                                               \
        if (::geteuid() != 0)                                                                                          \
            GTEST_SKIP() << "giving files to other users needs root";                                                  \
    } while (0)

// The tests run as uid 0, so a link owned by 0 is the runner's own. One owned by 4242 is followed
// only where the folder belongs to 4242 too. "{dir}" in the arguments and the error stands for the
// test's folder.
struct LinkCase {
    const char* name;
    const char* link;  // in the shared folder, pointing to the user's file
    std::vector<std::string> arguments;
    uid_t linkOwner;
    uid_t folderOwner;
    bool followed;
    std::string error;  // the start of what is printed when it is not
};

class PlantedLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(PlantedLink, IsFollowedOnlyWhenItsOwnerIsTheUserOrTheFolders)
{
    REQUIRE_ROOT();
    const LinkCase& row = GetParam();
    TempDir dir;
    const fs::path shared = dir.path() / "shared";
    fs::create_directory(shared);
    // Writable by everyone with the sticky bit, like /tmp: the kind of folder where another user
    // can leave a link. The mode is set separately because the umask would trim it at creation.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chown(shared.c_str(), row.folderOwner, row.folderOwner), 0);
    const std::string source = dir.write("p.plt", Plot);
    const std::string victim = dir.write("victim", Victim);
    fs::create_symlink(victim, shared / row.link);
    // lchown changes the link itself; chown would follow it and give away the victim file instead.
    ASSERT_EQ(::lchown((shared / row.link).c_str(), row.linkOwner, row.linkOwner), 0);

    std::vector<std::string> arguments{source};
    for (const std::string& a : row.arguments)
        arguments.push_back(inFolder(a, dir.path()));
    const BatchRun run = runBatch(arguments);
    if (row.followed) {
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(readFile(victim), Victim);
    } else {
        // Only the start is compared: the dump case stops after "(uid 4242)" and leaves the rest
        // of the message open.
        const std::string error = inFolder(row.error, dir.path());
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err.substr(0, error.size()), error) << run.err;
        EXPECT_EQ(readFile(victim), Victim);
    }
    // Holds in both outcomes. After a refusal, the victim's text alone would not reveal a link
    // that had been swapped for a regular file.
    EXPECT_TRUE(fs::is_symlink(shared / row.link));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedLink,
    ::testing::Values(
        LinkCase{"OwnLink", "out.plt", {"-o", "{dir}/shared/out.plt"}, 0, 0, true, ""},
        LinkCase{"FolderOwnersLink", "out.plt", {"-o", "{dir}/shared/out.plt"}, Other, Other, true, ""},
        LinkCase{"AnotherUsersLink",
                 "out.plt",
                 {"-o", "{dir}/shared/out.plt"},
                 Other,
                 0,
                 false,
                 "korvelin: {dir}/shared/out.plt: The symbolic link belongs to another user (uid 4242): it is not "
                 "followed; choose another name\n"},
        LinkCase{"AnotherUsersDumpLink",
                 "work.bmp",
                 {"-o", "{dir}/out.plt", "--dump", "{dir}/shared"},
                 Other,
                 0,
                 false,
                 "korvelin: {dir}/shared/work.bmp: The symbolic link belongs to another user (uid 4242)"}),
    CaseName());

// Modes are the permission bits before and after the save: 04755 must come back as 0755, while
// 0600 must not widen.
struct ReplaceCase {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t before;
    mode_t after;
};

class ReplacedOutput : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacedOutput, KeepsOwnerGroupAndModeButNoSetIdBits)
{
    REQUIRE_ROOT();
    const ReplaceCase& row = GetParam();
    TempDir dir;
    const std::string source = dir.write("p.plt", Plot);
    const std::string output = dir.write("out.plt", "the earlier output");
    ASSERT_EQ(::chown(output.c_str(), row.owner, row.group), 0);
    // Must follow the chown: Linux clears set-ID bits on an executable when its owner changes, so
    // in the other order 04755 would already be 0755 and the case would prove nothing.
    ASSERT_EQ(::chmod(output.c_str(), row.before), 0);

    const BatchRun run = runBatch({source, "-o", output});
    ASSERT_EQ(run.code, 0) << run.err;
    struct stat st {};
    ASSERT_EQ(::stat(output.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, row.owner);
    EXPECT_EQ(st.st_gid, row.group);
    // The mask drops the file type but keeps the set-ID and sticky bits, so one left behind fails
    // the comparison.
    EXPECT_EQ(st.st_mode & 07777, row.after);
    EXPECT_NE(readFile(output), "the earlier output");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedOutput,
                         ::testing::Values(ReplaceCase{"UsersPrivateFile", Other, OtherGroup, 0600, 0600},
                                           ReplaceCase{"SetUserId", Other, OtherGroup, 04755, 0755},
                                           ReplaceCase{"SetGroupId", 0, OtherGroup, 02664, 0664},
                                           ReplaceCase{"RootsOwn", 0, 0, 0644, 0644}),
                         CaseName());

// An ordinary user saves into a folder of mode 733: writable and enterable, not listable.
TEST(UnlistableFolder, TakesTheOutput)
{
    REQUIRE_ROOT();
    TempDir dir;
    // The other user has to pass through this folder to reach the source and the dropbox; 0711
    // allows entering without listing.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
    const std::string source = dir.write("p.plt", Plot);
    ASSERT_EQ(::chmod(source.c_str(), 0644), 0);
    const fs::path folder = dir.path() / "dropbox";
    fs::create_directory(folder);
    // Root owns the folder, so the other user falls under the last digit: 3 is write and enter,
    // without read.
    ASSERT_EQ(::chmod(folder.c_str(), 0733), 0);
    const std::string output = (folder / "out.plt").string();

    // Giving up root cannot be undone within a process, so it happens in the bounded child, and
    // the test keeps the rights it needs for the checks afterwards.
    const Outcome outcome = runBounded(
        [&] {
            // The group goes first: once setuid has dropped root, setgid to a foreign group would
            // be refused. A failure comes back as code 99 and fails the check on the code below.
            if (::setgid(OtherGroup) != 0 || ::setuid(Other) != 0)
                return WorkResult{99, "", "cannot become another user"};
            const BatchRun run = runBatch({source, "-o", output});
            return WorkResult{run.code, run.out, run.err};
        },
        std::chrono::seconds(60));
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    struct stat st {};
    ASSERT_EQ(::stat(output.c_str(), &st), 0);
    // Confirms that the save really ran as the other user, since root would have passed the
    // folder's mode unhindered.
    EXPECT_EQ(st.st_uid, Other);
    EXPECT_GT(st.st_size, 0);
}

}  // namespace
}  // namespace korvelin::test
