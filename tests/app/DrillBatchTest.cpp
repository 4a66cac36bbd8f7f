// The batch command's drill options: the pen width and the format line of the drill file read.
#include "BatchRun.h"
#include "TestSupport.h"

namespace korvelin::test {
namespace {

// Each parameter is a text given as the value of --pen-width. The fixture holds no state, so every
// case makes its own folder.
class PenWidthText : public ::testing::TestWithParam<const char*> {};

// Refused while parsing: nothing is read, not even the missing source.
TEST_P(PenWidthText, IsAUsageError)
{
    TempDir dir;
    // The source is never created, so a run that went on to loading would report the file and not
    // the option. The two searches of the error output below tell these outcomes apart.
    const BatchRun run = runBatch({dir.file("missing.plt"), "--pen-width", GetParam()});
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find("--pen-width"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("File does not exist"), std::string::npos) << run.err;
}

// Names come from the index because the values hold characters that GoogleTest does not allow in a
// test name: "-0.4" runs as Case0 and the empty text as Case4. Reordering the list renames the
// tests.
INSTANTIATE_TEST_SUITE_P(Refused, PenWidthText, ::testing::Values("-0.4", "abc", "0,4", "1e9", "", ".", "inf"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(DrillBatch, PenWidthWidensTheHolesTheOutputLiftsOver)
{
    TempDir dir;
    const std::string plot = (demoDir() / "demo.plt").string();
    const std::string drill = (demoDir() / "demo.drl").string();
    // An assertion, because both comparisons below read this file as their baseline.
    ASSERT_EQ(runBatch({plot, "--drill", drill, "-o", dir.file("plain.plt")}).code, 0);
    const BatchRun zero = runBatch({plot, "--drill", drill, "--pen-width", "0", "-o", dir.file("zero.plt")});
    const BatchRun pen = runBatch({plot, "--drill", drill, "--pen-width", "0.4", "-o", dir.file("pen.plt")});
    EXPECT_EQ(zero.code, 0) << zero.err;
    EXPECT_EQ(pen.code, 0) << pen.err;
    // Width 0 must give the same file as leaving the option out, while 0.4 must change it. The
    // second check shows that the option reaches the output at all.
    EXPECT_EQ(readFile(dir.file("zero.plt")), readFile(dir.file("plain.plt")));
    EXPECT_NE(readFile(dir.file("pen.plt")), readFile(dir.file("plain.plt")));
}

TEST(DrillBatch, HelpSaysWhatThePenWidthDoes)
{
    const BatchRun run = runBatch({"--help"});
    EXPECT_NE(run.out.find("--pen-width"), std::string::npos);
    EXPECT_NE(run.out.find("drawn larger"), std::string::npos);
}

// The header goes in front of the drill text the cases share, the options go at the end of the
// command line, and line is the expected first line of output without its line break.
struct FormatLineCase {
    const char* name;
    std::string header;
    std::vector<std::string> options;
    const char* line;
};

class DrillFormatLine : public ::testing::TestWithParam<FormatLineCase> {};

TEST_P(DrillFormatLine, SaysWhichFormatAndWhereFrom)
{
    TempDir dir;
    const std::string plot = dir.write("p.plt", "IN;PA 100,100;PD;PA 200,100;PU;");
    // The header must end with a line break, since the tool definition follows it directly.
    // X500Y500 has no decimal point, so its size depends on the number format that the output line
    // reports.
    const std::string drill = dir.write("d.drl", GetParam().header + "T1C0.032\n%\nT1\nX500Y500\nT0\nM30\n");
    std::vector<std::string> arguments{plot, "--drill", drill, "-o", dir.file("out.plt")};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const BatchRun run = runBatch(arguments);
    EXPECT_EQ(run.code, 0) << run.err;
    // The whole output is compared, so an extra line or a changed order fails too.
    EXPECT_EQ(run.out, std::string(GetParam().line) + "\nwritten: " + dir.file("out.plt") + "\n");
}

// The second and third cases both read inch 2:4 and differ in where it comes from: the switch
// gives "10x on", the FORMAT comment gives "from the file". With neither, the line has no bracket
// after the units.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrillFormatLine,
    ::testing::Values(FormatLineCase{"NothingStated", "M48\nINCH\n", {}, "drill file read [inch → mil]"},
                      FormatLineCase{"NothingStatedSwitchOn",
                                     "M48\nINCH\n",
                                     {"--older-eagle"},
                                     "drill file read [inch → mil] (inch 2:4, 10x on)"},
                      FormatLineCase{"Kicad",
                                     "M48\n; FORMAT={2:4/ absolute / inch / suppress leading zeros}\nINCH,TZ\n",
                                     {},
                                     "drill file read [inch → mil] (inch 2:4, from the file)"},
                      FormatLineCase{"KicadDecimal",
                                     "M48\n; FORMAT={-:-/ absolute / metric / decimal}\nMETRIC\n",
                                     {},
                                     "drill file read [mm → mil] (mm, decimal point, from the file)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::test
