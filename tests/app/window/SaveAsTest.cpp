// "Uložit jako…": the save dialog proposes "New" + the source's name beside the source, the file
// goes where the user chose, an existing file is replaced only when the user says so, and
// "Uložit HPGL" keeps saving where it always did.
#include "CaseNames.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <QAction>

#include <filesystem>

namespace korvelin::window::test {
namespace {

using korvelin::test::PrintTo;
using korvelin::test::TempDir;

// Runs the save commands through the main window with scripted dialogs, then looks at the files in
// a temporary folder and at what the dialogs recorded. The tests load this closed square of 300
// units with chooseSource and queue the coming answers before the command runs, because a dialog
// or question that finds its queue empty fails the test. The last test starts the command from the
// button's action instead of the key.
const char* const Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";

class SaveAs : public WindowTest {
protected:
    TempDir dir;

    // Ctrl+Shift+S goes to the main window itself, so the command is found through its shortcut,
    // whichever control has the focus.
    void saveAs() { QTest::keyClick(&form1(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }
};

TEST_F(SaveAs, ProposesTheUsualNameBesideTheSourceAndWritesWhereTheUserChose)
{
    // The target has another folder and another name than the proposal, so a save that fell back
    // to either would be noticed.
    std::filesystem::create_directories(dir.file("jinde"));
    chooseSource(dir.write("deska.plt", Plot));
    const std::string chosen = dir.file("jinde/vystup.plt");
    dialogs.saveAnswers.push_back(chosen);
    saveAs();
    ASSERT_EQ(dialogs.saveProposals, std::vector<std::string>{dir.file("Newdeska.plt")});
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    ASSERT_TRUE(exists(chosen));
    EXPECT_FALSE(exists(dir.file("Newdeska.plt"))) << "only the chosen file is written";
    // vystup.plt did not exist before, so there was nothing to ask about.
    EXPECT_TRUE(dialogs.questions.isEmpty());
    // Must be an ASSERT: the next check reads messages[0].
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0],
              QStringLiteral("Nový soubor byl uložen pod názvem vystup.plt\n") + QString::fromStdString(chosen));
    EXPECT_EQ(focused(), form1().Edit5);

    // "Uložit HPGL" saves as before, and writes the same bytes.
    save();
    ASSERT_TRUE(exists(dir.file("Newdeska.plt")));
    // The usual save runs second, so equal bytes also show that the first save left nothing behind
    // that changes the output.
    EXPECT_EQ(korvelin::test::readFile(dir.file("Newdeska.plt")), korvelin::test::readFile(chosen));
    EXPECT_EQ(dialogs.saveProposals.size(), 1u) << "no save dialog for the usual save";
}

// `yes` is both the answer queued for the question and the choice of the outcome to expect.
struct ReplaceCase {
    const char* name;
    bool yes;
};

// SaveAs is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ReplaceAnswer : public SaveAs, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceAnswer, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    chooseSource(dir.write("deska.plt", Plot));
    const std::string chosen = dir.write("stary.plt", "old");
    dialogs.saveAnswers.push_back(chosen);
    dialogs.askAnswers.push_back(GetParam().yes);
    saveAs();
    // Comparing the whole list also proves that the question came exactly once. It names the file
    // without its folder.
    EXPECT_EQ(dialogs.questions, QStringList{QStringLiteral("Soubor stary.plt už existuje. Nahradit jej?")});
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    if (GetParam().yes) {
        // rfind with position 0 can match only at the very start, so this means "begins with IN;";
        // any other content gives npos.
        EXPECT_EQ(korvelin::test::readFile(chosen).rfind("IN;", 0), 0u) << "the file holds the new plot";
        EXPECT_EQ(dialogs.messages.size(), 1);
    } else {
        EXPECT_EQ(korvelin::test::readFile(chosen), "old");
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    }
    EXPECT_EQ(focused(), form1().Edit5);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceAnswer, ::testing::Values(ReplaceCase{"Yes", true}, ReplaceCase{"No", false}),
                         korvelin::test::CaseName());

TEST_F(SaveAs, ACancelWritesNothingAndWithoutASourceNoDialogOpens)
{
    saveAs();
    EXPECT_TRUE(dialogs.saveProposals.empty());
    // This message stays in the record, which is why the count after the cancel below is still
    // expected to be 1.
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Není načten vstupní soubor HPGL!")});

    chooseSource(dir.write("deska.plt", Plot));
    dialogs.saveAnswers.push_back(std::nullopt);
    saveAs();
    // The cancelled dialog had proposed this name; it must not serve as a fallback.
    EXPECT_FALSE(exists(dir.file("Newdeska.plt")));
    EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(SaveAs, TheSaveButtonsContextMenuOffersIt)
{
    chooseSource(dir.write("deska.plt", Plot));
    auto* action = form1().TlacVystup->findChild<QAction*>(QStringLiteral("ActionSaveAs"));
    ASSERT_NE(action, nullptr);
    // With this policy Qt builds the context menu from the button's own list of actions, without a
    // handler for the menu event.
    EXPECT_EQ(form1().TlacVystup->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(action->text().startsWith(QStringLiteral("Uložit jako…")));
    dialogs.saveAnswers.push_back(dir.file("z_menu.plt"));
    // trigger() runs the command without opening a menu, but the save dialog still needs the
    // answer queued above.
    action->trigger();
    EXPECT_TRUE(exists(dir.file("z_menu.plt")));
}

}  // namespace
}  // namespace korvelin::window::test
