// The batch command's report follows the locale: LC_ALL, then LC_MESSAGES, then LANG decide;
// Czech for "cs…", English, exactly as before, for anything else. --help stays English.
#include "BatchRun.h"
#include "TestSupport.h"
#include "app/BatchTexts.h"

#include <cstdlib>
#include <optional>

namespace korvelin::test {
namespace {

// The three values a locale is chosen from, and the language expected. Null and the empty string
// are separate cases here, though both must count as not set.
struct LocaleCase {
    const char* name;
    const char* lcAll;  // null: not set
    const char* lcMessages;
    const char* lang;
    BatchLanguage language;
};

// Stands in the namespace of the type, where GoogleTest finds it by argument-dependent lookup, so
// that a case prints as its name and not as raw bytes with pointers in them.
void PrintTo(const LocaleCase& row, std::ostream* out)
{
    *out << row.name;
}

class BatchLanguageChoice : public ::testing::TestWithParam<LocaleCase> {};

// The values are passed as arguments, so these cases neither read nor change the environment of
// the test process.
TEST_P(BatchLanguageChoice, TheFirstSetVariableDecides)
{
    const LocaleCase& row = GetParam();
    EXPECT_EQ(batchLanguage(row.lcAll, row.lcMessages, row.lang), row.language);
}

// A variable that is set decides even when it does not ask for Czech: LC_ALL "C" wins over a Czech
// LANG. The check is case-sensitive, so "CS" means English.
INSTANTIATE_TEST_SUITE_P(
    Locales, BatchLanguageChoice,
    ::testing::Values(LocaleCase{"NoneSet", nullptr, nullptr, nullptr, BatchLanguage::English},
                      LocaleCase{"LangC", nullptr, nullptr, "C", BatchLanguage::English},
                      LocaleCase{"LangCzech", nullptr, nullptr, "cs_CZ.UTF-8", BatchLanguage::Czech},
                      LocaleCase{"LangCzechShort", nullptr, nullptr, "cs", BatchLanguage::Czech},
                      LocaleCase{"LangEnglish", nullptr, nullptr, "en_GB.UTF-8", BatchLanguage::English},
                      LocaleCase{"LcAllCzechOverLangC", "cs_CZ.UTF-8", nullptr, "C", BatchLanguage::Czech},
                      LocaleCase{"LcAllCOverCzechLang", "C", nullptr, "cs_CZ.UTF-8", BatchLanguage::English},
                      LocaleCase{"EmptyLcAllIsNotSet", "", nullptr, "cs_CZ.UTF-8", BatchLanguage::Czech},
                      LocaleCase{"LcMessagesOverLang", nullptr, "en_US.UTF-8", "cs_CZ.UTF-8", BatchLanguage::English},
                      LocaleCase{"LcMessagesCzech", nullptr, "cs_CZ.UTF-8", "C", BatchLanguage::Czech},
                      LocaleCase{"CapitalsAreNotCzech", nullptr, nullptr, "CS", BatchLanguage::English}),
    [](const auto& info) { return std::string(info.param.name); });

// The locale variables set for one test and put back afterwards.
class LocaleVariables {
public:
    // Clears all three variables before setting the wanted ones, so that an LC_ALL or LC_MESSAGES
    // of the shell that started the tests cannot decide. Null leaves a variable unset; LC_MESSAGES
    // stays unset in every case.
    LocaleVariables(const char* lcAll, const char* lang)
    {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // The value is copied before the variable is removed, as the pointer from getenv need
            // not stay valid after the environment changes.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        if (lcAll)
            ::setenv("LC_ALL", lcAll, 1);
        if (lang)
            ::setenv("LANG", lang, 1);
    }
    // Runs however the scope is left. A variable that was absent is removed again rather than set
    // to an empty string, so the two states are kept apart.
    ~LocaleVariables()
    {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                ::setenv(Names[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(Names[i]);
        }
    }
    // A copy would put the variables back a second time, at the end of its own life.
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

private:
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // One entry for each of Names, in the same order; the destructor pairs them by index.
    std::vector<std::optional<std::string>> saved_;
};

// The batch command as `korvelin subtract` runs it: in the language of the environment.
BatchRun runInLocale(const char* lcAll, const char* lang, const std::vector<std::string>& arguments)
{
    // Has to be a named object: it lives to the end of the function, so the variables are in force
    // while the language is read and the command runs. A temporary would put them back at once.
    const LocaleVariables locale(lcAll, lang);
    std::ostringstream out;
    std::ostringstream err;
    const int code = runBatchCommand(arguments, out, err, batchLanguageOfEnvironment());
    return {code, out.str(), err.str()};
}

// A square outline with sides of 300 units, all of it drawn with the pen down.
const char* const Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
// Three holes far to the right of the plot, in a format the file names.
const char* const FarDrill = "M48\nINCH,TZ\nT1C0.032\n%\nT1\nX90000Y00000\nX91000Y00000\nX92000Y00000\nM30\n";

// The locale of a run and whether its report is expected in Czech; otherwise it must equal the
// English one.
struct RunCase {
    const char* name;
    const char* lcAll;
    const char* lang;
    bool czech;
};

void PrintTo(const RunCase& row, std::ostream* out)
{
    *out << row.name;
}

class BatchReportLanguage : public ::testing::TestWithParam<RunCase> {
protected:
    TempDir dir;
    // Writes the inputs anew on each call and gives the arguments for them. The paths stay the
    // same within a test, so two reports can be compared as whole strings.
    std::vector<std::string> work(const std::string& output)
    {
        return {dir.write("deska.plt", Plot), "--drill", dir.write("far.drl", FarDrill), "-o", dir.file(output)};
    }
};

TEST_P(BatchReportLanguage, ReportsInTheLocalesLanguage)
{
    const RunCase& row = GetParam();
    // runBatch names no language, which makes its report the English reference. Both runs write to
    // the same file name because the report contains it.
    const BatchRun english = runBatch(work("english.plt"));
    const BatchRun run = runInLocale(row.lcAll, row.lang, work("english.plt"));
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(english.code, 0) << english.err;
    if (!row.czech) {
        EXPECT_EQ(run.out, english.out);
        EXPECT_EQ(run.err, english.err);
        EXPECT_NE(english.out.find("written: "), std::string::npos) << english.out;
        return;
    }
    EXPECT_NE(run.out.find("vrtací soubor načten [inch → mil]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("zapsáno: " + dir.file("english.plt")), std::string::npos) << run.out;
    // Czech has its own form for 2 to 4 things: three holes are "otvory", while larger numbers
    // such as 1720 take "otvorů".
    EXPECT_NE(run.err.find("varování: " + dir.file("far.drl") + ": 3 otvory leží mimo výkres."), std::string::npos)
        << run.err;
    // The Czech texts must replace the English ones, not stand beside them.
    EXPECT_EQ(run.out.find("written"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
}

TEST_P(BatchReportLanguage, HelpStaysEnglish)
{
    // Compares the whole help text, so a single translated line in it would fail the Czech cases.
    EXPECT_EQ(runInLocale(GetParam().lcAll, GetParam().lang, {"--help"}).out, runBatch({"--help"}).out);
}

INSTANTIATE_TEST_SUITE_P(Locales, BatchReportLanguage,
                         ::testing::Values(RunCase{"LangC", nullptr, "C", false},
                                           RunCase{"LangCzech", nullptr, "cs_CZ.UTF-8", true},
                                           RunCase{"LcAllCzech", "cs_CZ.UTF-8", "C", true},
                                           RunCase{"LcAllCOverCzechLang", "C", "cs_CZ.UTF-8", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts the window has in Czech read the same in the batch command.
TEST(BatchCzechTexts, ReadAsTheWindowsDo)
{
    // The texts are asked for directly, with the language given, so the environment plays no part.
    const BatchTexts czech(BatchLanguage::Czech);
    EXPECT_EQ(czech.holesOutside(1700, 1720), "1700 z 1720 otvorů leží mimo výkres.");
    GerberFigures figures;
    // Czech writes the pen as "0,30", with a comma and two decimals, English as "0.3". The 1234.5
    // mm drawn are 1.2345 m and show as 1,23 or 1.23.
    figures.penWidthMm = 0.3;
    figures.plot.paths = 12;
    figures.plot.penDownMm = 1234.5;
    figures.holes = 4;
    figures.narrowPlaces = 3;
    EXPECT_EQ(czech.gerberPlotted(figures), "Gerber: pero 0,30 mm, drah 12, 1,23 m kresby, otvorů 4");
    EXPECT_EQ(czech.narrowPlaces(figures), "3 místa užší než pero (0,30 mm); kreslí se podél své středové čáry");
    // The numbers are the move in x and y, the holes on ink and all holes.
    EXPECT_EQ(czech.aligned({0, -8400, 1718, 1720}, MaskLayer::Drill),
              "vrstva vrtání zarovnána o 0, -8400 px: 1718 z 1720 otvorů na kresbě");
    const BatchTexts english(BatchLanguage::English);
    EXPECT_EQ(english.gerberPlotted(figures),
              "Gerber layer plotted with a 0.3 mm pen: 12 paths, 1.23 m pen down, 4 holes cut");
    EXPECT_EQ(english.aligned({0, -8400, 1718, 1720}, MaskLayer::Drill),
              "drill layer aligned: moved by 0, -8400 px: 1718 of 1720 holes on ink");
}

TEST(BatchCzechTexts, AUsageErrorPointsToTheHelpInCzech)
{
    // An unknown option is enough to bring up the pointer to the help; the lines above it are
    // tested with the failure cases below.
    const BatchRun run = runInLocale(nullptr, "cs_CZ.UTF-8", {"--no-such-option"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("Zkuste 'korvelin subtract --help'."), std::string::npos) << run.err;
}

// A failure keeps its own message in every language; under a Czech locale one Czech line below it
// says what to do, and the pointer to the help reads Czech.
struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;  // "{dir}" stands for the test's folder
    int code;
    std::string advice;  // the Czech line, after "korvelin: " or "korvelin subtract: "
};

void PrintTo(const FailureCase& row, std::ostream* out)
{
    *out << row.name;
}

class BatchFailureLanguage : public ::testing::TestWithParam<FailureCase> {
protected:
    TempDir dir;
    // Writes every input a case may name, then puts the folder into the case's arguments. One
    // replacement for each argument is enough, as none of the cases has "{dir}" twice in one.
    std::vector<std::string> arguments()
    {
        dir.write("deska.plt", Plot);
        dir.write("empty.plt", "");
        dir.write("text.bmp", "not a picture");
        // The file defines tool T1 but drills with T3, so the hole has no diameter.
        dir.write("t3.drl", "M48\nINCH\nT1C0.032\n%\nT3\nX01000Y01000\nM30\n");
        std::vector<std::string> result;
        // Taken by value, since the placeholder is replaced in it and the parameter itself is
        // constant.
        for (std::string argument : GetParam().arguments) {
            if (const auto at = argument.find("{dir}"); at != std::string::npos)
                argument.replace(at, 5, dir.path().string());
            result.push_back(argument);
        }
        return result;
    }
};

// Builds the expected Czech text from the English run: its message unchanged, then the advice,
// then the pointer to the help if the English text ends with one.
TEST_P(BatchFailureLanguage, TheMessageStaysAndACzechLineSaysWhatToDo)
{
    const FailureCase& row = GetParam();
    const BatchRun english = runInLocale(nullptr, "C", arguments());
    const BatchRun czech = runInLocale(nullptr, "cs_CZ.UTF-8", arguments());
    ASSERT_EQ(english.code, row.code) << english.err;
    EXPECT_EQ(czech.code, row.code);
    EXPECT_EQ(czech.out, english.out);
    // Under the "C" locale the output must match a run for which no language was given.
    EXPECT_EQ(english.err, runBatch(arguments()).err) << "English as it always was";

    const std::string tryHelp = "Try 'korvelin subtract --help'.\n";
    // The length is compared first: for a shorter text the subtraction would wrap round and
    // compare would throw.
    const bool pointsToHelp = english.err.size() >= tryHelp.size() &&
                              english.err.compare(english.err.size() - tryHelp.size(), tryHelp.size(), tryHelp) == 0;
    const std::string message = english.err.substr(0, english.err.size() - (pointsToHelp ? tryHelp.size() : 0));
    // An empty message would let the comparison below pass with the advice alone.
    ASSERT_FALSE(message.empty());
    // The advice carries the prefix of its kind of failure: usage errors name the subcommand, the
    // others only the program.
    const std::string program = row.code == 2 ? "korvelin subtract: " : "korvelin: ";
    EXPECT_EQ(czech.err,
              message + program + row.advice + "\n" + (pointsToHelp ? "Zkuste 'korvelin subtract --help'.\n" : ""));
}

// The code 1 rows fail on what a file contains or on its absence; the code 2 rows fail on the
// command line itself, mostly with a good source beside the wrong option.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchFailureLanguage,
    ::testing::Values(
        FailureCase{"MissingSource", {"{dir}/nope.plt"}, 1, "Soubor neexistuje; zkontrolujte jeho název a cestu."},
        FailureCase{"EmptySource", {"{dir}/empty.plt"}, 1, "Soubor je zřejmě neúplný; vytvořte jej znovu."},
        FailureCase{"NoPicture",
                    {"{dir}/deska.plt", "--bitmap-mask", "{dir}/text.bmp"},
                    1,
                    "Obrázek nelze přečíst; zvolte obrázek BMP, nebo jej uložte znovu ve formátu BMP."},
        FailureCase{"ToolWithoutDiameter",
                    {"{dir}/deska.plt", "--drill", "{dir}/t3.drl"},
                    1,
                    "Nástroj nemá průměr; zkontrolujte čísla nástrojů ve vrtacím souboru, nebo jej zadejte volbou "
                    "--tool."},
        FailureCase{"NoSourceGiven",
                    {},
                    2,
                    "Chybí povinný argument: zadejte vstupní soubor (a hodnotu každé volby, která ji žádá)."},
        FailureCase{"UnknownOption", {"{dir}/deska.plt", "--frobnicate"}, 2, "Neznámá volba nebo argument navíc."},
        FailureCase{"ScaleNotANumber",
                    {"{dir}/deska.plt", "--scale", "abc"},
                    2,
                    "Neplatná hodnota volby; opravte ji podle nápovědy."},
        FailureCase{"ToolWithoutDrill",
                    {"{dir}/deska.plt", "--tool", "1=32"},
                    2,
                    "Tyto volby nelze takto spojit; nic nebylo zapsáno (viz korvelin subtract --help)."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::test
