// Loading the source and saving the subtracted file through the window, with the open dialog
// scripted.
#include "TestSupport.h"
#include "WindowFixture.h"
#include "app/window/DrawingView.h"

#include <QScrollArea>
#include <QScrollBar>

namespace korvelin::window::test {
namespace {

using korvelin::test::readFile;
using korvelin::test::TempDir;
namespace fs = std::filesystem;

// A line from plotter point (0, 0) to (900, 500).
const char* const Diagonal = "IN;SP1;PU;PA 0,0;PD;PA 900,500;PU;\n";
// A short line along plotter row 10 from X = 10 to X = 60.
const char* const ShortLine = "IN;PU;PA 10,10;PD;PA 60,10;PU;\n";

// Tests write small plots into `dir`, hand their paths to chooseSource and then compare the
// session's rasters, its state and the recorded dialogs. An empty optional stands for Cancel.
// gtest makes a new fixture for each test, so no loaded source or file is carried over.
class SourceCommands : public WindowTest {
protected:
    TempDir dir;

    // Returns its own copy in colour, so a test can keep it and compare it with the drawing after
    // a later command.
    Bitmap drawing() { return session().images.Image1.inColour(); }
    // A reference to the session's raster and not a copy: read it again after a load instead of
    // keeping it.
    const Bitmap& work() { return session().images.Image3.picture(); }

    static bool allWhite(const Bitmap& raster)
    {
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x)
                if (raster.pixel(x, y) != White)
                    return false;
        return true;
    }
};

TEST_F(SourceCommands, CancelChangesNothingAlsoWithASourceLoaded)
{
    // A source is loaded first so that Cancel has something it could destroy.
    chooseSource(dir.write("deska.plt", Diagonal));
    const Bitmap before = drawing();
    chooseSource(std::nullopt);
    EXPECT_EQ(session().state.SourceName, "deska.plt");
    EXPECT_EQ(drawing(), before);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(focused(), form1().Edit5);
}

struct MissingChoice {
    const char* name;
    bool folder;  // the chosen path names a folder
};

// gtest finds this by the type's namespace, so it must stay beside MissingChoice. Without it a
// failure would print the struct's raw bytes.
void PrintTo(const MissingChoice& choice, std::ostream* out)
{
    *out << choice.name;
}

class MissingSource : public SourceCommands, public ::testing::WithParamInterface<MissingChoice> {};

TEST_P(MissingSource, ShowsFileDoesNotExistAndKeepsTheLoadedSource)
{
    chooseSource(dir.write("deska.plt", ShortLine));
    const Bitmap before = drawing();
    // The path then exists but is no file, and must give the same error as a name that does not
    // exist.
    if (GetParam().folder)
        fs::create_directory(dir.path() / GetParam().name);
    chooseSource(dir.file(GetParam().name));
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("File does not exist.\n") +
                                          QString::fromStdString(dir.file(GetParam().name))});
    EXPECT_EQ(session().state.SourceName, "deska.plt");
    EXPECT_EQ(drawing(), before);
    // The size still belongs to ShortLine, which reaches (60, 10): 60 + 100 by 10 + 100.
    EXPECT_EQ(form1().drawing().size(), QSize(160, 110));
}

// The test names come from the flag because the file names contain dashes and a dot, which gtest
// does not allow in names.
INSTANTIATE_TEST_SUITE_P(Choices, MissingSource,
                         ::testing::Values(MissingChoice{"typed-name.plt", false}, MissingChoice{"a-folder", true}),
                         [](const auto& info) { return std::string(info.param.folder ? "Folder" : "TypedName"); });

TEST_F(SourceCommands, AnEmptyFileFailsWithTheReadErrorAndAPeriodAppended)
{
    chooseSource(dir.write("empty.plt", ""));
    // Unlike a missing file, this one can be opened, so the failure comes from reading it. The
    // path follows on a line of its own.
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Read beyond end of file.\n") +
                                          QString::fromStdString(dir.file("empty.plt"))});
}

TEST_F(SourceCommands, APlotReaching900By500GivesA1000By600Raster)
{
    chooseSource(dir.write("diagonal.plt", Diagonal));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    // The raster is 100 larger than the furthest point in both directions: 900 + 100 and 500 +
    // 100. ASSERT, because the pixel checks below need this size.
    ASSERT_EQ(drawing().width(), 1000);
    ASSERT_EQ(drawing().height(), 600);
    // Plotter rows count from the bottom and raster rows from the top: 600 - 1 - 500 = 99, and
    // plotter row 0 is raster row 599.
    EXPECT_EQ(drawing().pixel(900, 99), Blue) << "plotter point (900, 500)";
    EXPECT_EQ(drawing().pixel(0, 599), Blue) << "plotter point (0, 0)";
    // One step beyond the end of the line, so the stroke must stop exactly at its last point.
    EXPECT_EQ(drawing().pixel(901, 98), White);
    EXPECT_EQ(work().width(), 1000);
    EXPECT_EQ(work().height(), 600);
    // Loading gives the work raster the drawing's size but leaves it blank.
    EXPECT_TRUE(allWhite(work()));
    EXPECT_EQ(form1().drawing().size(), QSize(1000, 600)) << "the scroll range is the drawing's extent";
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(SourceCommands, APlotWithoutPaGivesAWhite100By100Raster)
{
    chooseSource(dir.write("nothing.plt", "IN;SP1;PU;SC;\n"));
    ASSERT_TRUE(dialogs.errors.isEmpty());
    // With no PA the furthest point is (0, 0), and just the extra 100 remains in both directions.
    EXPECT_EQ(drawing().width(), 100);
    EXPECT_EQ(drawing().height(), 100);
    EXPECT_TRUE(allWhite(drawing()));
    EXPECT_EQ(form1().drawing().size(), QSize(100, 100));
}

TEST_F(SourceCommands, ASecondSmallerFileShrinksBothImagesAndTheScrollRange)
{
    chooseSource(dir.write("big.plt", Diagonal));
    chooseSource(dir.write("small.plt", ShortLine));
    // The size comes from the new file alone and is not the larger of the two.
    EXPECT_EQ(drawing().width(), 160);
    EXPECT_EQ(drawing().height(), 110);
    EXPECT_EQ(work().width(), 160);
    EXPECT_EQ(work().height(), 110);
    EXPECT_EQ(form1().drawing().size(), QSize(160, 110));
    // A drawing 160 wide fits into the view, so nothing is left to scroll.
    EXPECT_EQ(form1().ScrollBox1->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(session().state.SourceName, "small.plt");
}

TEST_F(SourceCommands, SavingWithoutASourceSaysSoAndCreatesNoFile)
{
    // A chosen (missing) file makes the temporary folder the working folder.
    chooseSource(dir.file("missing.plt"));
    // The missing file has just reported its error; clearing it lets the check below speak for the
    // save alone.
    dialogs.errors.clear();
    save();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Není načten vstupní soubor HPGL!")});
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // Looks at the whole folder, so a file under any name would be found.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(SourceCommands, TheOutputCarriesThePrefixNewAlsoOnASavedFile)
{
    chooseSource(dir.write("deska.plt", Diagonal));
    save();
    ASSERT_TRUE(fs::exists(dir.path() / "Newdeska.plt"));
    // A saved file is a valid source itself, and a prefix already in its name is not taken into
    // account: "New" + "Newdeska.plt".
    chooseSource(dir.file("Newdeska.plt"));
    save();
    EXPECT_TRUE(fs::exists(dir.path() / "NewNewdeska.plt"));
    // The extra parentheses are needed: braces do not protect commas from the macro, which would
    // see several arguments.
    EXPECT_EQ(dialogs.messages, (QStringList{QStringLiteral("Nový soubor byl uložen pod názvem Newdeska.plt\n") +
                                                 QString::fromStdString(dir.file("Newdeska.plt")),
                                             QStringLiteral("Nový soubor byl uložen pod názvem NewNewdeska.plt\n") +
                                                 QString::fromStdString(dir.file("NewNewdeska.plt"))}));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(SourceCommands, SavingAgainReplacesTheOutput)
{
    chooseSource(dir.write("deska.plt", Diagonal));
    save();
    const std::string first = readFile(dir.file("Newdeska.plt"));
    // An empty first output would make the comparison below meaningless, and the filler would be
    // empty too.
    ASSERT_FALSE(first.empty());
    // The filler is four times as long as the real output, so a save that wrote over the file
    // without cutting it would leave a tail of x's. No answer is queued, so a question about
    // replacing would fail the test.
    dir.write("Newdeska.plt", std::string(4 * first.size(), 'x'));
    save();
    EXPECT_EQ(readFile(dir.file("Newdeska.plt")), first);
    EXPECT_EQ(dialogs.messages.size(), 2);
}

TEST_F(SourceCommands, TheOutputLandsInTheFolderOfTheFileChosenLast)
{
    TempDir other;
    chooseSource(dir.write("deska.plt", Diagonal));
    chooseSource(other.file("typed-name.plt"));  // fails, but its folder was chosen
    save();
    // The failed choice changed the folder but not the source: the name still comes from
    // deska.plt.
    EXPECT_TRUE(fs::exists(other.path() / "Newdeska.plt"));
    EXPECT_FALSE(fs::exists(dir.path() / "Newdeska.plt"));
    ASSERT_EQ(dialogs.openFolders.size(), 2u);
    // The second dialog got its folder before the user chose in it, so this is still the folder of
    // the first file.
    EXPECT_EQ(fs::path(dialogs.openFolders[1]), dir.path()) << "the dialog opens in the working folder";
}

TEST_F(SourceCommands, EachSaveChangesThePenColourAndALoadBringsBackBlue)
{
    const std::string path = dir.write("diagonal.plt", Diagonal);
    chooseSource(path);
    // Each value is half the one before plus 0x0A20: 0xFF0000 / 2 = 0x7F8000, and with 0x0A20 that
    // is 0x7F8A20; half of this is 0x3FC510, which gives 0x3FCF30.
    const Color expected[] = {0xFF0000, 0x7F8A20, 0x3FCF30, 0x1FF1B8};
    for (std::size_t save = 0; save < std::size(expected); ++save) {
        // Round 0 checks the state right after the load. The loop variable hides the fixture's
        // save(), hence the `this->` below.
        if (save > 0)
            this->save();
        EXPECT_EQ(session().state.PenColor, expected[save]) << "after save " << save;
        EXPECT_EQ(drawing().pixel(900, 99), expected[save]) << "the strokes drawn by the latest pass";
    }
    chooseSource(path);
    EXPECT_EQ(session().state.PenColor, Blue);
    EXPECT_EQ(drawing().pixel(900, 99), Blue);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(SourceCommands, ADrawingThatStopsEarlyIsReportedAfterLoadAndSave)
{
    // The strokes before LT are drawn; LT stops the reading, so the points after it are not
    // reached.
    chooseSource(dir.write("partial.plt", "IN;PU;PA 10,10;PD;PA 60,10;PU;LT;PA 500,500;PD;PA 600,600;\n"));
    // Must be an ASSERT: the next lines dereference the stop.
    ASSERT_TRUE(session().loadStoppedAt().has_value());
    const QString drawingStop = QString::fromStdString(describeStop(*session().loadStoppedAt(), StopIn::Drawing));
    const QString stop = QString::fromStdString(describeStop(*session().loadStoppedAt()));
    // The texts expected below come from describeStop itself, so these two checks pin how its two
    // wordings begin: one for the drawing, one for the output.
    EXPECT_TRUE(drawingStop.startsWith(QStringLiteral("Kresba končí před příkazem \"LT;\"")));
    EXPECT_TRUE(stop.startsWith(QStringLiteral("Výstup končí před příkazem \"LT;\"")));
    // LT is a command the full HPGL mode copies: the message says how to read past it.
    const QString hint = QStringLiteral(" Plné HPGL tento příkaz zná, zaškrtněte Plné HPGL.");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Soubor byl vykreslen jen zčásti.\n") + drawingStop + hint);
    EXPECT_EQ(focused(), form1().Edit5);

    save();
    ASSERT_EQ(dialogs.messages.size(), 2);
    // The stop was described before the save, so the save must report the very place where the
    // load stopped.
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("Nový soubor byl uložen pod názvem Newpartial.plt\n") +
                                       QString::fromStdString(dir.file("Newpartial.plt")) + u'\n' + stop + hint);
}

TEST_F(SourceCommands, TheSettingsOfTheControlsReachTheSessionWhenACommandRuns)
{
    click(form1().Edit1);
    form1().Edit1->setText(QStringLiteral("50"));
    click(form1().RadioButton2);
    click(form1().RadioButton9);
    click(form1().CheckBox4);
    // Even a cancelled choice counts as a command: the controls are read although no file is
    // loaded.
    chooseSource(std::nullopt);
    // The session keeps the field as text and not as a number.
    EXPECT_EQ(session().settings.Edit1, "50");
    EXPECT_TRUE(session().settings.RadioButton2);
    EXPECT_EQ(session().settings.Shape, HoleShape::Diamond);
    EXPECT_TRUE(session().settings.CheckBox4);
}

TEST_F(SourceCommands, LoadingAtStartUpActsAsAChoiceInTheDialog)
{
    form1().loadChosenSource(dir.write("deska.plt", ShortLine));
    EXPECT_EQ(session().state.SourceName, "deska.plt");
    // The folder of the path becomes the working folder, as it does after a choice in the dialog.
    EXPECT_EQ(fs::path(session().workingFolder), dir.path());
    EXPECT_EQ(dialogs.openCalls, 0);
    // A path that does not exist is reported with the same error as one chosen in the dialog.
    form1().loadChosenSource(dir.file("absent.plt"));
    EXPECT_EQ(dialogs.errors,
              QStringList{QStringLiteral("File does not exist.\n") + QString::fromStdString(dir.file("absent.plt"))});
}

}  // namespace
}  // namespace korvelin::window::test
