// What the batch command may write over and what it may read: outputs that are not regular
// files, outputs that are inputs, long names, dump folders, and inputs that are not regular files
// or hold numbers and sizes past the limits. Each row runs in a child process with a time bound,
// and every file of the row's folder is compared before and after.
#include "TestSupport.h"
#include "hardening/BoundedRun.h"

#include "app/BatchCommand.h"
#include "platform/BmpFile.h"
#include "platform/Errors.h"
#include "workflow/OutputSafety.h"
#include "workflow/Session.h"

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <functional>
#include <map>

namespace korvelin::test {
namespace {

constexpr std::chrono::seconds RowLimit{30};
const std::string Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
const std::string Drill = "M48\nINCH\nT1C0.032\n%\nT1\nX00000Y00000\nX29528Y29528\nM30\n";
const std::string Earlier = "the earlier output\r\n";

// What each entry of a folder is, with a regular file's bytes and a link's target.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const fs::path& dir)
{
    Snapshot entries;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().lexically_relative(dir).string();
        const fs::file_status status = entry.symlink_status();
        switch (status.type()) {
        case fs::file_type::regular:
            entries[name] = "file " + readFile(entry.path().string());
            break;
        case fs::file_type::symlink:
            entries[name] = "link " + fs::read_symlink(entry.path()).string();
            break;
        case fs::file_type::directory:
            entries[name] = "folder";
            break;
        case fs::file_type::fifo:
            entries[name] = "fifo";
            break;
        case fs::file_type::socket:
            entries[name] = "socket";
            break;
        case fs::file_type::character:
            entries[name] = "character device";
            break;
        default:
            entries[name] = "other";
            break;
        }
    }
    return entries;
}

WorkResult batch(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runBatchCommand(arguments, out, err);
    return {code, out.str(), err.str()};
}

// The plot saved with nothing to subtract: what a row that succeeds must write.
std::string plainOutput()
{
    TempDir dir;
    const WorkResult r = batch({dir.write("p.plt", Plot), "-o", dir.file("expected.plt")});
    EXPECT_EQ(r.code, 0) << r.err;
    return "file " + readFile(dir.file("expected.plt"));
}

// Extra set-up of a row in its folder, after p.plt, d.drl, m.plt and m.bmp exist: a reason to
// skip, or "". `guard` keeps alive what must outlive the run.
using Setup = std::function<std::string(const fs::path& dir, std::shared_ptr<void>& guard)>;
// For a row that succeeds: the folder it must leave, from the one it found.
using Expected = std::function<Snapshot(Snapshot before, const fs::path& dir)>;

struct SafetyCase {
    const char* name;
    Setup setup;
    std::vector<std::string> arguments;  // "{dir}" stands for the row's folder
    int code;
    std::string error;    // stderr exactly, "{dir}" substituted
    Expected expected{};  // none: every file unchanged
};

void PrintTo(const SafetyCase& row, std::ostream* os)
{
    *os << row.name;
}

std::string nothing(const fs::path&, std::shared_ptr<void>&)
{
    return "";
}

Setup fifo(std::string name)
{
    return [name](const fs::path& dir, std::shared_ptr<void>&) {
        fs::remove(dir / name);
        return ::mkfifo((dir / name).c_str(), 0600) == 0 ? "" : "cannot make a FIFO here";
    };
}

Setup symlink(std::string name, std::string target)
{
    return [name, target](const fs::path& dir, std::shared_ptr<void>&) {
        fs::create_directories(dir / "real");
        std::ofstream(dir / "real" / "target.plt", std::ios::binary) << Earlier;
        fs::create_symlink(target, dir / name);
        return std::string();
    };
}

// A device node in the row's private folder, standing for /dev/null.
std::string deviceNode(const fs::path& dir, std::shared_ptr<void>&)
{
    if (::mknod((dir / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        return "cannot make a device node here (needs root)";
    return "";
}

struct Socket {
    int fd = -1;
    ~Socket() { ::close(fd); }
};

std::string socketFile(const fs::path& dir, std::shared_ptr<void>& guard)
{
    auto s = std::make_shared<Socket>();
    s->fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (dir / "sock").string();
    if (s->fd < 0 || path.size() >= sizeof address.sun_path)
        return "cannot make a socket here";
    std::copy(path.begin(), path.end(), address.sun_path);
    if (::bind(s->fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return "cannot bind a socket here";
    guard = s;
    return "";
}

struct Mount {
    fs::path where;
    ~Mount() { ::umount2(where.c_str(), MNT_DETACH); }
};

// A dump folder with room for one dump but not two, holding an earlier dump, beside an earlier
// output.
std::string smallDumpFolder(const fs::path& dir, std::shared_ptr<void>& guard)
{
    std::ofstream(dir / "Newp.plt", std::ios::binary) << Earlier;
    fs::create_directories(dir / "dumps");
    if (::mount("tmpfs", (dir / "dumps").c_str(), "tmpfs", 0, "size=700k") != 0)
        return "cannot mount a tmpfs here (needs root)";
    auto mount = std::make_shared<Mount>();
    mount->where = dir / "dumps";
    guard = mount;
    std::ofstream(dir / "dumps" / "work.bmp", std::ios::binary) << "an earlier dump";
    return "";
}

const std::string LongName = std::string(250, 'b') + ".plt";  // 254 bytes; with "New", 257

std::vector<SafetyCase> safetyCases()
{
    const std::string plain = plainOutput();
    const std::string notRegular = std::string(": ") + NotRegularOutput + "\n";
    const std::string notReadable =
        ": Not a regular file (a folder, a FIFO, a device or a socket): it cannot be read\n";
    return {
        // Outputs that are not regular files are refused before any work.
        {"DeviceNodeOutput", deviceNode, {"{dir}/p.plt", "-o", "{dir}/null"}, 1, "korvelin: {dir}/null" + notRegular},
        {"FifoOutput", fifo("fifo"), {"{dir}/p.plt", "-o", "{dir}/fifo"}, 1, "korvelin: {dir}/fifo" + notRegular},
        {"SocketOutput", socketFile, {"{dir}/p.plt", "-o", "{dir}/sock"}, 1, "korvelin: {dir}/sock" + notRegular},
        {"FolderOutput",
         [](const fs::path& dir, std::shared_ptr<void>&) {
             fs::create_directory(dir / "sub");
             return "";
         },
         {"{dir}/p.plt", "-o", "{dir}/sub"},
         1,
         "korvelin: {dir}/sub" + notRegular},
        {"SymlinkToFifoOutput",
         [](const fs::path& dir, std::shared_ptr<void>& g) {
             fs::create_symlink("fifo", dir / "out.plt");
             return fifo("fifo")(dir, g);
         },
         {"{dir}/p.plt", "-o", "{dir}/out.plt"},
         1,
         "korvelin: {dir}/out.plt" + notRegular},

        // A symbolic link stays one: the file it points to is replaced.
        {"SymlinkOutput",
         symlink("out.plt", "real/target.plt"),
         {"{dir}/p.plt", "-o", "{dir}/out.plt"},
         0,
         "",
         [plain](Snapshot s, const fs::path&) {
             s["real/target.plt"] = plain;
             return s;
         }},
        {"DanglingSymlinkOutput",
         symlink("out.plt", "real/new.plt"),
         {"{dir}/p.plt", "-o", "{dir}/out.plt"},
         0,
         "",
         [plain](Snapshot s, const fs::path&) {
             s["real/new.plt"] = plain;
             return s;
         }},

        // Never over an input, however it is spelled.
        {"SourceAsOutput",
         nothing,
         {"{dir}/p.plt", "-o", "{dir}/p.plt"},
         1,
         "korvelin: {dir}/p.plt: This would replace the source {dir}/p.plt; choose another output\n"},
        {"SourceByAnotherSpelling",
         nothing,
         {"{dir}/p.plt", "-o", "{dir}/real/../p.plt"},
         1,
         "korvelin: {dir}/real/../p.plt: This would replace the source {dir}/p.plt; choose another output\n"},
        {"SourceThroughAHardLink",
         [](const fs::path& dir, std::shared_ptr<void>&) {
             fs::create_hard_link(dir / "p.plt", dir / "hard.plt");
             return "";
         },
         {"{dir}/p.plt", "-o", "{dir}/hard.plt"},
         1,
         "korvelin: {dir}/hard.plt: This would replace the source {dir}/p.plt; choose another output\n"},
        {"DrillFileThroughASymlink",
         symlink("l.plt", "d.drl"),
         {"{dir}/p.plt", "--drill", "{dir}/d.drl", "-o", "{dir}/l.plt"},
         1,
         "korvelin: {dir}/l.plt: This would replace the drill file {dir}/d.drl; choose another output\n"},
        {"HpglMaskAsOutput",
         nothing,
         {"{dir}/p.plt", "--hpgl-mask", "{dir}/m.plt", "-o", "{dir}/m.plt"},
         1,
         "korvelin: {dir}/m.plt: This would replace the HPGL mask {dir}/m.plt; choose another output\n"},
        {"PictureAsOutput",
         nothing,
         {"{dir}/p.plt", "--bitmap-mask", "{dir}/m.bmp", "-o", "{dir}/m.bmp"},
         1,
         "korvelin: {dir}/m.bmp: This would replace the bitmap mask {dir}/m.bmp; choose another output\n"},

        // The default output lands beside the source, whatever folder the masks come from.
        {"DefaultOutputBesideTheSource",
         [](const fs::path& dir, std::shared_ptr<void>&) {
             fs::create_directories(dir / "a");
             fs::create_directories(dir / "b");
             fs::rename(dir / "p.plt", dir / "a" / "board.plt");
             fs::rename(dir / "d.drl", dir / "b" / "board.drl");
             return "";
         },
         {"{dir}/a/board.plt", "--drill", "{dir}/b/board.drl"},
         0,
         "",
         [](Snapshot s, const fs::path&) {
             s["a/Newboard.plt"] = "any";
             return s;
         }},

        // Names near the limit of 255 bytes: the unfinished file's name does not add to them.
        {"LongOutputName",
         nothing,
         {"{dir}/p.plt", "-o", "{dir}/" + std::string(255, 'o')},
         0,
         "",
         [plain](Snapshot s, const fs::path&) {
             s[std::string(255, 'o')] = plain;
             return s;
         }},
        {"LongSourceName",
         [](const fs::path& dir, std::shared_ptr<void>&) {
             fs::rename(dir / "p.plt", dir / (std::string(248, 's') + ".plt"));
             return "";
         },
         {"{dir}/" + std::string(248, 's') + ".plt"},
         0,
         "",
         [plain](Snapshot s, const fs::path&) {
             s["New" + std::string(248, 's') + ".plt"] = plain;
             return s;
         }},

        // Dumps: a missing folder is made, an input is never overwritten, and a failed dump leaves
        // the output as it was.
        {"MissingDumpFolder",
         nothing,
         {"{dir}/p.plt", "-o", "{dir}/out.plt", "--dump", "{dir}/x/y"},
         0,
         "",
         [plain](Snapshot s, const fs::path&) {
             s["out.plt"] = plain;
             for (const char* name : {"x", "x/y"})
                 s[name] = "folder";
             for (const char* name : {"x/y/source.bmp", "x/y/work.bmp"})
                 s[name] = "any";
             return s;
         }},
        {"DumpOverTheInputPicture",
         [](const fs::path& dir, std::shared_ptr<void>&) {
             fs::create_directories(dir / "d");
             fs::rename(dir / "m.bmp", dir / "d" / "bitmap-mask.bmp");
             return "";
         },
         {"{dir}/p.plt", "--bitmap-mask", "{dir}/d/bitmap-mask.bmp", "--dump", "{dir}/d"},
         1,
         "korvelin: {dir}/d/bitmap-mask.bmp: This would replace the bitmap mask {dir}/d/bitmap-mask.bmp; choose "
         "another output\n"},
        {"DumpOnAFullDiskKeepsTheOutput",
         smallDumpFolder,
         {"{dir}/p.plt", "--dump", "{dir}/dumps"},
         1,
         "korvelin: {dir}/dumps/work.bmp: Disk full\n",
         [](Snapshot s, const fs::path&) {
             s["dumps/source.bmp"] = "any";  // written before the disk filled
             return s;
         }},

        // Inputs that are not regular files are refused at once, without blocking.
        {"FifoSource", fifo("p.plt"), {"{dir}/p.plt"}, 1, "korvelin: {dir}/p.plt" + notReadable},
        {"FifoDrillFile",
         fifo("d.drl"),
         {"{dir}/p.plt", "--drill", "{dir}/d.drl", "-o", "{dir}/out.plt"},
         1,
         "korvelin: {dir}/d.drl" + notReadable},
        {"FifoHpglMask",
         fifo("m.plt"),
         {"{dir}/p.plt", "--hpgl-mask", "{dir}/m.plt", "-o", "{dir}/out.plt"},
         1,
         "korvelin: {dir}/m.plt" + notReadable},
        {"FifoPicture",
         fifo("m.bmp"),
         {"{dir}/p.plt", "--bitmap-mask", "{dir}/m.bmp", "-o", "{dir}/out.plt"},
         1,
         "korvelin: {dir}/m.bmp" + notReadable},
        {"DeviceAsSource",
         [](const fs::path& dir, std::shared_ptr<void>&) {
             fs::remove(dir / "p.plt");
             fs::create_symlink("/dev/zero", dir / "p.plt");
             return "";
         },
         {"{dir}/p.plt", "-o", "{dir}/out.plt"},
         1,
         "korvelin: {dir}/p.plt" + notReadable},

        // Tool numbers past 32 bits name the tool instead of dropping its holes.
        {"ToolDefinitionBeyondTheRange",
         [](const fs::path& dir, std::shared_ptr<void>&) {
             std::ofstream(dir / "d.drl", std::ios::binary)
                 << "M48\nINCH\nT2147483648C0.0400\n%\nT2147483648\nX00000Y00000\nM30\n";
             return "";
         },
         {"{dir}/p.plt", "--drill", "{dir}/d.drl", "-o", "{dir}/out.plt"},
         1,
         "korvelin: {dir}/d.drl: Tool T2147483648 is out of range\n"},
        {"ToolSelectionBeyondTheRange",
         [](const fs::path& dir, std::shared_ptr<void>&) {
             std::ofstream(dir / "d.drl", std::ios::binary)
                 << "M48\nINCH\nT1C0.0400\n%\nT99999999999\nX00000Y00000\nM30\n";
             return "";
         },
         {"{dir}/p.plt", "--drill", "{dir}/d.drl", "-o", "{dir}/out.plt"},
         1,
         "korvelin: {dir}/d.drl: Tool T99999999999 is out of range\n"},
    };
}

class FileSafety : public ::testing::TestWithParam<SafetyCase> {};

TEST_P(FileSafety, RefusesOrWritesOnlyWhatItMay)
{
    const SafetyCase& row = GetParam();
    TempDir dir;
    dir.write("p.plt", Plot);
    dir.write("d.drl", Drill);
    dir.write("m.plt", "IN;PA 0,0;PD;PA 50,50;PU;");
    saveBmp(Bitmap(8, 8), dir.file("m.bmp"));
    fs::create_directories(dir.path() / "real");
    std::shared_ptr<void> guard;
    if (const std::string skip = row.setup(dir.path(), guard); !skip.empty())
        GTEST_SKIP() << skip;
    const Snapshot before = snapshot(dir.path());

    std::vector<std::string> arguments;
    for (const std::string& a : row.arguments)
        arguments.push_back(inFolder(a, dir.path()));
    const Outcome run = runBounded([&arguments] { return batch(arguments); }, RowLimit);
    ASSERT_FALSE(run.timedOut) << "no answer within " << RowLimit.count() << " s";
    ASSERT_EQ(run.signal, 0) << "the run ended with signal " << run.signal;
    EXPECT_EQ(run.code, row.code) << run.err;
    EXPECT_EQ(run.err, inFolder(row.error, dir.path()));

    Snapshot after = snapshot(dir.path());
    Snapshot expected = row.expected ? row.expected(before, dir.path()) : before;
    for (auto& [name, what] : expected)
        if (what == "any" && after.count(name))
            after[name] = "any";
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, FileSafety, ::testing::ValuesIn(safetyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class QuietNotices : public Notices {
public:
    void notice(const std::string&) override {}
};

// The window's save follows the working folder; a mask chosen there under the output's name is
// refused too, and stays as it was.
TEST(WindowSave, NeverReplacesAMaskNamedLikeTheOutput)
{
    TempDir dir;
    const std::string source = dir.write("deska.plt", Plot);
    const std::string mask = dir.write("Newdeska.plt", "IN;PA 0,0;PD;PA 50,50;PU;");
    QuietNotices notices;
    Session session(notices);
    session.fileChosen(source);
    session.loadSource(source);
    session.fileChosen(mask);
    session.loadHpglMask(mask);
    try {
        session.save();
        ADD_FAILURE() << "the save did not fail";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "This would replace the HPGL mask " + mask + "; choose another output");
        EXPECT_EQ(e.subject().name, mask);
    }
    EXPECT_EQ(readFile(mask), "IN;PA 0,0;PD;PA 50,50;PU;");
}

}  // namespace
}  // namespace korvelin::test
