// A save interrupted by Ctrl-C, SIGTERM or SIGHUP leaves its folder as it was: the earlier output
// untouched and no unfinished file, whether the unfinished file had a name or not.
#include "TestSupport.h"

#include "app/BatchCommand.h"
#include "workflow/AtomicOutput.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

namespace korvelin::test {
namespace {

using namespace std::chrono_literals;

const std::string Earlier = "the earlier output\r\n";

// A plot whose save takes a good part of a second.
std::string longPlot()
{
    std::string text = "IN;SP1;PU;PA 0,0;PD;";
    // Long enough that a save still runs well after the last row's delay.
    for (int i = 0; i < 1200000; ++i)
        text += "PA " + std::to_string(i % 2 ? 0 : 30) + "," + std::to_string(i / 150) + ";\n";
    return text + "PU;";
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool hasHiddenName(const fs::path& folder)
{
    for (const std::string& name : namesIn(folder))
        if (name.rfind(".korvelin-", 0) == 0)
            return true;
    return false;
}

struct Interruption {
    const char* name;
    int signal;
    bool unnamed;                     // the unfinished file has no name until complete
    std::chrono::milliseconds delay;  // after the hidden name appears, or after the start
};

void PrintTo(const Interruption& row, std::ostream* os)
{
    *os << row.name;
}

class InterruptedSave : public ::testing::TestWithParam<Interruption> {
protected:
    static void SetUpTestSuite()
    {
        plot_ = new std::string(longPlot());
        TempDir dir;
        std::ostringstream out;
        std::ostringstream err;
        const std::string source = dir.write("p.plt", *plot_);
        EXPECT_EQ(runBatchCommand({source}, out, err), 0) << err.str();
        complete_ = new std::string(readFile(dir.file("Newp.plt")));
    }
    static void TearDownTestSuite()
    {
        delete plot_;
        delete complete_;
    }
    static std::string* plot_;
    static std::string* complete_;
};

std::string* InterruptedSave::plot_ = nullptr;
std::string* InterruptedSave::complete_ = nullptr;

TEST_P(InterruptedSave, LeavesTheFolderAsItWas)
{
    const Interruption& row = GetParam();
    TempDir dir;
    const std::string source = dir.write("p.plt", *plot_);
    dir.write("Newp.plt", Earlier);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(row.signal, SIG_DFL);
        AtomicOutput::allowUnnamed(row.unnamed);
        std::ostringstream out;
        std::ostringstream err;
        ::_exit(runBatchCommand({source}, out, err));
    }
    if (!row.unnamed) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!hasHiddenName(dir.path()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(hasHiddenName(dir.path())) << "the save never made its unfinished file";
    }
    std::this_thread::sleep_for(row.delay);
    ::kill(child, row.signal);
    int status = 0;
    ::waitpid(child, &status, 0);

    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"p.plt", "Newp.plt"}));
    const std::string output = readFile(dir.file("Newp.plt"));
    // With the unfinished file seen, the signal comes well inside the save.
    EXPECT_TRUE(row.unnamed || WIFSIGNALED(status)) << "the save ended before the signal";
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), row.signal);
        EXPECT_EQ(output, Earlier) << "an interrupted save replaced the output";
    } else {
        // The save was done before the signal came: the output is the whole new file.
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(output == *complete_) << "the output is neither the earlier nor the complete one";
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, InterruptedSave,
                         ::testing::Values(Interruption{"NamedInt0", SIGINT, false, 0ms},
                                           Interruption{"NamedTerm20", SIGTERM, false, 20ms},
                                           Interruption{"NamedHup100", SIGHUP, false, 100ms},
                                           Interruption{"UnnamedInt50", SIGINT, true, 50ms},
                                           Interruption{"UnnamedTerm300", SIGTERM, true, 300ms},
                                           Interruption{"UnnamedHup700", SIGHUP, true, 700ms}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::test
