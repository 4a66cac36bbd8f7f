// The window's language chosen in the information window: remembered for the next start, which
// comes up in it; KORVELIN_LANG overrides the remembered choice; Czech with neither.
#include "ScriptedDialogs.h"
#include "app/window/Forms.h"
#include "app/window/InfoWindow.h"
#include "app/window/LanguageMemory.h"
#include "app/window/SettingsFile.h"
#include "app/window/Translation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace korvelin::window::test {
namespace {

// One start of the program: what the variable and the memory hold, and the language that must come
// of them.
struct StartCase {
    const char* name;
    const char* korvelinLang;  // null: not set
    // Without a value nothing was ever chosen, which is not the same as Czech having been chosen.
    std::optional<InterfaceLanguage> remembered;
    InterfaceLanguage language;
};

void PrintTo(const StartCase& row, std::ostream* out)
{
    *out << row.name;
}

class StartupLanguage : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartupLanguage, TheVariableOverridesTheRememberedChoice)
{
    EXPECT_EQ(startupLanguage(GetParam().korvelinLang, GetParam().remembered), GetParam().language);
}

// An empty variable counts as not set: with "" and English remembered the window is English. A
// variable that is set wins in both directions, "en" over Czech and "cs" over English.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupLanguage,
    ::testing::Values(StartCase{"Nothing", nullptr, std::nullopt, InterfaceLanguage::Czech},
                      StartCase{"RememberedEnglish", nullptr, InterfaceLanguage::English, InterfaceLanguage::English},
                      StartCase{"RememberedCzech", nullptr, InterfaceLanguage::Czech, InterfaceLanguage::Czech},
                      StartCase{"EmptyVariable", "", InterfaceLanguage::English, InterfaceLanguage::English},
                      StartCase{"VariableEnglish", "en", InterfaceLanguage::Czech, InterfaceLanguage::English},
                      StartCase{"VariableCzech", "cs", InterfaceLanguage::English, InterfaceLanguage::Czech},
                      StartCase{"VariableOnly", "en", std::nullopt, InterfaceLanguage::English}),
    [](const auto& info) { return std::string(info.param.name); });

// Plays several starts of the program in one process. Two things outlast a window here and have to
// be cleared: the application's translator and the stored choice.
class LanguageChoice : public ::testing::Test {
protected:
    // A member of the fixture, so it outlives the Forms that a test holds in its own body.
    ScriptedDialogs dialogs;

    void TearDown() override
    {
        dropTranslator();
        // The choice is kept in the settings file, so without this the next test would start in
        // the language chosen here.
        settingsFile().remove(QStringLiteral("window/language"));
    }

    // A start of the program: the language it would choose, then its windows.
    std::unique_ptr<Forms> start()
    {
        // The translator of the previous start goes first; otherwise a start in Czech after one in
        // English would still find the English texts.
        dropTranslator();
        // The null stands for a KORVELIN_LANG that is not set, so the environment of the test run
        // cannot decide the language.
        translator_ =
            installInterfaceTranslation(*QCoreApplication::instance(), startupLanguage(nullptr, rememberedLanguage()));
        return std::make_unique<Forms>(dialogs);
    }

    // The user picks a language from the information window's list.
    static void choose(Forms& forms, const QString& language)
    {
        QComboBox* choice = forms.Form2.ComboLanguage;
        const int index = choice->findText(language);
        // findText returns -1 for a language that is not in the list. The failure leaves only this
        // function, and the calling test goes on.
        ASSERT_GE(index, 0) << language.toStdString();
        choice->setCurrentIndex(index);
        // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit choice->activated(index);
    }

private:
    void dropTranslator()
    {
        if (translator_) {
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
            // Cleared because start() and TearDown both come through here; a stale pointer would
            // be deleted twice.
            translator_ = nullptr;
        }
    }
    QTranslator* translator_ = nullptr;
};

TEST_F(LanguageChoice, ChosenEnglishComesUpAtTheNextStartAndCzechAgain)
{
    std::unique_ptr<Forms> first = start();
    EXPECT_EQ(first->Form1.TlacZdroj->text(), QStringLiteral("Vstup HPGL"));
    EXPECT_EQ(first->Form2.ComboLanguage->currentText(), QStringLiteral("Čeština"));
    choose(*first, QStringLiteral("English"));
    EXPECT_EQ(first->Form1.TlacZdroj->text(), QStringLiteral("Vstup HPGL")) << "the running window stays as it is";
    // The windows are closed before the next start, as they would be when the program ends, so
    // only the stored choice carries over.
    first.reset();

    std::unique_ptr<Forms> second = start();
    EXPECT_EQ(second->Form1.TlacZdroj->text(), QStringLiteral("HPGL input"));
    EXPECT_TRUE(second->Form2.Memo1->toPlainText().contains(QStringLiteral("Keyboard shortcuts")));
    EXPECT_EQ(second->Form2.ComboLanguage->currentText(), QStringLiteral("English"));
    // Going back to Czech has to be remembered as well: the third start must not find the English
    // of the second.
    choose(*second, QStringLiteral("Čeština"));
    second.reset();

    std::unique_ptr<Forms> third = start();
    EXPECT_EQ(third->Form1.TlacZdroj->text(), QStringLiteral("Vstup HPGL"));
    EXPECT_TRUE(third->Form2.Memo1->toPlainText().contains(QStringLiteral("Klávesové zkratky")));
}

TEST_F(LanguageChoice, TheChoiceKeepsTheInformationTextsPlaceAndScrollsWithIt)
{
    std::unique_ptr<Forms> forms = start();
    TForm2& info = forms->Form2;
    EXPECT_EQ(info.Memo1->geometry(), QRect(15, 15, 405, 640));
    info.show();
    // isVisible() below is true only once the window is shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
    QComboBox* choice = info.ComboLanguage;
    EXPECT_TRUE(choice->isVisible());
    EXPECT_TRUE(info.Memo1->viewport()->rect().contains(choice->geometry())) << "whole, not cut by the scroll bar";
    // Right of the title and its underline.
    const QFontMetrics metrics(info.Memo1->font());
    const QStringList lines = info.Memo1->toPlainText().split(u'\n');
    // Measures the first two lines in the text's own font; each must end left of the list, or the
    // list would cover it.
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(metrics.horizontalAdvance(lines[i]) + 4, choice->x()) << lines[i].toStdString();
    // The list has to move with the text: scrolled by 100, it stands at -100, so it began at the
    // very top. The text must be at least 100 taller than its view, since the scroll bar limits
    // the value.
    info.Memo1->verticalScrollBar()->setValue(100);
    EXPECT_EQ(choice->y(), -100);
    info.close();
}

}  // namespace
}  // namespace korvelin::window::test
