// The English interface reaches every box the window raises and every text the status bar shows
// after a load or save: each scenario runs once in Czech and once in English, and nothing of
// what the English window says reads Czech.
#include "CzechText.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "app/window/Forms.h"
#include "app/window/StatusBar.h"
#include "app/window/Translation.h"
#include "app/window/WindowFrame.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korvelin::window::test {
namespace {

using korvelin::test::TempDir;

// A closed square, 300 units a side, with the pen lifted before and after; several scenarios load
// it as deska.plt.
const char* const Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
const char* const Drill = "M48\nINCH\nT1C0.032\n%\nT1\nX00000Y00000\nX29528Y29528\nM30\n";
// Three holes far to the right of the plot above.
const char* const FarDrill = "M48\nINCH\nT1C0.032\n%\nT1\nX90000Y00000\nX91000Y00000\nX92000Y00000\nM30\n";
// The format gives coordinates six decimals, so X5000000 is 5 mm: a round pad 2 mm wide at (5, 5)
// and a square pad 3 mm wide at (15, 5).
const char* const TwoPads = "G04 two pads*\n%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,2.000000*%\n%ADD11R,3.000000X3.000000*%\n"
                            "D10*\nX5000000Y5000000D03*\nD11*\nX15000000Y5000000D03*\nM02*\n";
// A track 0.1 mm wide: narrower than the 0.3 mm pen.
const char* const ThinTrack = "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\nX0Y0D02*\nX5000000Y0D01*\nM02*\n";
// Three holes further apart than the plot is wide: no move brings most of them onto it.
const char* const WideDrill = "M48\nINCH\nT1C0.032\n%\nT1\nX00000Y00000\nX90000Y00000\nX180000Y00000\nM30\n";

// One run of the window: its own folder, dialogs and windows.
struct WindowRun {
    // The order of these members matters: the windows in forms are built on dialogs and so must go
    // first at the end of a run, before the dialogs and the folder.
    TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Forms> forms;

    WindowRun() : forms(std::make_unique<Forms>(dialogs))
    {
        form1().show();
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form1().frame()));
    }
    TForm1& form1() { return forms->Form1; }

    void choose(QPushButton* button, const std::string& path)
    {
        // The answer is queued before the click, because mouseClick runs the button's handler
        // before it returns and the file dialog asks for its answer in there.
        dialogs.answers.push_back(path);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Writes a white 40 x 30 BMP with a black 10 x 10 square into the run's folder and returns its
    // path.
    std::string picture(const std::string& name)
    {
        QImage image(40, 30, QImage::Format_RGB888);
        image.fill(Qt::white);
        // The painter is a temporary, so it has finished with the image by the end of this
        // statement, before the save.
        QPainter(&image).fillRect(QRect(5, 5, 10, 10), Qt::black);
        const std::string path = dir.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }

    // Every text the run showed: the boxes, their advice and questions, then the status bar's
    // labels and their tool tips, with the run's folder written as "<dir>".
    QStringList texts()
    {
        // The test compares the two runs index by index, so the texts are gathered in one fixed
        // order, whatever the order in which they appeared.
        QStringList all;
        all << dialogs.messages << dialogs.messageAdvice << dialogs.errors << dialogs.errorAdvice << dialogs.questions;
        for (const QLabel* label : form1().statusBar().findChildren<QLabel*>())
            all << label->text() << label->toolTip();
        // A null QString equals an empty one, so both are dropped here. A text that is empty in
        // one language only then shows up as a difference in size between the two lists.
        all.removeAll(QString());
        // Each run has a folder of its own. Left in, its path would make an untranslated message
        // differ between the runs, and the check that English and Czech are not equal would pass
        // for the wrong reason.
        const QString folder = QString::fromStdString(dir.path().string());
        for (QString& text : all)
            text.replace(folder, QStringLiteral("<dir>"));
        return all;
    }
};

// One row of the suite: the name becomes part of the test's name, so it holds letters only, and
// the steps act on a run whose window is already on the screen.
struct Scenario {
    const char* name;
    std::function<void(WindowRun&)> steps;
};

// Lets a failure report name the scenario, since the function held in the row has no printable
// form.
void PrintTo(const Scenario& row, std::ostream* out)
{
    *out << row.name;
}

// Holds the English translator from the run that installs it until the test ends. A translator
// acts on the whole application, not on one window.
class EnglishMessages : public ::testing::TestWithParam<Scenario> {
protected:
    // Runs also after a failed ASSERT, so the translator never stays behind to turn the next
    // test's Czech run English.
    void TearDown() override
    {
        if (english_) {
            QCoreApplication::removeTranslator(english_);
            delete english_;
        }
    }

    // Plays the scenario in a fresh window and returns what it said. The Czech run has to come
    // first: the translator stays installed until TearDown, so a Czech run after an English one
    // would read English.
    QStringList runIn(bool english)
    {
        if (english) {
            // Installed before the WindowRun below is built, so that texts set while the windows
            // are constructed are translated too.
            english_ = installEnglishTranslation(*QCoreApplication::instance());
            EXPECT_NE(english_, nullptr);
        }
        WindowRun run;
        GetParam().steps(run);
        return run.texts();
    }

    // Null until the English run, and also if the installation failed; owned and deleted by the
    // fixture.
    QTranslator* english_ = nullptr;
};

TEST_P(EnglishMessages, NothingTheWindowSaysReadsCzech)
{
    const QStringList czech = runIn(false);
    const QStringList english = runIn(true);
    // Guards against an empty success: a scenario whose Czech run shows no text with a Czech
    // letter would prove nothing about the translation.
    int czechBoxes = 0;
    for (const QString& text : czech)
        czechBoxes += hasCzechLetter(text) ? 1 : 0;
    ASSERT_GT(czechBoxes, 0) << "the scenario raised nothing Czech to translate: " << czech.join(u'|').toStdString();
    // Fatal, because the loop below uses one index for both lists; with a box more or less in one
    // language the pairs would not belong together.
    ASSERT_EQ(english.size(), czech.size())
        << "Czech: " << czech.join(u'|').toStdString() << "\nEnglish: " << english.join(u'|').toStdString();
    for (qsizetype i = 0; i < english.size(); ++i) {
        EXPECT_FALSE(readsCzech(english[i]))
            << english[i].toStdString() << "\n(Czech: " << czech[i].toStdString() << ")";
        // Only a text that reads Czech has to change. One without Czech words, such as a bare file
        // name, may be the same in both runs.
        if (readsCzech(czech[i])) {
            EXPECT_NE(english[i], czech[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, EnglishMessages,
    ::testing::Values(
        Scenario{"MissingSource", [](WindowRun& r) { r.choose(r.form1().TlacZdroj, r.dir.file("none.plt")); }},
        Scenario{"ScaleNotANumber",
                 [](WindowRun& r) {
                     // The text has to be in the box before the drill file is chosen, as the load
                     // runs within that click.
                     r.form1().Edit1->setText(QStringLiteral("abc"));
                     r.choose(r.form1().TlacExcellon, r.dir.write("d.drl", Drill));
                 }},
        Scenario{"ToolDiameterNotANumber",
                 [](WindowRun& r) {
                     r.choose(r.form1().TlacExcellon, r.dir.write("d.drl", Drill));
                     // at(0) needs Form3 to hold at least one line edit; the button after it makes
                     // the window read the bad text.
                     r.forms->Form3.findChildren<QLineEdit*>().at(0)->setText(QStringLiteral("x"));
                     r.click(r.forms->Form3.Button1);
                 }},
        Scenario{"SaveWithoutSource", [](WindowRun& r) { r.click(r.form1().TlacVystup); }},
        Scenario{"RedrawWithoutDrill", [](WindowRun& r) { r.click(r.forms->Form3.Button1); }},
        Scenario{"DrillWithoutHoles",
                 [](WindowRun& r) {
                     // The header defines tool T1, but the body ends without a single coordinate.
                     r.choose(r.form1().TlacExcellon, r.dir.write("no.drl", "M48\nINCH\nT1C0.032\n%\nM30\n"));
                 }},
        Scenario{"DrillBesideThePlot",
                 [](WindowRun& r) {
                     r.choose(r.form1().TlacZdroj, r.dir.write("deska.plt", Plot));
                     // These holes lie 1000 apart, at X90000, X91000 and X92000, against 90000
                     // apart in the next scenario: a group that is merely out of place, and one
                     // that is too wide.
                     r.choose(r.form1().TlacExcellon, r.dir.write("far.drl", FarDrill));
                 }},
        Scenario{"DrillWiderThanThePlot",
                 [](WindowRun& r) {
                     r.choose(r.form1().TlacZdroj, r.dir.write("deska.plt", Plot));
                     r.choose(r.form1().TlacExcellon, r.dir.write("wide.drl", WideDrill));
                 }},
        Scenario{"SavedThenReplaceDeclined",
                 [](WindowRun& r) {
                     r.choose(r.form1().TlacZdroj, r.dir.write("deska.plt", Plot));
                     r.choose(r.form1().TlacExcellon, r.dir.write("d.drl", Drill));
                     r.click(r.form1().TlacVystup);
                     // The first save has already written this file, so choosing its name again
                     // raises the question whether to replace it, and the queued false declines.
                     // Both answers must be waiting before saveAs() runs.
                     r.dialogs.saveAnswers.push_back(r.dir.file("Newdeska.plt"));
                     r.dialogs.askAnswers.push_back(false);
                     r.form1().saveAs();
                 }},
        Scenario{"PartlyDrawn",
                 [](WindowRun& r) {
                     r.choose(r.form1().TlacZdroj,
                              r.dir.write("part.plt", "IN;PU;PA 10,10;PD;PA 60,10;PU;CI 20;PA 500,500;\n"));
                     r.click(r.form1().TlacVystup);
                 }},
        Scenario{"RefusedSourceThenSave",
                 [](WindowRun& r) {
                     // The file exists, so this is not the missing source of the first scenario;
                     // the save after it then has no accepted source to work from.
                     r.choose(r.form1().TlacZdroj, r.picture("pcb.bmp"));
                     r.click(r.form1().TlacVystup);
                 }},
        Scenario{"PictureAsHpglMask", [](WindowRun& r) { r.choose(r.form1().TlacMaskaPlt, r.picture("pcb.bmp")); }},
        Scenario{"GerberWithDrill",
                 [](WindowRun& r) {
                     r.choose(r.form1().TlacZdroj, r.dir.write("deska-F_Cu.gbr", TwoPads));
                     r.choose(r.form1().TlacExcellon, r.dir.write("deska.drl", Drill));
                 }},
        Scenario{"GerberNarrowerThanThePen",
                 [](WindowRun& r) { r.choose(r.form1().TlacZdroj, r.dir.write("narrow.gbr", ThinTrack)); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::window::test
