// `korvelin subtract` end to end: exit codes, messages and the bytes written.
#include "app/BatchCommand.h"
#include "BatchRun.h"
#include "CaseNames.h"
#include "TestSupport.h"
#include "workflow/Session.h"

#include <cmath>
#include <cstdio>

#include <sstream>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// One stroke from 2,2 to 10,2, with the pen-up move before it and \r\n line ends, which the tests
// compare byte for byte.
const std::string WorkedExample = "IN;\r\nSP1;\r\nPU;\r\nPA 2,2;\r\nPD;\r\nPA 10,2;\r\nPU;\r\n";

TEST(BatchCommand, WritesNewPlusTheSourceNameBesideTheSource)
{
    TempDir dir;
    const std::string source = dir.write("deska.plt", WorkedExample);
    // Without -o the output's name is made from the source's. The comparison of whole files below
    // also pins the empty line at the end of the output.
    const BatchRun run = runBatch({source});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "written: " + dir.file("Newdeska.plt") + "\n");
    EXPECT_EQ(run.err, "");
    // With no mask every stroke is kept; the held pen-up move goes out with the PD.
    EXPECT_EQ(readFile(dir.file("Newdeska.plt")), "IN;\r\nSP1;\r\nPA 2,2;PD;\r\nPA 10,2;\r\nPU;\r\n\r\n");
}

TEST(BatchCommand, OutputOptionAndDumps)
{
    TempDir dir;
    const std::string source = dir.write("deska.plt", WorkedExample);
    // The dump goes to the same folder as the output, so its pictures are looked for beside
    // out.plt.
    const BatchRun run = runBatch({source, "-o", dir.file("out.plt"), "--dump", dir.path().string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.file("out.plt")));
    // The name given with -o replaces the derived one; the program must not write both.
    EXPECT_FALSE(fs::exists(dir.file("Newdeska.plt")));
    const std::string bmp = readFile(dir.file("source.bmp"));
    // A BMP starts with a 14-byte file header and a 40-byte info header, so pixels begin at byte
    // 54.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // 110 x 102 pixels, 24 bits, rows padded to 4 bytes: 332 bytes a row.
    EXPECT_EQ(bmp.size(), 54u + 332u * 102u);
    EXPECT_TRUE(fs::exists(dir.file("work.bmp")));
}

// Code 1 stands for an input that cannot be read, code 2 for a wrong command line. Only the start
// of the message is compared, so the unknown option's case fixes the program's prefix and leaves
// the rest of the wording open.
struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;  // "{dir}" stands for a temporary folder
    int code;
    std::string errorStart;
};

class BatchFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(BatchFailure, ExitsWithItsCodeAndMessage)
{
    TempDir dir;
    // Written for every case, so that the unknown option is met beside a source that exists.
    dir.write("empty.plt", "");
    std::vector<std::string> arguments;
    for (const std::string& a : GetParam().arguments)
        arguments.push_back(inFolder(a, dir.path()));
    const BatchRun run = runBatch(arguments);
    // The expected messages quote full paths, so the folder has to be put into them as well as
    // into the arguments.
    const std::string errorStart = inFolder(GetParam().errorStart, dir.path());
    EXPECT_EQ(run.code, GetParam().code);
    EXPECT_EQ(run.err.substr(0, errorStart.size()), errorStart) << run.err;
    // A failed run reports on the error stream alone and leaves no output file behind, not even an
    // empty one.
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(dir.file("Newempty.plt")));
}

// A folder given as the source gets the same message as a missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchFailure,
    ::testing::Values(FailureCase{"Missing", {"{dir}/nope.plt"}, 1, "korvelin: {dir}/nope.plt: File does not exist.\n"},
                      FailureCase{
                          "Empty", {"{dir}/empty.plt"}, 1, "korvelin: {dir}/empty.plt: Read beyond end of file\n"},
                      FailureCase{"Folder", {"{dir}"}, 1, "korvelin: {dir}: File does not exist.\n"},
                      FailureCase{"NoSource", {}, 2, "korvelin subtract: SOURCE is required"},
                      FailureCase{"UnknownOption", {"{dir}/empty.plt", "--frobnicate"}, 2, "korvelin subtract: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchCommand, HelpNamesEveryOption)
{
    const BatchRun run = runBatch({"--help"});
    EXPECT_EQ(run.code, 0);
    for (const char* option : {"SOURCE", "--output", "--dump", "--help", "--version"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

// Each option shows the type the manual page gives it, never CLI11's own labels ("INT:X,Y").
TEST(BatchCommand, HelpNamesEachOptionsValueAsTheManualDoes)
{
    const BatchRun run = runBatch({"--help"});
    ASSERT_EQ(run.code, 0);
    // The two spaces before and the one after make the whole label match: "--drill FILE" with
    // something attached to it would not be found.
    for (const char* option :
         {"SOURCE FILE", "-o,--output FILE", "--dump DIR", "--drill FILE", "--drill-at X,Y|auto", "--scale PERCENT",
          "--tolerance MIL", "--own-diameter MIL", "--tool N=MIL", "--shape SHAPE", "--hpgl-mask FILE",
          "--hpgl-mask-at X,Y|auto", "--pen-width MM", "--line-width PX", "--bitmap-mask FILE", "--bitmap-mask-at X,Y"})
        EXPECT_NE(run.out.find(std::string("  ") + option + " "), std::string::npos) << option << "\n" << run.out;
    // The colon tells an unwanted label from a wanted one: ":X,Y" does not occur in "--drill-at
    // X,Y|auto", but it does in "INT:X,Y".
    for (const char* label : {"INT", "TEXT", ":X,Y", ":PERCENT", "[-99 - 999]", ":{"})
        EXPECT_EQ(run.out.find(label), std::string::npos) << label << "\n" << run.out;
}

TEST(BatchCommand, HelpGivesTheUnitsAndWhatANegativeLineWidthDoes)
{
    const std::string help = runBatch({"--help"}).out;
    // Gives the help from the option to the end of that line, or an empty string when the option
    // is missing, so that the searches below fail instead of reading another option's text.
    const auto lineOf = [&help](const std::string& option) {
        const auto at = help.find("  " + option + " ");
        return at == std::string::npos ? std::string() : help.substr(at, help.find('\n', at) - at);
    };
    EXPECT_NE(lineOf("--tolerance").find("in mil"), std::string::npos) << lineOf("--tolerance");
    EXPECT_NE(lineOf("--line-width").find("a negative width all draw one pixel"), std::string::npos)
        << lineOf("--line-width");
}

// An output cut short (exit code 3) must not leave the plotter's pen on the paper.
TEST(BatchCommand, AnOutputCutShortEndsWithThePenUp)
{
    TempDir dir;
    // Without the full mode reading stops at LB, before the source's own PU. The PU that ends the
    // expected output is therefore added by the program.
    const std::string source = dir.write("deska.plt", "IN;\r\nPA 20,20;\r\nPD;\r\nPA 200,100;\r\nLBtext;\r\nPU;\r\n");
    const BatchRun run = runBatch({source, "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_EQ(readFile(dir.file("out.plt")), "IN;\r\nPA 20,20;PD;\r\nPA 200,100;\r\nPU;\r\n");
}

TEST(BatchCommand, RealPlotsStopAtTheFirstArcAndSaySo)
{
    // The macro skips by returning from the function it stands in, so it belongs in the test body,
    // before the sample is used.
    KORVELIN_REQUIRE_SAMPLES();
    TempDir dir;
    const BatchRun run =
        runBatch({(samplesDir() / "eagle-dip8sample" / "dip8sample.hpgl").string(), "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 3) << run.err;  // written, but cut short
    EXPECT_NE(run.err.find("warning: "), std::string::npos);
    // The warning quotes the command that stopped the reading, so that it can be found in the
    // plot.
    EXPECT_NE(run.err.find("\"AA 245,420,-180.00;\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("257"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace korvelin::test

namespace korvelin::test {
namespace {

// A Session is built on a Notices object; this one drops the messages, as the test looks at
// pictures only.
class QuietNotices : public Notices {
public:
    void notice(const std::string&) override {}
};

// The hole centres of a drill file in 1/100000 inch, as plotter points.
std::vector<std::pair<int, int>> holeCentres(const std::string& drillFile)
{
    std::vector<std::pair<int, int>> centres;
    std::istringstream in(readFile(drillFile));
    for (std::string line; std::getline(in, line);) {
        int x = 0;
        int y = 0;
        // Lines that do not start with both an X and a Y number, such as the header and tool
        // lines, yield fewer than two values and are passed over. A plotter unit is 0.025 mm, so
        // an inch has 1016: X50000Y25000 becomes 508,254.
        if (std::sscanf(line.c_str(), "X%dY%d", &x, &y) == 2)
            centres.emplace_back(int(std::lround(x * 1016.0 / 100000)), int(std::lround(y * 1016.0 / 100000)));
    }
    return centres;
}

// The pixels of a 24-bit BMP written by the program whose red byte is below 250.
int maskedPixelsInBmp(const std::string& path)
{
    const std::string bmp = readFile(path);
    // A missing file reads as an empty string and ends here too; -1 then fails a check for more
    // than 0 pixels.
    if (bmp.size() < 54)
        return -1;
    // Puts together a little-endian number. The cast to an unsigned byte comes first, since a char
    // of 128 or more may be negative and would spread its sign over the higher bits.
    const auto read32 = [&bmp](std::size_t at) {
        return int(std::uint8_t(bmp[at])) | int(std::uint8_t(bmp[at + 1])) << 8 | int(std::uint8_t(bmp[at + 2])) << 16 |
               int(std::uint8_t(bmp[at + 3])) << 24;
    };
    // The info header holds the width at byte 18 and the height at byte 22.
    const int width = read32(18);
    const int height = read32(22);
    // Rounds a row up to a multiple of 4 bytes: 110 pixels take 330 bytes, 333 with the added 3,
    // and clearing the two lowest bits leaves 332.
    const std::size_t rowBytes = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    int masked = 0;
    // A pixel is stored as blue, green, red, hence the offset 2 for red. The order of the rows
    // does not matter to a count.
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x)
            masked += std::uint8_t(bmp[54 + r * rowBytes + std::size_t(x) * 3 + 2]) < 250;
    return masked;
}

// Checks the result by drawing it: the written plot is loaded again as a source, and its picture
// is compared with the original's at every hole centre.
TEST(BatchCommand, DrillMaskLiftsThePenOverEveryHoleCentre)
{
    TempDir dir;
    const std::string plot = (demoDir() / "demo.plt").string();
    const std::string drill = (demoDir() / "demo.drl").string();
    const BatchRun run =
        runBatch({plot, "--drill", drill, "-o", dir.file("Newdemo.plt"), "--dump", dir.path().string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.file("drill.bmp")));
    EXPECT_GT(maskedPixelsInBmp(dir.file("work.bmp")), 0) << "work.bmp must hold the composed drill layer";

    QuietNotices notices;
    // Each plot gets its own session, so that both pictures exist at the same time.
    Session before(notices);
    before.loadSource(plot);
    Session after(notices);
    after.loadSource(dir.file("Newdemo.plt"));
    const Bitmap& drawn = before.images.Image1.picture();
    const Bitmap& replotted = after.images.Image1.picture();
    // The row computed below is valid for both pictures only if they have the same size.
    ASSERT_EQ(replotted.width(), drawn.width());
    ASSERT_EQ(replotted.height(), drawn.height());
    const auto centres = holeCentres(drill);
    // With no centres the loop would check nothing and the test would pass.
    ASSERT_FALSE(centres.empty());
    for (const auto& [x, y] : centres) {
        // Plotter y grows upwards and picture rows grow downwards, so y = 0 is the last row,
        // height - 1.
        const int row = drawn.height() - y - 1;
        // The centre must have been inked before; otherwise finding it white afterwards would
        // prove nothing.
        EXPECT_NE(drawn.pixel(x, row), White) << "the pad at " << x << "," << y << " covers its centre";
        EXPECT_EQ(replotted.pixel(x, row), White) << "the pen was not lifted at " << x << "," << y;
    }
}

TEST(BatchCommand, ToolOptionsAreCheckedAgainstTheDrillFile)
{
    TempDir dir;
    const std::string plot = (demoDir() / "demo.plt").string();
    const std::string drill = (demoDir() / "demo.drl").string();
    // Whether tool 9 exists is known only from the drill file, yet the refusal counts as a usage
    // error and comes before the output is written.
    const BatchRun unknownTool = runBatch({plot, "--drill", drill, "--tool", "9=40", "-o", dir.file("a.plt")});
    EXPECT_EQ(unknownTool.code, 2);
    EXPECT_NE(unknownTool.err.find("--tool 9=40"), std::string::npos) << unknownTool.err;
    EXPECT_FALSE(fs::exists(dir.file("a.plt")));
    const BatchRun badPlace = runBatch({plot, "--drill", drill, "--drill-at", "3,x"});
    EXPECT_EQ(badPlace.code, 2);
    // The counterpart to the refusals: a tool the file does have, with a new diameter and another
    // hole shape, is accepted.
    const BatchRun wider =
        runBatch({plot, "--drill", drill, "--tool", "1=80", "--shape", "square", "-o", dir.file("b.plt")});
    EXPECT_EQ(wider.code, 0) << wider.err;
}

}  // namespace
}  // namespace korvelin::test

namespace korvelin::test {
namespace {

TEST(BatchCommand, ArcsOptionDrawsTheWholeRealPlot)
{
    KORVELIN_REQUIRE_SAMPLES();
    TempDir dir;
    const std::string plot = (samplesDir() / "eagle-dip8sample" / "dip8sample.hpgl").string();
    // The run without the option is needed twice: for its hint, and as the shorter file that the
    // whole plot must exceed.
    const BatchRun stopped = runBatch({plot, "-o", dir.file("a.plt")});
    EXPECT_NE(stopped.err.find("(use --full-hpgl to read it)"), std::string::npos) << stopped.err;
    const BatchRun whole = runBatch({plot, "--arcs", "-o", dir.file("b.plt")});
    EXPECT_EQ(whole.code, 0) << whole.err;
    EXPECT_EQ(whole.err, "");
    EXPECT_GT(readFile(dir.file("b.plt")).size(), readFile(dir.file("a.plt")).size());
}

TEST(BatchCommand, FullHpglOptionReadsAPlotWithFilledPads)
{
    KORVELIN_REQUIRE_SAMPLES();
    TempDir dir;
    const std::string plot = (samplesDir() / "kicad-laser" / "laser-B_Cu.plt").string();
    const BatchRun stopped = runBatch({plot, "-o", dir.file("a.plt")});
    EXPECT_NE(stopped.err.find("\"VS20;\""), std::string::npos) << stopped.err;
    EXPECT_NE(stopped.err.find("(use --full-hpgl to read it)"), std::string::npos) << stopped.err;
    // Both spellings of the option must switch on the same reading.
    for (const char* option : {"--full-hpgl", "--arcs"}) {
        const BatchRun whole = runBatch({plot, option, "-o", dir.file("b.plt")});
        EXPECT_EQ(whole.code, 0) << whole.err;
        EXPECT_EQ(whole.err, "") << option;
        const std::string out = readFile(dir.file("b.plt"));
        // PM opens and closes a polygon in HPGL. The filled areas must arrive as plain strokes
        // instead, which is why the output grows to more than ten times the source.
        EXPECT_EQ(out.find("PM"), std::string::npos) << option;
        EXPECT_GT(out.size(), 10 * readFile(plot).size()) << "fills written as hatching";
    }
}

// The full mode stops only at its limits now: a command longer than it reads.
TEST(BatchCommand, NoHintWhenTheFullModeItselfStops)
{
    TempDir dir;
    std::string points;
    // Adds points until the text is just past the limit, so that the PA built from it is too long
    // whatever the limit is set to.
    while (points.size() <= HpglEngine::FullTextLimit)
        points += "10,10,";
    const std::string plot = dir.write("p.plt", "IN;PA 10,10;PD;PA " + points + "20,10;PU;");
    const BatchRun run = runBatch({plot, "--full-hpgl", "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 3) << run.err;
    // The long PA is the fourth command, after IN, PA and PD.
    EXPECT_NE(run.err.find("(příkaz č. 4,"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("--full-hpgl"), std::string::npos) << run.err;
}

TEST(BatchCommand, CommandsTheFullModeCannotDrawAreReportedAndThePlotIsComplete)
{
    TempDir dir;
    // The label ends at the character \x03. The literal is split right after it because B is a
    // hexadecimal digit and would otherwise be taken into the escape.
    const std::string plot = dir.write("p.plt", "IN;PA 10,10;PD;PA 20,10;LBtext\x03"
                                                "BZ 1,2,3,4,5,6;IW;BZ 1,2,3,4,5,6;PA 20,20;PU;");
    const BatchRun run = runBatch({plot, "--full-hpgl", "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 0) << run.err;
    // Two BZ and one IW make 3. The label is not counted, and the exit code stays 0 because the
    // reading goes on to the last PA.
    EXPECT_EQ(run.err, "warning: 3 commands not drawn: BZ (×2), IW\n");
    EXPECT_NE(readFile(dir.file("out.plt")).find("PA 20,20;"), std::string::npos);
}

TEST(BatchCommand, PrintsTheUnitTheDrillFileWasReadIn)
{
    TempDir dir;
    const std::string plot = dir.write("p.plt", "IN;PA 100,100;PD;PA 200,100;PU;");
    // With three decimals X2540 is 2.540 mm, a tenth of an inch or about 102 plotter units, so the
    // hole lies by the left end of the stroke and not outside the drawing.
    const std::string metric = dir.write("m.drd", "M48\nMETRIC,TZ,000.000\nT1C0.813\n%\nM71\nT1\nX2540Y2540\nM30\n");
    const BatchRun run = runBatch({plot, "--drill", metric, "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "drill file read [mm → mil]\nwritten: " + dir.file("out.plt") + "\n");
}

}  // namespace
}  // namespace korvelin::test
