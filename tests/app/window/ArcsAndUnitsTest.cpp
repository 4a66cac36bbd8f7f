// The arc mode box of the command bar, and the drill unit shown in the drill diameter window.
#include "TestSupport.h"
#include "WindowFixture.h"

#include <QCheckBox>

namespace korvelin::window::test {
namespace {

using korvelin::test::TempDir;

// A plot whose round pad is an AA circle, the way CAD programs write them.
const std::string PadWithArc =
    "IN;SP1;PU;PA 40,50;PD;PA 60,50;PU;PA 76,50;PD;AA 100,50,360;PU;PA 10,10;PD;PA 20,10;PU;\n";

// Each test gets a fixture object of its own, so the box starts unticked and a load without a
// click runs in the mode that stops at the first command it cannot draw. A test that needs the
// full mode from the start clicks the box before it chooses its source. The folder holds the plots
// and drill files the tests write.
class ArcsBox : public WindowTest {
protected:
    TempDir dir;
};

TEST_F(ArcsBox, SitsBetweenTheSourceButtonAndTheCaptionOffAndWithoutTabStop)
{
    QCheckBox* box = control<QCheckBox>("CheckBoxArcs");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), control("Panel1"));
    EXPECT_EQ(box->pos(), QPoint(92, 7));
    // The hint at the end of the stop message quotes this caption, so a new caption needs the
    // message changed with it.
    EXPECT_EQ(box->text(), QStringLiteral("Plné HPGL"));
    EXPECT_EQ(box->toolTip(),
              QStringLiteral("Kreslit oblouky, kruhy a vyplněné plochy (HPGL/2) místo ukončení zpracování"));
    EXPECT_FALSE(box->isChecked());
    // Only the TabFocus bit is tested: a policy that takes the focus by mouse click alone would
    // pass too.
    EXPECT_FALSE(box->focusPolicy() & Qt::TabFocus);
    EXPECT_LE(box->geometry().right(), control("Label4")->geometry().left());
}

TEST_F(ArcsBox, OffTheLoadStopsAtTheArcAndSaysHowToDrawIt)
{
    chooseSource(dir.write("pad.plt", PadWithArc));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("\"AA 100,50,360;\"")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].endsWith(QStringLiteral("zaškrtněte Plné HPGL.")))
        << dialogs.messages[0].toStdString();
    // The stroke after the arc was never drawn.
    const Bitmap drawing = session().images.Image1.inColour();
    // Image rows count down from the top while plot y counts up, so y = 10 lies in row height - 10
    // - 1. The x of 15 is the middle of the stroke from 10 to 20.
    EXPECT_EQ(drawing.pixel(15, drawing.height() - 10 - 1), White);
}

TEST_F(ArcsBox, OnTheWholePlotIsDrawnAndTheFocusReturnsToTheSink)
{
    QCheckBox* box = control<QCheckBox>("CheckBoxArcs");
    click(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(focused(), form1().Edit5);
    chooseSource(dir.write("pad.plt", PadWithArc));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    const Bitmap drawing = session().images.Image1.inColour();
    EXPECT_NE(drawing.pixel(15, drawing.height() - 10 - 1), White);   // after the arc
    // The pen starts the arc at 76,50 around the centre 100,50, so the radius is 24 and the full
    // turn crosses y = 50 again at x = 124.
    EXPECT_NE(drawing.pixel(124, drawing.height() - 50 - 1), White);  // the far side of the circle
}

// A pad filled by the plotter in polygon mode, then a stroke.
const std::string FilledPad =
    "IN;PU;PA 40,40;PD;PM 0;PA 80,40,80,80,40,80,40,40;PM 2;FP;EP;PU;PA 10,10;PD;PA 20,10;PU;\n";

TEST_F(ArcsBox, TickingAndUntickingReadsTheSourceAndTheHpglMaskAgainAtOnce)
{
    chooseSource(dir.write("pad.plt", FilledPad));
    ASSERT_EQ(dialogs.messages.size(), 1);  // stopped at PM
    EXPECT_TRUE(dialogs.messages[0].endsWith(QStringLiteral("zaškrtněte Plné HPGL.")))
        << dialogs.messages[0].toStdString();
    // The answer must be in the list before the click, because the button's command takes it while
    // the click is being handled.
    dialogs.answers.push_back(dir.write("mask.plt", FilledPad));
    click(form1().TlacMaskaPlt);
    const auto drawn = [](const LayerImage& image, int x, int y) {
        return image.pixel(x, image.height() - y - 1) != White;
    };
    // The pad's fill: horizontal lines inside it.
    const auto filled = [&](const LayerImage& image) {
        // Counts drawn rows 41 to 79 in column 60. The outline lies on rows and columns 40 and 80,
        // so EP alone adds nothing to the count. Three rows are enough because the fill is
        // separate lines, not a solid area.
        int count = 0;
        for (int y = 41; y < 80; ++y)
            count += drawn(image, 60, y);
        return count >= 3;
    };
    EXPECT_FALSE(filled(session().images.Image1));
    EXPECT_FALSE(filled(session().images.Image2));
    session().images.Image2.left = 7;  // a place of the user's, kept

    QCheckBox* box = control<QCheckBox>("CheckBoxArcs");
    click(box);
    // Still the one message of the first load: neither the mask's load, whose pad was not filled
    // either, nor the reading in full mode added another.
    EXPECT_EQ(dialogs.messages.size(), 1) << "no stop to report: " << dialogs.messages.join("|").toStdString();
    EXPECT_TRUE(filled(session().images.Image1));
    EXPECT_TRUE(drawn(session().images.Image1, 15, 10)) << "the stroke after the pad";
    EXPECT_TRUE(filled(session().images.Image2)) << "the mask read again";
    EXPECT_EQ(session().images.Image2.left, 7);
    EXPECT_EQ(focused(), form1().Edit5);

    // Both files are read again in the stopping mode and both fills must go, yet only one message
    // is added for the two.
    click(box);
    EXPECT_FALSE(filled(session().images.Image1));
    EXPECT_FALSE(filled(session().images.Image2));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("\"PM 0;\""))) << dialogs.messages[1].toStdString();
}

// The full mode stops only at its limits now: here a command longer than it reads.
TEST_F(ArcsBox, WhenTheFullModeItselfStopsTheMessageGivesNoHint)
{
    click(control<QCheckBox>("CheckBoxArcs"));
    std::string points;
    // Each turn adds 6 bytes, so the loop ends after 174,763 turns with 1,048,578 bytes, just
    // above 2^20.
    while (points.size() <= (std::size_t(1) << 20))
        points += "10,10,";
    chooseSource(dir.write("long.plt", "IN;PA 10,10;PD;PA " + points + "20,10;PU;\n"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    // IN, PA and PD take 3 + 9 + 3 = 15 bytes, so the long PA is the fourth command and starts at
    // byte 15, counted from zero. The text must end here, so a hint about the box after it would
    // fail the test.
    EXPECT_TRUE(dialogs.messages[0].endsWith(QStringLiteral("(příkaz č. 4, bajt 15), který program nezná.")))
        << dialogs.messages[0].toStdString();
}

TEST_F(ArcsBox, CommandsTheFullModeCannotDrawAreNamedAfterTheLoad)
{
    click(control<QCheckBox>("CheckBoxArcs"));
    // The literal is split after \x03 because B is a hex digit: in one piece the escape would
    // swallow the B of BZ. The character 3 ends the text of LB.
    chooseSource(dir.write("curve.plt", "IN;PA 10,10;PD;PA 20,10;LBtext\x03"
                                        "BZ 1,2,3,4,5,6;PA 20,20;PU;\n"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The whole text is compared, so LB must not be counted among the commands left out.
    EXPECT_EQ(dialogs.messages[0].toStdString(), "1 command not drawn: BZ");
}

TEST_F(ArcsBox, TickingWithNothingLoadedReadsNothing)
{
    click(control<QCheckBox>("CheckBoxArcs"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(session().images.Image1.picture().width(), 0);
}

// Both files go into the same window, so the second load has to replace the title the first one
// set.
TEST_F(ArcsBox, DrillWindowNamesTheUnitTheFileWasReadIn)
{
    const std::string metric =
        dir.write("board.drd", "M48\nMETRIC,TZ,000.000\nT1C0.813\n%\nG90\nM71\nT1\nX2540Y2540\nM30\n");
    dialogs.answers.push_back(metric);
    click(form1().TlacExcellon);
    EXPECT_EQ(forms->Form3.windowTitle(), QStringLiteral("Excellon [mm → mil]"));
    const std::string inch = dir.write("board.drl", "%\nM48\nM72\nT01C0.0320\n%\nT01\nX10000Y10000\nM30\n");
    dialogs.answers.push_back(inch);
    click(form1().TlacExcellon);
    EXPECT_EQ(forms->Form3.windowTitle(), QStringLiteral("Excellon [inch → mil]"));
    // Checked last so that it covers both loads.
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

}  // namespace
}  // namespace korvelin::window::test
