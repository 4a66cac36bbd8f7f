// The English interface: the built-in translation turns every fixed text of the main window
// (tool bar, command bar, status bar, the save button's menu), of the drill window and the
// information window, and the file dialogs' type filters into English; Czech stays the default.
// The message boxes and the status bar's texts after a load or save: EnglishMessagesTest.cpp.
#include "../../CaseNames.h"
#include "CzechText.h"
#include "ScriptedDialogs.h"
#include "app/window/FileKinds.h"
#include "app/window/Forms.h"
#include "app/window/InfoWindow.h"
#include "app/window/Translation.h"
#include "app/window/WindowFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace korvelin::window::test {
namespace {

using korvelin::test::PrintTo;

// One text a user reads: where it is and what it says.
struct ShownText {
    QString where;
    QString text;
};

void addText(std::vector<ShownText>& texts, const QString& where, const QString& text)
{
    if (!text.isEmpty())
        texts.push_back({where, text});
}

// Captions, window and group titles, tool tips and menu entries of `window` and everything in it, in the order
// the widgets were made (the same for both languages).
std::vector<ShownText> shownTexts(QWidget& window)
{
    std::vector<ShownText> texts;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        const QString name = QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        if (widget->isWindow())
            addText(texts, name + QStringLiteral(" window title"), widget->windowTitle());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            addText(texts, name + QStringLiteral(" caption"), button->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            addText(texts, name + QStringLiteral(" caption"), label->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            addText(texts, name + QStringLiteral(" title"), group->title());
        addText(texts, name + QStringLiteral(" tool tip"), widget->toolTip());
        for (const QAction* action : widget->actions())
            addText(texts, name + QStringLiteral(" menu entry"), action->text());
    }
    return texts;
}

// The frame holds the main window and its status bar; the main window holds the other two.
std::vector<ShownText> windowTexts(Forms& forms)
{
    return shownTexts(forms.Form1.frame());
}

// Names and units that read the same in both languages.
bool sameInBothLanguages(const QString& text)
{
    static const QStringList names = {QStringLiteral("Korvelin"),
                                      QStringLiteral("Info"),
                                      QStringLiteral("Excellon"),
                                      QStringLiteral("BMP"),
                                      QStringLiteral("Reset"),
                                      QStringLiteral("Edit"),
                                      QStringLiteral("10x"),
                                      QStringLiteral("px"),
                                      QStringLiteral("%"),
                                      QStringLiteral("mil"),
                                      QStringLiteral("[mil]"),
                                      QStringLiteral("+/-Tolerance"),
                                      QStringLiteral("1mil=0.001\"=0.0254mm")};
    return names.contains(text);
}

class EnglishInterface : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;

    void TearDown() override
    {
        if (english_) {
            QCoreApplication::removeTranslator(english_);
            delete english_;
        }
    }

    std::vector<ShownText> czechTexts() { return windowTexts(*std::make_unique<Forms>(dialogs)); }
    std::vector<ShownText> englishTexts()
    {
        english_ = installEnglishTranslation(*QCoreApplication::instance());
        EXPECT_NE(english_, nullptr) << "the English translation built into the program does not load";
        return windowTexts(*std::make_unique<Forms>(dialogs));
    }

    QTranslator* english_ = nullptr;  // removed after each test
};

TEST_F(EnglishInterface, EveryFixedTextOfTheWindowsIsEnglish)
{
    const std::vector<ShownText> czech = czechTexts();
    const std::vector<ShownText> english = englishTexts();
    ASSERT_EQ(english.size(), czech.size()) << "the English windows show other texts than the Czech ones";
    int czechSpoken = 0;
    for (std::size_t i = 0; i < czech.size(); ++i) {
        const ShownText& source = czech[i];
        const ShownText& shown = english[i];
        ASSERT_EQ(shown.where, source.where);
        EXPECT_FALSE(hasCzechLetter(shown.text))
            << shown.where.toStdString() << " still reads Czech: " << shown.text.toStdString();
        if (!sameInBothLanguages(source.text)) {
            ++czechSpoken;
            EXPECT_NE(shown.text, source.text)
                << shown.where.toStdString() << " is left untranslated: " << shown.text.toStdString();
        }
    }
    // The walk reached the windows' words: the tool bar, command bar and status bar alone hold
    // more than twenty.
    EXPECT_GT(czechSpoken, 20);
}

// The controls keep their places and sizes in English too, so a caption must fit the width the
// Czech one was given.
TEST_F(EnglishInterface, EveryEnglishCaptionFitsItsControl)
{
    english_ = installEnglishTranslation(*QCoreApplication::instance());
    ASSERT_NE(english_, nullptr);
    Forms forms(dialogs);
    int measured = 0;
    for (QWidget* widget : forms.Form1.frame().findChildren<QWidget*>()) {
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            caption = button->text();
        if (auto* label = qobject_cast<QLabel*>(widget))
            caption = label->text();
        if (caption.isEmpty())
            continue;
        ++measured;
        EXPECT_LE(widget->fontMetrics().horizontalAdvance(caption), widget->width())
            << widget->objectName().toStdString() << " cuts its caption '" << caption.toStdString() << "'";
    }
    EXPECT_GT(measured, 20);
}

TEST_F(EnglishInterface, WithoutTheTranslationTheWindowsSpeakCzech)
{
    int withCzechLetters = 0;
    for (const ShownText& shown : czechTexts())
        withCzechLetters += hasCzechLetter(shown.text) ? 1 : 0;
    EXPECT_GT(withCzechLetters, 20);
}

TEST_F(EnglishInterface, TheInformationWindowsTextIsEnglish)
{
    const QString czech = std::make_unique<Forms>(dialogs)->Form2.Memo1->toPlainText();
    english_ = installEnglishTranslation(*QCoreApplication::instance());
    ASSERT_NE(english_, nullptr);
    const QString english = std::make_unique<Forms>(dialogs)->Form2.Memo1->toPlainText();
    const QStringList czechLines = czech.split(u'\n');
    const QStringList englishLines = english.split(u'\n');
    ASSERT_EQ(englishLines.size(), czechLines.size()) << "every paragraph and shortcut keeps its line";
    for (qsizetype i = 0; i < englishLines.size(); ++i) {
        EXPECT_FALSE(readsCzech(englishLines[i])) << englishLines[i].toStdString();
        // Every line says something in words, the underlines aside.
        if (!czechLines[i].isEmpty() && czechLines[i].trimmed().count(u'-') != czechLines[i].trimmed().size()) {
            EXPECT_NE(englishLines[i], czechLines[i]);
        }
    }
    EXPECT_TRUE(english.contains(QStringLiteral("Keyboard shortcuts")));
    EXPECT_TRUE(english.contains(QStringLiteral("Ctrl+Shift+S\t")));
}

struct FilterCase {
    const char* name;
    FileKind kind;
    const char* first;  // the kind's own filter in English
};

class EnglishFilters : public EnglishInterface, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(EnglishFilters, TheOpenAndSaveDialogsOfferEnglishFilters)
{
    const QStringList czech = nameFiltersFor(GetParam().kind);
    english_ = installEnglishTranslation(*QCoreApplication::instance());
    ASSERT_NE(english_, nullptr);
    const QStringList english = nameFiltersFor(GetParam().kind);
    ASSERT_EQ(english.size(), czech.size());
    for (qsizetype i = 0; i < english.size(); ++i) {
        EXPECT_FALSE(readsCzech(english[i])) << english[i].toStdString();
        EXPECT_NE(english[i], czech[i]);
        // The patterns stay as they are.
        EXPECT_EQ(english[i].mid(english[i].indexOf(u'(')), czech[i].mid(czech[i].indexOf(u'(')));
    }
    EXPECT_TRUE(english.front().startsWith(QString::fromUtf8(GetParam().first))) << english.front().toStdString();
    EXPECT_EQ(english.back(), QStringLiteral("All files (*)"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnglishFilters,
                         ::testing::Values(FilterCase{"Hpgl", FileKind::Hpgl, "HPGL files (*.plt"},
                                           FilterCase{"Excellon", FileKind::Excellon, "Excellon files (*.drl"},
                                           FilterCase{"Bmp", FileKind::Bmp, "BMP pictures (*.bmp)"}),
                         korvelin::test::CaseName());

struct LanguageCase {
    const char* name;
    const char* value;  // KORVELIN_LANG; null: not set
    InterfaceLanguage language;
};

class InterfaceLanguageChoice : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(InterfaceLanguageChoice, FollowsKorvelinLang)
{
    EXPECT_EQ(interfaceLanguage(GetParam().value), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Values, InterfaceLanguageChoice,
                         ::testing::Values(LanguageCase{"NotSet", nullptr, InterfaceLanguage::Czech},
                                           LanguageCase{"Empty", "", InterfaceLanguage::Czech},
                                           LanguageCase{"English", "en", InterfaceLanguage::English},
                                           LanguageCase{"Czech", "cs", InterfaceLanguage::Czech},
                                           LanguageCase{"Unknown", "de", InterfaceLanguage::Czech}),
                         korvelin::test::CaseName());

}  // namespace
}  // namespace korvelin::window::test
