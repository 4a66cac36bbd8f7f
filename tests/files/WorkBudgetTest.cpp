// The work of a whole job is limited, not only each piece of it: small files that repeat a large
// fill, hole or wide stroke stop early with a message naming the file and the limit, exit code 1
// and the earlier output untouched.
#include "TestSupport.h"
#include "hardening/BoundedRun.h"

#include "app/BatchCommand.h"
#include "platform/WorkBudget.h"
#include "workflow/Session.h"

#include <thread>

namespace korvelin::test {
namespace {

WorkResult batch(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runBatchCommand(arguments, out, err);
    return {code, out.str(), err.str()};
}

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// Holes 30 inches wide, each covering the whole layer, in rows of 50.
std::string wideHoles(int count)
{
    std::string file = "M48\nINCH\nT01C30.0\n%\nT01\n";
    for (int i = 0; i < count; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "X%05dY%05d\n", 1000 + i % 50 * 100, 1000 + i / 50 * 50);
        file += line;
    }
    return file + "M30\n";
}

struct HostileJob {
    const char* name;
    std::string source;
    std::string extraName;  // a second file of the job, "" for none
    std::string extra;
    std::vector<std::string> options;  // EXTRA stands for the second file's path
    const char* refused;               // the file named: "source" or "extra"
    const char* message;
};

void PrintTo(const HostileJob& job, std::ostream* os)
{
    *os << job.name;
}

std::string square(int side)
{
    return "IN;SP1;PU;PA0,0;PD;PA" + std::to_string(side) + "," + std::to_string(side) + ";PU;";
}

class HostileWork : public ::testing::TestWithParam<HostileJob> {};

TEST_P(HostileWork, StopsAtTheJobsLimitAndWritesNothing)
{
    const HostileJob& job = GetParam();
    TempDir dir;
    const std::string source = dir.write("s.plt", job.source);
    const std::string extra = job.extraName.empty() ? "" : dir.write(job.extraName, job.extra);
    dir.write("out.plt", "the earlier output");
    std::vector<std::string> arguments{source};
    for (const std::string& option : job.options)
        arguments.push_back(option == "EXTRA" ? extra : option);
    arguments.insert(arguments.end(), {"-o", dir.file("out.plt"), "--dump", dir.file("dumps")});
    const Outcome run = runBounded([&] { return batch(arguments); }, std::chrono::seconds(120));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.code, 1);
    const std::string named = std::string(job.refused) == "source" ? source : extra;
    EXPECT_EQ(run.err, "korvelin: " + named + ": " + job.message + "\n");
    EXPECT_EQ(readFile(dir.file("out.plt")), "the earlier output");
    EXPECT_FALSE(fs::exists(dir.file("dumps/work.bmp")));
}

INSTANTIATE_TEST_SUITE_P(Jobs, HostileWork,
                         ::testing::Values(
                             // 8 kB: one square of 10000 units filled 600 times with lines 4 units apart.
                             HostileJob{"OneSquareFilled600Times",
                                        "IN;SP1;PT0.1;PA0,0;" + repeated("RA10000,10000;", 600),
                                        "",
                                        "",
                                        {"--full-hpgl"},
                                        "source",
                                        "Work limit reached: more than 600000000 pixels of fill strokes"},
                             // 65 kB: 5000 holes 30 inches wide over a drawing of 16000 units.
                             HostileJob{"FiveThousandHoles30InchesWide",
                                        square(16000),
                                        "d.drd",
                                        wideHoles(5000),
                                        {"--drill", "EXTRA"},
                                        "extra",
                                        "Work limit reached: more than 6400000000 pixels of drill holes"},
                             // A polygon edged 200 times, drawn as an HPGL mask 400 pixels wide.
                             HostileJob{"PolygonEdged200TimesAsAWideMask",
                                        square(8000),
                                        "m.plt",
                                        "IN;PU;PA0,0;PM0;PD;PA8000,0,8000,8000,0,8000,0,0;PU;PM2;" +
                                            repeated("EP;", 200),
                                        {"--full-hpgl", "--hpgl-mask", "EXTRA", "--line-width", "400"},
                                        "extra",
                                        "Work limit reached: more than 50000000000 pixels of wide strokes"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Limits low enough for small files: what the budget refuses is what it counts.
WorkBudget::Limits withLimit(WorkBudget::Measure measure, std::int64_t limit)
{
    WorkBudget::Limits limits = WorkBudget::DefaultLimits;
    limits[std::size_t(measure)] = limit;
    return limits;
}

TEST(WorkBudget, AnOutputPastTheLimitLeavesTheEarlierOutput)
{
    TempDir dir;
    const std::string source = dir.write("s.plt", "IN;SP1;PU;PA0,0;PD;PA300,0;PA300,300;PU;");
    dir.write("out.plt", "the earlier output");
    WorkBudget tight(withLimit(WorkBudget::Measure::OutputBytes, 20));
    const WorkResult run = batch({source, "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "korvelin: " + dir.file("out.plt") + ": Work limit reached: more than 20 bytes of output\n");
    EXPECT_EQ(readFile(dir.file("out.plt")), "the earlier output");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2) << "no file left";
}

TEST(WorkBudget, DumpsPastTheLimitAreRefusedBeforeTheFirst)
{
    TempDir dir;
    // A drawing of 173 x 173 pixels: each dump 90 kB, the two 180 kB.
    const std::string source = dir.write("s.plt", "IN;SP1;PU;PA0,0;PD;PA200,0;PA200,200;PU;");
    WorkBudget tight(withLimit(WorkBudget::Measure::OutputBytes, 100000));
    const WorkResult run = batch({source, "--dump", dir.file("dumps")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "korvelin: " + dir.file("dumps") + ": Work limit reached: more than 100000 bytes of output\n");
    EXPECT_FALSE(fs::exists(dir.file("dumps/source.bmp")));
    EXPECT_FALSE(fs::exists(dir.file("News.plt")));
}

TEST(WorkBudget, CountsEachMeasureAndRefusesPastItsLimit)
{
    WorkBudget budget(withLimit(WorkBudget::Measure::HoleArea, 100));
    WorkBudget::charge(WorkBudget::Measure::HoleArea, 60);
    WorkBudget::charge(WorkBudget::Measure::HoleArea, 40);
    EXPECT_EQ(budget.spent(WorkBudget::Measure::HoleArea), 100);
    EXPECT_THROW(WorkBudget::require(WorkBudget::Measure::HoleArea, 1), WorkRefused);
    EXPECT_EQ(budget.spent(WorkBudget::Measure::HoleArea), 100) << "a requirement charges nothing";
    EXPECT_THROW(WorkBudget::charge(WorkBudget::Measure::HoleArea, 1), WorkRefused);
    // A sum past the range of the count is refused too.
    EXPECT_THROW(WorkBudget::charge(WorkBudget::Measure::FillPixels, INT64_MAX), WorkRefused);
    WorkBudget::charge(WorkBudget::Measure::FillStrokes, 5);
    EXPECT_EQ(budget.spent(WorkBudget::Measure::FillStrokes), 5);
}

TEST(WorkBudget, WithoutABudgetNothingIsCountedOrRefused)
{
    EXPECT_FALSE(WorkBudget::active());
    EXPECT_NO_THROW(WorkBudget::charge(WorkBudget::Measure::OutputBytes, INT64_MAX));
}

TEST(WorkBudget, ACancelFromAnotherThreadStopsTheWorkAtItsNextCharge)
{
    WorkBudget budget;
    std::thread([] { WorkBudget::requestCancel(); }).join();
    EXPECT_THROW(WorkBudget::poll(), WorkCancelled);
    EXPECT_THROW(WorkBudget::charge(WorkBudget::Measure::OutputBytes, 1), WorkCancelled);
    const WorkBudget next;  // a new piece of work starts afresh
    EXPECT_NO_THROW(WorkBudget::poll());
}

class NoNotices : public Notices {
public:
    void notice(const std::string&) override {}
};

// A save cancelled during its pass (here at its first step) leaves the earlier output as it was,
// and no file behind.
TEST(WorkBudget, ACancelledSaveLeavesTheEarlierOutput)
{
    TempDir dir;
    const std::string source = dir.write("s.plt", "IN;SP1;PU;PA0,0;PD;PA300,0;PA300,300;PU;");
    const std::string output = dir.write("out.plt", "the earlier output");
    NoNotices notices;
    Session session(notices);
    const WorkBudget budget;
    session.loadSource(source);
    WorkBudget::requestCancel();
    try {
        session.save(output);
        ADD_FAILURE() << "the save was not cancelled";
    } catch (const WorkCancelled& e) {
        EXPECT_EQ(std::string(e.what()), "Work cancelled");
    }
    EXPECT_EQ(readFile(output), "the earlier output");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2) << "no file left";
}

}  // namespace
}  // namespace korvelin::test
