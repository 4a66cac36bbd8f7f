// Texts that do not fit their place: a status text is cut with "…" and shows whole as a tool tip,
// the drill window grows to show its title whole, and the status bar says when most holes of a
// drill file miss the drawing and what to try.
#include "CaseNames.h"
#include "LayerWindowFixture.h"
#include "PadBoard.h"
#include "app/window/DrillWindow.h"
#include "app/window/ElidedLabel.h"
#include "app/window/StatusBar.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>

#include <string>

namespace korvelin::window::test {
namespace {

using namespace ::korvelin::test::padboard;
using korvelin::test::PrintTo;

// The tool tip the label shows when the pointer rests on it.
QString toolTipOf(QLabel* label)
{
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &hover);
    return label->toolTip();
}

class StatusTextsFit : public LayerWindowTest {
protected:
    StatusBar& bar() { return form1().statusBar(); }
};

TEST_F(StatusTextsFit, ALongStatusTextIsCutWithAnEllipsisAndShownWholeAsToolTip)
{
    auto* files = qobject_cast<ElidedLabel*>(bar().files);
    ASSERT_NE(files, nullptr);
    const QString whole = QStringLiteral("Zdroj ") + QString(300, u'x') + QStringLiteral(".plt | Vrtání konec.drl");
    files->setText(whole);
    EXPECT_LT(files->width(), files->fontMetrics().horizontalAdvance(whole)) << "the bar did not widen";
    EXPECT_EQ(bar().width(), 800);
    EXPECT_TRUE(files->elided());
    EXPECT_TRUE(files->shownText().endsWith(QChar(0x2026))) << files->shownText().toStdString();
    EXPECT_TRUE(files->shownText().startsWith(QStringLiteral("Zdroj xx")));
    EXPECT_EQ(files->text(), whole);
    EXPECT_EQ(toolTipOf(files), whole);

    // A text that fits is shown as it is, with no tool tip.
    files->setText(QStringLiteral("Zdroj a.plt"));
    EXPECT_FALSE(files->elided());
    EXPECT_EQ(files->shownText(), QStringLiteral("Zdroj a.plt"));
    EXPECT_TRUE(toolTipOf(files).isEmpty()) << toolTipOf(files).toStdString();
}

TEST_F(StatusTextsFit, TheDrillWindowGrowsToShowItsTitleWhole)
{
    TForm3& drill = forms->Form3;
    ASSERT_EQ(drill.width(), 120);
    chooseDrill(dir.write("kicad.drl", "M48\n; FORMAT={2:4/ absolute / inch / suppress leading zeros}\nINCH,TZ\n"
                                       "T1C0.0236\n%\nT1\nX1000Y1000\nT0\nM30\n"));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    const QString title = drill.windowTitle();
    ASSERT_TRUE(title.startsWith(QStringLiteral("Excellon [inch → mil]"))) << title.toStdString();
    const QFontMetrics titleFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // The caption beside at least the icon and the close button, each as high as the title bar's text.
    EXPECT_GE(drill.width(), titleFont.horizontalAdvance(title) + 2 * titleFont.height());
    EXPECT_EQ(drill.height(), 333);
    EXPECT_EQ(drill.minimumSize(), drill.maximumSize()) << "the user still cannot resize it";
    EXPECT_EQ(drill.Button1->geometry(), QRect(24, 296, 75, 25)) << "the controls keep their places";
}

struct AdviceCase {
    const char* name;
    std::string drill;
    const char* advice;  // the start of the status bar's advice; empty for none
};

class DrillAdvice : public StatusTextsFit, public ::testing::WithParamInterface<AdviceCase> {};

// Holes at the pads with every coordinate ten times too large, as a file read with the wrong
// number of integer digits gives.
std::string tenTimesTooFar()
{
    std::string file = "M48\nMETRIC,TZ,000.000\nT1C0.400\n%\nT1\n";
    for (const auto& [x, y] : Pads)
        file += "X" + std::to_string(250 * x) + "Y" + std::to_string(250 * y) + "\n";
    return file + "M30\n";
}

// Holes on the drawing but on no pad, in no pattern a shift can put on the pads.
std::string offTheInk()
{
    return "M48\nMETRIC,TZ,000.000\nT1C0.400\n%\nT1\nX1250Y1250\nX5000Y7500\nX7500Y2500\nX11250Y6250\n"
           "X2500Y5000\nM30\n";
}

TEST_P(DrillAdvice, TheStatusBarSaysWhenMostHolesMissTheDrawing)
{
    chooseSource(dir.write("zdroj.plt", padPlot()));
    chooseDrill(dir.write("vrtani.drl", GetParam().drill));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    const QString line = bar().aligned->text();
    const QString advice = QString::fromUtf8(GetParam().advice);
    if (advice.isEmpty()) {
        EXPECT_FALSE(line.contains(QStringLiteral("10x"))) << line.toStdString();
        return;
    }
    EXPECT_TRUE(line.contains(advice)) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral(": zkuste přepínač 10x nebo Zarovnat (Ctrl+L)."))) << line.toStdString();

    // Holes on the pads from the next file take the advice away.
    chooseDrill(dir.write("dobre.drl", drillFile(0)));
    EXPECT_TRUE(bar().aligned->text().isEmpty()) << bar().aligned->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, DrillAdvice,
    ::testing::Values(AdviceCase{"OnThePads", drillFile(0), ""}, AdviceCase{"AlignedOntoThePads", drillFile(1000), ""},
                      AdviceCase{"TenTimesTooFar", tenTimesTooFar(), "Většina otvorů leží mimo výkres"},
                      AdviceCase{"OffTheInk", offTheInk(), "Většina otvorů neleží na kresbě"}),
    korvelin::test::CaseName());

}  // namespace
}  // namespace korvelin::window::test
