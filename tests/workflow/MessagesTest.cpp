// What the user is told: every failure names the file or the setting box it concerns, commands
// quoted from a file are shown escaped, and the batch command's exit codes and warnings tell a
// script what happened.
#include "BatchRun.h"
#include "CaseNames.h"
#include "TestSupport.h"
#include "app/BatchCommand.h"
#include "workflow/CommandQuote.h"
#include "workflow/Session.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

const std::string Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
// A file with one tool and two holes that gives no warning, for the tests in which the drill file
// itself must not be the cause of a failure.
const std::string Drill = "M48\nINCH\nT1C0.032\n%\nT1\nX00000Y00000\nX29528Y29528\nM30\n";
// The length is given because the literal contains NUL bytes, at the first of which a plain
// conversion would stop. The literal is split after \x7F because a hex escape takes every hex
// digit that follows, and E is one. The semicolon is what ends the first command.
const std::string Elf = std::string("\x7F"
                                    "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0\x3E\0;",
                                    21) +
                        "rest";

// ---------------------------------------------------------------------------------------------
// Quoting a command

struct QuoteCase {
    const char* name;
    std::string bytes;
    std::string quoted;
};

class CommandQuote : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(CommandQuote, ShowsControlAndHighBytesEscapedAndAtMost40Characters)
{
    // The limit applies to the text as shown, not to the bytes: one escaped byte takes four
    // characters.
    const std::string quoted = quoteCommand(GetParam().bytes);
    EXPECT_EQ(quoted, GetParam().quoted);
    EXPECT_LE(quoted.size(), QuoteLimit);
}

// Forty characters are kept whole. From 41 on the text is cut to at most 37, leaving room for the
// three dots. Escapes are not split, so the result may be shorter than the limit: nine of them and
// the dots make 39.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandQuote,
    ::testing::Values(QuoteCase{"Printable", "LT;", "LT;"}, QuoteCase{"Escape", "\x1B.(", "\\x1B.("},
                      QuoteCase{"DeleteAndHigh",
                                "\x7F"
                                "ELF\xC3\xA9",
                                "\\x7FELF\\xC3\\xA9"},
                      QuoteCase{"Nul", std::string("A\0B", 3), "A\\x00B"},
                      QuoteCase{"FortyExactly", std::string(40, 'x'), std::string(40, 'x')},
                      QuoteCase{"LongPrintable", std::string(41, 'x'), std::string(37, 'x') + "..."},
                      // Nine escapes make 36 characters; the tenth would pass 37 and is not split.
                      QuoteCase{"LongEscapes", std::string(20, '\xFF'),
                                "\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF..."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The batch command: failures name their file or box

struct NamedFailure {
    const char* name;
    std::vector<std::string> arguments;  // "{dir}" stands for the temporary folder
    // Compared in full, so a second message or a stray warning also fails the case.
    std::string err;                     // the whole of stderr
};

class BatchNamesTheFile : public ::testing::TestWithParam<NamedFailure> {};

// Every failure here comes from a file or a value, so the exit code is 1; mistakes in the form of
// the options are tested further down and give 2.
TEST_P(BatchNamesTheFile, PrintsKorvelinPathMessageAndWritesNothing)
{
    TempDir dir;
    dir.write("p.plt", Plot);
    dir.write("empty.plt", "");
    dir.write("d.drl", Drill);
    dir.write("empty.drl", "");
    // Two kinds of broken picture: this one is long enough to be read and recognised as no bitmap,
    // while the single byte of b.bmp ends in the middle of the header. They give different
    // messages.
    dir.write("text.bmp", "not a picture at all");
    dir.write("b.bmp", "B");
    // T3 is selected although the header defines no tool, so there is no diameter to draw its hole
    // with. The message writes the number with two digits, T03.
    const std::string undefinedTool = "M48\nINCH\n%\nT3\nX00000Y00000\nM30\n";
    dir.write("t3.drl", undefinedTool);
    std::vector<std::string> arguments;
    // The temporary folder is known only at run time, so the cases carry a placeholder, which is
    // replaced here and in the expected text below.
    for (const std::string& a : GetParam().arguments)
        arguments.push_back(inFolder(a, dir.path()));
    // Most cases leave the output out and get this one, so that the check for a file not written
    // has a known path. A case that is about the output brings its own.
    if (std::find(arguments.begin(), arguments.end(), "-o") == arguments.end())
        arguments.insert(arguments.end(), {"-o", dir.file("out.plt")});
    const BatchRun run = runBatch(arguments);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, inFolder(GetParam().err, dir.path()));
    EXPECT_FALSE(fs::exists(dir.file("out.plt")));
}

// A path is named after it has been made plain: {dir}/./x/../none.plt becomes {dir}/none.plt,
// though there is no folder x. A bad --tool value names the tool instead, since the drill file is
// not at fault. An empty file is told apart from a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchNamesTheFile,
    ::testing::Values(
        NamedFailure{"MissingSource", {"{dir}/none.plt"}, "korvelin: {dir}/none.plt: File does not exist.\n"},
        NamedFailure{"EmptySource", {"{dir}/empty.plt"}, "korvelin: {dir}/empty.plt: Read beyond end of file\n"},
        NamedFailure{"PathNamedInFull", {"{dir}/./x/../none.plt"}, "korvelin: {dir}/none.plt: File does not exist.\n"},
        NamedFailure{"MissingDrill",
                     {"{dir}/p.plt", "--drill", "{dir}/none.drl"},
                     "korvelin: {dir}/none.drl: File does not exist.\n"},
        NamedFailure{"EmptyDrill",
                     {"{dir}/p.plt", "--drill", "{dir}/empty.drl"},
                     "korvelin: {dir}/empty.drl: Read beyond end of file\n"},
        NamedFailure{"UndefinedTool",
                     {"{dir}/p.plt", "--drill", "{dir}/t3.drl"},
                     "korvelin: {dir}/t3.drl: Tool T03 has no diameter\n"},
        NamedFailure{"ToolDiameterNotANumber",
                     {"{dir}/p.plt", "--drill", "{dir}/d.drl", "--tool", "1=abc"},
                     "korvelin: tool T1: 'abc' is not a valid integer value\n"},
        NamedFailure{"EmptyHpglMask",
                     {"{dir}/p.plt", "--hpgl-mask", "{dir}/empty.plt"},
                     "korvelin: {dir}/empty.plt: Read beyond end of file\n"},
        NamedFailure{"NotAPicture",
                     {"{dir}/p.plt", "--bitmap-mask", "{dir}/text.bmp"},
                     "korvelin: {dir}/text.bmp: Bitmap image is not valid\n"},
        NamedFailure{"ShortPicture",
                     {"{dir}/p.plt", "--bitmap-mask", "{dir}/b.bmp"},
                     "korvelin: {dir}/b.bmp: Stream read error\n"},
        NamedFailure{"OutputFolderMissing",
                     {"{dir}/p.plt", "-o", "{dir}/no/such/folder/out.plt"},
                     "korvelin: {dir}/no/such/folder/out.plt: File not found\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Usage errors: found before any file is read

struct UsageCase {
    const char* name;
    std::vector<std::string> options;
    // Only the option's name is looked for, so the rest of the wording may change without breaking
    // the test.
    std::string option;  // the option the message must name
};

class BatchUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(BatchUsage, ExitsWith2NamingTheOptionBeforeReadingAnyFile)
{
    TempDir dir;
    // The source does not exist: a usage error must be found before it is looked at.
    std::vector<std::string> arguments{dir.file("none.plt")};
    // The options follow a source argument that is valid in form, so the option alone is to blame
    // for the exit code.
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const BatchRun run = runBatch(arguments);
    EXPECT_EQ(run.code, 2) << run.err;
    // rfind with position 0 tests whether the text starts with the prefix, without searching
    // further.
    EXPECT_EQ(run.err.rfind("korvelin subtract: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(GetParam().option), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("File does not exist"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// A scale must be a whole number above zero. Zero is refused here already, before the session
// could fail on it with a division by zero. The value -5 begins with a dash like an option, yet
// the message must still name --bitmap-mask-at. A place takes exactly two numbers.
INSTANTIATE_TEST_SUITE_P(Cases, BatchUsage,
                         ::testing::Values(UsageCase{"ScaleZero", {"--scale", "0"}, "--scale"},
                                           UsageCase{"ScaleEmpty", {"--scale", ""}, "--scale"},
                                           UsageCase{"ScaleNegative", {"--scale", "-50"}, "--scale"},
                                           UsageCase{"ScaleNotANumber", {"--scale", "abc"}, "--scale"},
                                           UsageCase{"ScaleFraction", {"--scale", "50.5"}, "--scale"},
                                           UsageCase{"DrillAtOneNumber", {"--drill-at", "5"}, "--drill-at"},
                                           UsageCase{"HpglMaskAtOneNumber", {"--hpgl-mask-at", "5"}, "--hpgl-mask-at"},
                                           UsageCase{
                                               "BitmapMaskAtOneNumber", {"--bitmap-mask-at", "-5"}, "--bitmap-mask-at"},
                                           UsageCase{"PlaceWithThreeNumbers", {"--drill-at", "1,2,3"}, "--drill-at"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refusals above: a plus sign, a negative coordinate and spaces around the
// numbers are all accepted. The plain test can share the name BatchUsage because the parameterised
// ones are registered as Cases/BatchUsage.
TEST(BatchUsage, AScaleAndPlacesOfTheRightFormStillWork)
{
    TempDir dir;
    const std::string source = dir.write("p.plt", Plot);
    const std::string drill = dir.write("d.drl", Drill);
    const BatchRun run =
        runBatch({source, "--drill", drill, "--scale", "+50", "--drill-at", " -3 , 4", "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.file("out.plt")));
}

// ---------------------------------------------------------------------------------------------
// A plot that is not a plot, and a plot cut short

TEST(BatchPlots, ABinarySourceIsRefusedWithItsFirstCommandEscaped)
{
    TempDir dir;
    // The file has no extension, so it is judged by its content.
    const std::string source = dir.write("program", Elf);
    const BatchRun run = runBatch({source, "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("korvelin: " + source + ": " + notice::NotAPlot + " ", 0), 0u) << run.err;
    // Control bytes never enter a command; DEL and the bytes above 126 do, and are shown escaped.
    EXPECT_NE(run.err.find("\"\\x7FELF>;\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x7F'), std::string::npos) << "a raw control byte reached the terminal";
    EXPECT_FALSE(fs::exists(dir.file("out.plt")));
    // Nor may a file appear under the name made of "New" and the source's own name.
    EXPECT_FALSE(fs::exists(dir.file("Newprogram")));
}

// Exit code 3 stands between success and failure: the output exists but is incomplete. A script
// that tests only for the file would miss this.
TEST(BatchPlots, APlotCutShortIsWrittenWithAWarningAndExit3)
{
    TempDir dir;
    // The bare LT; is where the conversion stops. What comes before it is written; the line to
    // 600,600 after it is dropped.
    const std::string source = dir.write("p.plt", "IN;PU;PA 10,10;PD;PA 60,10;PU;LT;PA 500,500;PD;PA 600,600;");
    const BatchRun run = runBatch({source, "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(run.out, "written: " + dir.file("out.plt") + "\n");
    // Only the beginning is compared, up to the quoted command.
    EXPECT_EQ(run.err.rfind("warning: Výstup končí před příkazem \"LT;\"", 0), 0u) << run.err;
    EXPECT_NE(readFile(dir.file("out.plt")).find("PA 60,10;"), std::string::npos);
    // The number 500 occurs in the source only after LT;, so its absence shows that nothing beyond
    // the stop was written.
    EXPECT_EQ(readFile(dir.file("out.plt")).find("500"), std::string::npos) << "the output ends before LT";
}

// A mask cut short gives a warning and exit code 0, where a source cut short gives 3: the mask's
// drawing ends early, but the output is still written to its end. The warning names the option as
// well as the path.
TEST(BatchPlots, AMaskCutShortIsWarnedAboutByItsPath)
{
    TempDir dir;
    const std::string source = dir.write("p.plt", Plot);
    // An 8-bit terminal control (CSI) that must not reach the terminal as it is.
    const std::string mask = dir.write("m.plt", "IN;PA 0,0;PD;PA 50,0;\x9B"
                                                "5m;PA 90,90;");
    const BatchRun run = runBatch({source, "--hpgl-mask", mask, "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 0) << "the output itself is whole";
    EXPECT_EQ(run.err.rfind("warning: --hpgl-mask: " + mask + ": Kresba končí před příkazem \"\\x9B5m;\"", 0), 0u)
        << run.err;
}

TEST(BatchPlots, HelpExplainsEveryExitCode)
{
    const BatchRun run = runBatch({"--help"});
    EXPECT_EQ(run.code, 0);
    // The spaces on both sides keep a digit inside another number or word from passing for an exit
    // code's line.
    for (const char* line : {"  0  ", "  1  ", "  2  ", "  3  "})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
}

// ---------------------------------------------------------------------------------------------
// Drill files without holes

struct NoHolesCase {
    const char* name;
    std::string drill;
    bool warned;
    // Cases that leave this out expect the notice for a file without holes. The value is used only
    // when warned is true.
    const char* warning = notice::NoHoles;
};

class BatchDrillHoles : public ::testing::TestWithParam<NoHolesCase> {};

TEST_P(BatchDrillHoles, WarnsNamingTheFileWhenNoHoleReachesTheLayer)
{
    // Having no holes is not an error: the output is written and the exit code is 0 in every case,
    // with or without the warning.
    TempDir dir;
    const std::string source = dir.write("p.plt", Plot);
    const std::string drill = dir.write("d.drl", GetParam().drill);
    const BatchRun run = runBatch({source, "--drill", drill, "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.file("out.plt")));
    const std::string warning = "warning: " + drill + ": " + GetParam().warning + "\n";
    // Without a warning stderr must be empty, which also catches a warning of another kind.
    EXPECT_EQ(run.err, GetParam().warned ? warning : "");
}

// Text that is no drill file at all is read without a failure and simply yields no holes. In
// OnlyReachingIn the hole's centre lies left of the drawing, but its edge reaches in, so it does
// not count as outside. In AllOutside one hole is too far out and the other has a negative X.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchDrillHoles,
    ::testing::Values(NoHolesCase{"Holes", Drill, false},
                      NoHolesCase{"Garbage", "this is not a drill file\nat all\n", true},
                      NoHolesCase{"ToolsButNoHoles", "M48\nINCH\nT1C0.032\n%\nM30\n", true},
                      NoHolesCase{"AllOutside", "M48\nINCH\nT1C0.032\n%\nT1\nX900000Y900000\nX-90000Y00000\nM30\n",
                                  true, "2 holes lie outside the drawing"},
                      NoHolesCase{"OnlyReachingIn", "M48\nINCH\nT1C0.032\n%\nT1\nX-01000Y01000\nM30\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The session: what each failure names

class QuietNotices : public Notices {
public:
    // Drops the texts, since these tests look at the exceptions. The class is in an unnamed
    // namespace, so another test file can have one of the same name.
    void notice(const std::string&) override {}
};

struct SubjectCase {
    const char* name;
    // Receives the folder too, because a case may need to change a file between two steps of the
    // session.
    std::function<void(Session&, const TempDir&)> command;
    // Tells whether the name is that of a settings box, a tool or a file, so that a caller need
    // not guess it from the text.
    ErrorSubject::Kind kind;
    std::string subject;  // "{dir}" stands for the temporary folder
    std::string message;
};

class SessionSubjects : public ::testing::TestWithParam<SubjectCase> {};

TEST_P(SessionSubjects, AFailureNamesWhatItConcerns)
{
    TempDir dir;
    dir.write("p.plt", Plot);
    dir.write("d.drl", Drill);
    dir.write("m.plt", Plot);
    QuietNotices notices;
    Session session(notices);
    // The command must throw an Error. An exception of another type is not caught here and is
    // reported by GoogleTest as a failure.
    try {
        GetParam().command(session, dir);
        // FAIL() records the failure and returns from the test. It does not throw, so the handler
        // below is not entered by it.
        FAIL() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
        EXPECT_EQ(e.subject().kind, GetParam().kind);
        EXPECT_EQ(e.subject().name, inFolder(GetParam().subject, dir.path()));
    }
}

// Both save cases need a source loaded first; without one there would be no path to name.
void loadPlot(Session& s, const TempDir& dir)
{
    s.loadSource(dir.file("p.plt"));
}

// The setting cases expect the box's label as the user sees it, not the name of the field: Edit1
// is reported as "Měřítko". The message alone would not tell which box holds the bad value.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionSubjects,
    ::testing::Values(SubjectCase{"DrillScaleNotANumber",
                                  [](Session& s, const TempDir& dir) {
                                      s.settings.Edit1 = "1x";
                                      s.loadDrill(dir.file("d.drl"));
                                  },
                                  ErrorSubject::Kind::Box, "Měřítko", "'1x' is not a valid integer value"},
                      SubjectCase{"DrillScaleZero",
                                  [](Session& s, const TempDir& dir) {
                                      // Zero is a valid integer, so this fails later than "1x"
                                      // does, in the calculation; the box must be named all the
                                      // same.
                                      s.settings.Edit1 = "0";
                                      s.loadDrill(dir.file("d.drl"));
                                  },
                                  ErrorSubject::Kind::Box, "Měřítko", "Floating point division by zero"},
                      SubjectCase{"Tolerance",
                                  [](Session& s, const TempDir& dir) {
                                      // An empty box is an error, not a zero.
                                      s.settings.Edit3 = "";
                                      s.loadDrill(dir.file("d.drl"));
                                  },
                                  ErrorSubject::Kind::Box, "+/-Tolerance", "'' is not a valid integer value"},
                      SubjectCase{"OwnDiameter",
                                  [](Session& s, const TempDir& dir) {
                                      // Selects the user's own diameter, so that the load takes it
                                      // from Edit4. The space inside "3 2" makes it no integer.
                                      s.settings.RadioButton2 = true;
                                      s.settings.Edit4 = "3 2";
                                      s.loadDrill(dir.file("d.drl"));
                                  },
                                  ErrorSubject::Kind::Box, "Vlastní průměr", "'3 2' is not a valid integer value"},
                      SubjectCase{"ToolDiameterOnRedraw",
                                  [](Session& s, const TempDir& dir) {
                                      s.loadDrill(dir.file("d.drl"));
                                      // The load fills the tool table, so the text can be spoilt
                                      // only afterwards, and the redraw is what reads it. It ends
                                      // in the letter O, not a zero. The subject is the tool of
                                      // the first row, T1.
                                      s.tools.rows().front().editText = "1O";
                                      s.redrawDrill();
                                  },
                                  ErrorSubject::Kind::Tool, "T1", "'1O' is not a valid integer value"},
                      SubjectCase{"LineWidth",
                                  [](Session& s, const TempDir& dir) {
                                      s.settings.Edit2 = "w";
                                      s.loadHpglMask(dir.file("m.plt"));
                                  },
                                  ErrorSubject::Kind::Box, "Tl.čáry", "'w' is not a valid integer value"},
                      SubjectCase{"MaskScale",
                                  [](Session& s, const TempDir& dir) {
                                      // The mask is scaled by the same box as the drill layer, so
                                      // a zero there fails in the same way and names the same box.
                                      s.settings.Edit1 = "0";
                                      s.loadHpglMask(dir.file("m.plt"));
                                  },
                                  ErrorSubject::Kind::Box, "Měřítko", "Floating point division by zero"},
                      SubjectCase{"SourceGoneBeforeTheSave",
                                  [](Session& s, const TempDir& dir) {
                                      loadPlot(s, dir);
                                      // The save reads the source again rather than using what was
                                      // loaded. Emptying the file after a good load therefore
                                      // makes the save fail, with the source's path as the
                                      // subject.
                                      dir.write("p.plt", "");  // emptied in place
                                      s.save();
                                  },
                                  ErrorSubject::Kind::File, "{dir}/p.plt", "Read beyond end of file"},
                      SubjectCase{"OutputFolderMissing",
                                  [](Session& s, const TempDir& dir) {
                                      loadPlot(s, dir);
                                      // The folder is not created for the save; the failure names
                                      // the output path, not the source.
                                      s.save(dir.file("missing/out.plt"));
                                  },
                                  ErrorSubject::Kind::File, "{dir}/missing/out.plt", "File not found"}),
    [](const auto& info) { return std::string(info.param.name); });

// The label is cut from the file's text, from the T up to the C, and is not made from the number:
// tool 1 is "T01" or "T1" depending on how it was written, and leading zeros survive as in "T001".
// What follows the diameter, such as F200, has no effect.
TEST(DrillLabels, AreTheToolNamesAsTheFileWritesThem)
{
    ToolTable table;
    EXPECT_EQ(table.add(1, 24, "T01C0.0236", Black).label, "T01");
    EXPECT_EQ(table.add(2, 20, "T1C0.508", Black).label, "T1");
    EXPECT_EQ(table.add(3, 20, "T12C0.8", Black).label, "T12");
    EXPECT_EQ(table.add(4, 20, "T001C0.8F200", Black).label, "T001");
}

}  // namespace
}  // namespace korvelin::test
