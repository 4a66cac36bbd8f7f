// A file read more than once is the same file at every pass: one that another program writes or
// replaces between two passes stops the work with a message naming it, and a save it stops
// leaves the earlier output as it was.
#include "CaseNames.h"
#include "TestSupport.h"
#include "platform/Errors.h"
#include "workflow/Session.h"

#include <functional>
#include <set>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;

const std::string Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
const std::string Drill = "M48\nINCH\nT1C0.032\n%\nT1\nX00000Y00000\nX00100Y00100\nM30\n";
const std::string Changed = "The file changed after it was read (another program wrote or replaced it): read it again";

class QuietNotices : public Notices {
public:
    void notice(const std::string&) override {}
};

std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Another program's new version of `path`: written elsewhere and renamed over it, as exports and
// sync tools do.
void replaceByRename(const TempDir& dir, const std::string& path, const std::string& bytes)
{
    const std::string fresh = dir.write("fresh.tmp", bytes);
    fs::rename(fresh, path);
}

struct ChangeCase {
    const char* name;
    // Changes the source after the load: before the save, or while it writes (`during`).
    std::function<void(const TempDir&, const std::string& source)> change;
    bool during;
};

class ChangedSource : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedSource, StopsTheSaveNamingTheSourceAndKeepsTheEarlierOutput)
{
    TempDir dir;
    const std::string source = dir.write("p.plt", Plot);
    const std::string output = dir.file("out.plt");
    QuietNotices notices;
    Session session(notices);
    session.refuseChangedInputs = true;
    session.loadSource(source);
    ASSERT_TRUE(session.save(output).has_value());
    const std::string earlier = readFile(output);

    session.loadSource(source);
    if (!GetParam().during)
        GetParam().change(dir, source);
    try {
        session.save(output, [&](const Bitmap&) {
            if (GetParam().during)
                GetParam().change(dir, source);
        });
        ADD_FAILURE() << "the save did not fail";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), Changed);
        EXPECT_EQ(e.subject().name, source);
    }
    EXPECT_EQ(readFile(output), earlier);
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"p.plt", "out.plt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedSource,
    ::testing::Values(
        ChangeCase{"ReplacedByOtherBytes",
                   [](const TempDir& d, const std::string& s) { replaceByRename(d, s, "not a plot at all"); }, false},
        ChangeCase{"ReplacedByTheSameBytes",
                   [](const TempDir& d, const std::string& s) { replaceByRename(d, s, Plot); }, false},
        ChangeCase{"TruncatedInPlace", [](const TempDir&, const std::string& s) { fs::resize_file(s, 20); }, false},
        ChangeCase{"RewrittenInPlaceLonger",
                   [](const TempDir& d, const std::string&) { d.write("p.plt", Plot + "PA 5,5;"); }, false},
        ChangeCase{"GrownWhileTheSaveWrites",
                   [](const TempDir&, const std::string& s) { std::ofstream(s, std::ios::app) << "PA 5,5;"; }, true},
        ChangeCase{"ReplacedWhileTheSaveWrites",
                   [](const TempDir& d, const std::string& s) { replaceByRename(d, s, Plot); }, true}),
    CaseName());

// The mask files are read again by every redraw.
struct RedrawCase {
    const char* name;
    const char* file;
    std::string bytes;
    std::function<void(Session&, const std::string&)> load;
    std::function<void(Session&)> redraw;
};

class ChangedMaskFile : public ::testing::TestWithParam<RedrawCase> {};

TEST_P(ChangedMaskFile, StopsTheRedrawNamingTheFile)
{
    TempDir dir;
    QuietNotices notices;
    Session session(notices);
    session.refuseChangedInputs = true;
    session.loadSource(dir.write("p.plt", Plot));
    const std::string file = dir.write(GetParam().file, GetParam().bytes);
    GetParam().load(session, file);
    replaceByRename(dir, file, GetParam().bytes + "\n");
    try {
        GetParam().redraw(session);
        ADD_FAILURE() << "the redraw did not fail";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), Changed);
        EXPECT_EQ(e.subject().name, file);
    }
    // Loading it again takes the new version.
    EXPECT_NO_THROW(GetParam().load(session, file));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedMaskFile,
    ::testing::Values(RedrawCase{"DrillFile", "d.drl", Drill, [](Session& s, const std::string& f) { s.loadDrill(f); },
                                 [](Session& s) { s.redrawDrill(); }},
                      RedrawCase{"HpglMask", "m.plt", Plot, [](Session& s, const std::string& f) { s.loadHpglMask(f); },
                                 [](Session& s) { s.MaskaHPGL(); }}),
    CaseName());

}  // namespace
}  // namespace korvelin::test
