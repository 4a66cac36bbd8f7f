// The information window and the drill diameter window as the main window opens them.
#include "WindowFixture.h"
#include "app/Version.h"
#include "app/window/InfoText.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace korvelin::window::test {
namespace {

// Opens the information and drill windows with the main window's buttons and checks their
// modality, layout, texts and effect on the focus. The information window is modal, so the click
// that opens it comes back only after it is closed, and the test has to act from a timer in
// between. The drill window is not modal, so its tests click first and look afterwards. centreIn
// gives systemClick a point in window coordinates, because that click is sent to the window and
// not to the control.
QPoint centreIn(QWidget* control, QWidget* window)
{
    return control->mapTo(window, control->rect().center());
}

// A click as the window system delivers it, so that a modal window can block it.
void systemClick(QWidget* control, QWidget* window)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centreIn(control, window));
}

TEST_F(WindowTest, TheInformationWindowIsModalUntilClosed)
{
    // Without the information window a click reaches the source button.
    dialogs.answers.push_back(std::nullopt);
    systemClick(form1().TlacZdroj, &form1());
    // Proves that systemClick can reach the button. Without this, a count that stays at 1 further
    // down would say nothing about blocking.
    ASSERT_EQ(dialogs.openCalls, 1);

    bool wasModal = false;
    bool wasShown = false;
    // Has to be set before the click below, which stays in the information window's event loop
    // until the window closes. The timer fires inside that loop, and its close() is what lets the
    // click return; without it the test would hang.
    QTimer::singleShot(0, &forms->Form2, [&] {
        wasModal = QApplication::activeModalWidget() == &forms->Form2;
        wasShown = forms->Form2.isVisible();
        systemClick(form1().TlacZdroj, &form1());  // blocked while the window is open
        forms->Form2.close();
    });
    // When this returns, the timer's function has run and both flags are set.
    click(form1().SpeedButton1);

    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(wasShown);
    EXPECT_EQ(dialogs.openCalls, 1) << "the main window took a click while the information window was open";
    EXPECT_FALSE(forms->Form2.isVisible());
    EXPECT_EQ(form1().focusWidget(), form1().Edit5) << "the focus stays where it was";
    // The window has to become active again before its control really has the focus, and that
    // takes further events, so this check waits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == form1().Edit5; }));
}

TEST_F(WindowTest, TheInformationWindowHasAFixedSkyBlueFrameAroundItsText)
{
    TForm2& info = forms->Form2;
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Info"));
    // Equal minimum and maximum sizes are what make the window fixed.
    EXPECT_EQ(info.minimumSize(), QSize(435, 670));
    EXPECT_EQ(info.maximumSize(), QSize(435, 670));
    EXPECT_FALSE(info.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(info.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(info.windowFlags() & Qt::WindowCloseButtonHint);
    // Leaves a margin of 15 on every side: 15 + 405 + 15 = 435 and 15 + 640 + 15 = 670.
    EXPECT_EQ(info.Memo1->geometry(), QRect(15, 15, 405, 640));
    EXPECT_TRUE(info.Memo1->isReadOnly());

    const QImage picture = info.grab().toImage();
    EXPECT_EQ(picture.pixelColor(7, 7), QColor(166, 202, 240)) << "the margin";
    EXPECT_EQ(picture.pixelColor(420, 660), QColor(166, 202, 240)) << "the memo";
}

TEST_F(WindowTest, TheInformationTextMakesItsPointsInOrderAndEndsWithTheVersion)
{
    const QString text = forms->Form2.Memo1->toPlainText();
    const QStringList lines = text.split(u'\n');
    // Must be an ASSERT, as the checks below read the first three lines.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(u"   ")) << "the title is moved to the middle";
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Informace o programu."));
    EXPECT_TRUE(lines[1].trimmed().startsWith(u"-----"));
    // As many dashes as characters: the line holds nothing else.
    EXPECT_TRUE(lines[1].trimmed().count(u'-') == lines[1].trimmed().size());
    EXPECT_TRUE(lines[2].isEmpty());

    // One mark of each point, in the order of the points.
    const char* marks[] = {"Eagle",           "Fill Pads", "BMP",  "Excellon", "drill-aid.ulp", "New",         "2 %",
                           "IN, PU, PD a PA", "7.2.0",     "1016", "měřítku",  "znovu načíst",  "bez omezení", "Verze"};
    // Each search starts where the last found mark begins, so a mark that stands only before that
    // point gives -1 and fails.
    qsizetype at = 0;
    for (const char* mark : marks) {
        const qsizetype found = text.indexOf(QString::fromUtf8(mark), at);
        EXPECT_GE(found, at) << mark;
        // max keeps the position after a miss, so one missing mark does not spoil the search for
        // those after it.
        at = std::max(at, found);
    }
    // The number comes from the program's own constant, so a new version needs no change here.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nVerze ") + QString::fromLatin1(Version)));
}

TEST_F(WindowTest, TheDrillWindowHasItsDesign)
{
    TForm3& drill = forms->Form3;
    EXPECT_EQ(drill.windowTitle(), QStringLiteral("Excellon"));
    EXPECT_EQ(drill.pos(), QPoint(180, 230));
    EXPECT_EQ(drill.minimumSize(), QSize(120, 333));
    EXPECT_EQ(drill.maximumSize(), QSize(120, 333));
    EXPECT_TRUE(drill.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(drill.windowFlags() & Qt::WindowMinimizeButtonHint);

    struct Row {
        QWidget* control;
        QRect place;
        const char* text;
    };
    // Places are relative to the window. Image1 covers all 120 x 333 of it, and its empty text
    // sends it to the branch that wants the exact size.
    const Row rows[] = {
        {drill.Label1, {8, 8, 104, 20}, "Průměr vrtáků"},          {drill.Label2, {48, 30, 18, 13}, "[mil]"},
        {drill.Label3, {6, 48, 111, 13}, "1mil=0.001\"=0.0254mm"}, {drill.Image1, {0, 0, 120, 333}, ""},
        {drill.Button1, {24, 296, 75, 25}, "Překresli"},
    };
    for (const Row& row : rows) {
        const std::string name = row.control->objectName().toStdString();
        auto* label = qobject_cast<QLabel*>(row.control);
        // A row may name only a label or a push button: whatever is not a label is cast to
        // QPushButton and used without a null check.
        const QString text = label ? label->text() : qobject_cast<QPushButton*>(row.control)->text();
        EXPECT_EQ(text, QString::fromUtf8(row.text)) << name;
        EXPECT_EQ(row.control->pos(), row.place.topLeft()) << name;
        if (label && !text.isEmpty()) {
            // Labels keep their design size unless their text needs more.
            EXPECT_EQ(label->size(), row.place.size().expandedTo(label->sizeHint())) << name;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(text)) << name << " is cut";
            // QRect::right() is left + width - 1, so 119 is the last column of a window 120 wide.
            // Label3 at its design size ends at 6 + 111 - 1 = 116.
            EXPECT_LE(label->geometry().right(), 119) << name << " runs over the window's edge";
        } else {
            EXPECT_EQ(row.control->size(), row.place.size()) << name;
        }
    }
    EXPECT_EQ(drill.Label1->font().pixelSize(), 16);
}

TEST_F(WindowTest, EditShowsTheOneDrillWindowAndKeepsTheFocusInTheMainWindow)
{
    click(form1().Button1);
    // The second click must find the window already open and not make another.
    click(form1().Button1);
    EXPECT_TRUE(forms->Form3.isVisible());
    int drillWindows = 0;
    // Goes through all top-level windows by title, because a second drill window would not be
    // forms->Form3.
    for (QWidget* window : QApplication::topLevelWidgets())
        drillWindows += window->isVisible() && window->windowTitle() == u"Excellon";
    EXPECT_EQ(drillWindows, 1);
    EXPECT_EQ(form1().focusWidget(), form1().Edit5);
    // The main window must stay usable while the drill window is open.
    EXPECT_FALSE(forms->Form3.isModal());
}

TEST_F(WindowTest, RedrawWithoutADrillFileSaysNoFileIsLoaded)
{
    click(form1().Button1);
    click(forms->Form3.Button1);
    // This wording differs from the message for a missing HPGL source, so the test also tells the
    // two apart.
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Není načten soubor!")});
}

}  // namespace
}  // namespace korvelin::window::test
