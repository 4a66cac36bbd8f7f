// Loading a drill file through the main window and redrawing it from the drill diameter window,
// with the open dialog and the message boxes scripted.
#include "TestSupport.h"
#include "WindowFixture.h"
#include "app/window/DrawingView.h"

#include <QImage>
#include <QLabel>

#include <algorithm>
#include <string>
#include <vector>

namespace korvelin::window::test {
namespace {

using korvelin::test::TempDir;

// Two tools, 23.6 and 40 mil: two holes of the first and one of the second.
const char* const TwoTools =
    "%\r\nM48\r\nM72\r\nT01C0.0236\r\nT02C0.0400\r\n%\r\nT01\r\nX50000Y25000\r\nX60000Y25000\r\n"
    "T02\r\nX80000Y40000\r\nM30\r\n";
// Five tools are defined but only T04 and T05 drill, yet the window lists all five: rows come from
// the definitions, not from the holes.
const char* const FiveTools =
    "%\r\nM48\r\nM72\r\nT01C0.0100\r\nT02C0.0200\r\nT03C0.0300\r\nT04C0.0400\r\nT05C0.0500\r\n%\r\n"
    "T04\r\nX10000Y10000\r\nT05\r\nX30000Y10000\r\nM30\r\n";
// The diameters differ from those in FiveTools (12, 22, 32 against 10, 20, 30), so a row's text
// tells which file it came from.
const char* const ThreeTools =
    "%\r\nM48\r\nM72\r\nT01C0.0120\r\nT02C0.0220\r\nT03C0.0320\r\n%\r\nT01\r\nX10000Y10000\r\nM30\r\n";

// The colours of the first and second tool, used both for the swatches and for the holes in the
// drill layer.
const Color DarkRed = rgb(200, 0, 0);
const Color Teal = rgb(0, 128, 128);

class DrillWindow : public WindowTest {
protected:
    TempDir dir;

    TForm3& form3() { return forms->Form3; }

    void chooseDrill(const std::optional<std::string>& path)
    {
        // Queued before the click, which asks for the file at once. std::nullopt plays a cancelled
        // dialog.
        dialogs.answers.push_back(path);
        click(form1().TlacExcellon);
    }
    void redraw() { click(form3().Button1); }

    // The controls the rows added, in the order they were created.
    std::vector<QLineEdit*> rowEdits()
    {
        // No filter is needed: before a load the window holds no line edit at all, as
        // RedrawBeforeAnyLoadSaysNoFileIsLoaded checks.
        const QList<QLineEdit*> edits = form3().findChildren<QLineEdit*>();
        return std::vector<QLineEdit*>(edits.begin(), edits.end());
    }
    std::vector<QLabel*> rowLabels()
    {
        std::vector<QLabel*> labels;
        // Labels without an object name are taken as the rows' own. A fixed label that lost its
        // name would be counted as a row and upset the tests that compare sizes.
        for (QLabel* label : form3().findChildren<QLabel*>())
            if (label->objectName().isEmpty())
                labels.push_back(label);
        return labels;
    }
    QColor swatchPixel(int x, int y) { return form3().Image1->pixmap().toImage().pixelColor(x, y); }

    int drillPixels(Color colour)
    {
        const Bitmap layer = session().images.Image4.inColour();
        int count = 0;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                count += layer.pixel(x, y) == colour;
        // The comparison adds 1 for a pixel of exactly this colour and 0 otherwise.
        return count;
    }
};

TEST_F(DrillWindow, TwoDefinitionsGiveTwoRowsWithLabelsBoxesAndSwatches)
{
    chooseDrill(dir.write("deska.drl", TwoTools));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_TRUE(session().state.DrillLoaded);

    const std::vector<QLabel*> labels = rowLabels();
    const std::vector<QLineEdit*> edits = rowEdits();
    // The sizes are asserted, not just expected, because the loop below indexes both lists and
    // would run past the end of a shorter one.
    ASSERT_EQ(labels.size(), 2u);
    ASSERT_EQ(edits.size(), 2u);
    struct Row {
        const char* label;
        int labelTop;
        const char* diameter;
        int editTop;
        QColor swatch;
    };
    // 0.0236 inch is 23.6 mil and shows as 24; 0.0400 inch shows as 40. Rows are 23 pixels apart,
    // and each edit sits 2 pixels above its label.
    const Row rows[] = {{"T01", 75, "24", 73, QColor(200, 0, 0)}, {"T02", 98, "40", 96, QColor(0, 128, 128)}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(labels[i]->text(), QString::fromLatin1(rows[i].label));
        EXPECT_EQ(labels[i]->geometry().topLeft(), QPoint(15, rows[i].labelTop));
        EXPECT_GE(labels[i]->width(), labels[i]->sizeHint().width());
        EXPECT_EQ(edits[i]->text(), QString::fromLatin1(rows[i].diameter));
        EXPECT_EQ(edits[i]->geometry(), QRect(50, rows[i].editTop, 27, 20));
        // The swatch covers the columns 90 to 104 and 15 rows from the label's top.
        const int top = rows[i].labelTop;
        for (const QPoint corner : {QPoint(90, top), QPoint(104, top), QPoint(90, top + 14), QPoint(104, top + 14)})
            EXPECT_EQ(swatchPixel(corner.x(), corner.y()), rows[i].swatch) << corner.x() << "," << corner.y();
        // Columns 89 and 105 are the first ones beside the swatch, tested at its middle row, so a
        // swatch one pixel too wide fails here.
        EXPECT_NE(swatchPixel(89, top + 7), rows[i].swatch);
        EXPECT_NE(swatchPixel(105, top + 7), rows[i].swatch);
    }
    // The swatch picture lies behind the rows.
    const QObjectList& children = form3().children();
    // Qt paints sibling widgets in the order of the child list, so a lower index means further
    // back.
    EXPECT_LT(children.indexOf(form3().Image1), children.indexOf(labels[0]));
    EXPECT_LT(children.indexOf(form3().Image1), children.indexOf(edits[0]));

    // Loading alone ticks the layer's box, shows the layer and brings it to the top of the
    // stacking, whose last entry is painted last.
    EXPECT_TRUE(form1().CheckBox1->isChecked());
    EXPECT_TRUE(session().images.Image4.visible);
    EXPECT_EQ(form1().drawing().stacking().back(), &session().images.Image4);
    EXPECT_GT(drillPixels(DarkRed), 0);
    EXPECT_GT(drillPixels(Teal), 0);
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(DrillWindow, AThreeToolFileAfterAFiveToolFileLeavesTheLowerRowsOfTheFirst)
{
    chooseDrill(dir.write("five.drl", FiveTools));
    chooseDrill(dir.write("three.drl", ThreeTools));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();

    const std::vector<QLineEdit*> edits = rowEdits();
    const std::vector<QLabel*> labels = rowLabels();
    // 5 + 3 = 8: a second load adds its rows and removes none.
    ASSERT_EQ(edits.size(), 8u);
    ASSERT_EQ(labels.size(), 8u);
    // Label, diameter and the edit's top. The second file starts again at 73, so its three rows
    // cover the first three old ones, while T04 and T05 at 142 and 165 stay in sight.
    const char* const expected[][3] = {{"T01", "10", "73"},  {"T02", "20", "96"},  {"T03", "30", "119"},
                                       {"T04", "40", "142"}, {"T05", "50", "165"}, {"T01", "12", "73"},
                                       {"T02", "22", "96"},  {"T03", "32", "119"}};
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i]->text(), QString::fromLatin1(expected[i][0]));
        EXPECT_EQ(edits[i]->text(), QString::fromLatin1(expected[i][1]));
        EXPECT_EQ(edits[i]->y(), std::stoi(expected[i][2]));
        // isHidden() asks about the widget itself, so the answer does not depend on whether the
        // drill window is open.
        EXPECT_FALSE(edits[i]->isHidden());
        EXPECT_FALSE(labels[i]->isHidden());
    }
    // The new rows lie in front of the old ones at the same places.
    const QObjectList& children = form3().children();
    // Edit 5 is the new T01 and edit 0 the old one; both are at 73, and the later child is the one
    // the user sees and types into.
    EXPECT_GT(children.indexOf(edits[5]), children.indexOf(edits[0]));
}

TEST_F(DrillWindow, AnEditedDiameterRedrawsOnlyThatToolsHolesAndKeepsTheRows)
{
    chooseDrill(dir.write("deska.drl", TwoTools));
    const int redBefore = drillPixels(DarkRed);
    const int tealBefore = drillPixels(Teal);
    ASSERT_GT(redBefore, 0);

    QLineEdit* t01 = rowEdits().at(0);
    // Selecting all makes the typed 48 replace the 24 instead of being added to it.
    t01->selectAll();
    QTest::keyClicks(t01, "48");
    redraw();

    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The first tool grows from 24 to 48 mil and covers more pixels; an unchanged count for the
    // second shows that its holes were left as they were.
    EXPECT_GT(drillPixels(DarkRed), redBefore);
    EXPECT_EQ(drillPixels(Teal), tealBefore);
    EXPECT_EQ(rowEdits().size(), 2u);
    EXPECT_EQ(rowLabels().size(), 2u);
    EXPECT_EQ(t01->text(), QStringLiteral("48"));
    // The typed text also has to reach the session's tool table, not just stay in the edit.
    EXPECT_EQ(session().tools.rows().at(0).editText, "48");
    EXPECT_TRUE(form1().CheckBox1->isChecked());
}

TEST_F(DrillWindow, RedrawAfterACancelledLoadSaysNoFileIsLoaded)
{
    chooseDrill(dir.write("deska.drl", TwoTools));
    // Cancelling does not keep the earlier file: it clears DrillLoaded, and the redraw below is
    // refused although the rows are still there.
    chooseDrill(std::nullopt);
    EXPECT_FALSE(session().state.DrillLoaded);
    EXPECT_EQ(focused(), form1().Edit5);

    redraw();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Není načten soubor!")});
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // The rows of the earlier load stay.
    EXPECT_EQ(rowEdits().size(), 2u);
}

TEST_F(DrillWindow, RedrawBeforeAnyLoadSaysNoFileIsLoaded)
{
    redraw();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Není načten soubor!")});
    EXPECT_TRUE(rowEdits().empty());
}

TEST_F(DrillWindow, ADiameterThatIsNotANumberStopsTheRedrawInTheErrorBox)
{
    chooseDrill(dir.write("deska.drl", TwoTools));
    QLineEdit* t01 = rowEdits().at(0);
    t01->selectAll();
    QTest::keyClicks(t01, "abc");
    redraw();

    // The first line is the failed conversion, the second names the tool whose diameter it was.
    // The row keeps the typed text, so the user can correct it in place.
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("'abc' is not a valid integer value.\nPrůměr nástroje T01")});
    EXPECT_EQ(rowEdits().size(), 2u);
    EXPECT_EQ(t01->text(), QStringLiteral("abc"));
}

TEST_F(DrillWindow, AMissingFileFailsInTheErrorBoxAndAddsNoRows)
{
    // The path is only put together and no file is written there, so opening it has to fail.
    chooseDrill((dir.path() / "nothing.drl").string());
    EXPECT_EQ(dialogs.errors,
              QStringList{QStringLiteral("File does not exist.\n") + QString::fromStdString(dir.file("nothing.drl"))});
    EXPECT_FALSE(session().state.DrillLoaded);
    EXPECT_TRUE(rowEdits().empty());
}

// The old-format box reads a loaded drill file again at once, as the full HPGL box reloads the
// source; without one it waits for the next load.
TEST_F(DrillWindow, TheOldFormatBoxReadsTheLoadedDrillFileAgainAtOnce)
{
    // Two clicks return the box to its starting state, so the load below reads the file in the
    // modern format.
    click(form1().CheckBox4);
    click(form1().CheckBox4);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "no drill file, nothing to read";

    chooseDrill(dir.write("holes.drl", TwoTools));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    const Bitmap modern = session().images.Image4.inColour();

    click(form1().CheckBox4);
    EXPECT_TRUE(session().settings.CheckBox4);
    // The layer differs as soon as the box is clicked, with no new load asked for.
    EXPECT_FALSE(session().images.Image4.inColour() == modern) << "the file was not read again";
    const Bitmap old = session().images.Image4.inColour();

    click(form1().CheckBox4);
    // Clearing the box must give exactly the first picture again, so nothing of the old-format
    // reading may remain in the layer.
    EXPECT_TRUE(session().images.Image4.inColour() == modern);
    EXPECT_FALSE(session().images.Image4.inColour() == old);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    // One dialog for three readings: both repeats take the file already chosen.
    EXPECT_EQ(dialogs.openCalls, 1);
}

}  // namespace
}  // namespace korvelin::window::test
