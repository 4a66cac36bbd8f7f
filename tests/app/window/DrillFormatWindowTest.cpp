// The window names the format a drill file was read in where it is not the usual one, and counts
// the holes that lie beyond the drawing.
#include "TestSupport.h"
#include "WindowFixture.h"
#include "app/window/StatusBar.h"

#include <QLabel>

namespace korvelin::window::test {
namespace {

using korvelin::test::TempDir;

// Loads drill files through the main window and compares the texts it then shows: the drill
// window's title, the status bar and the message box. Each test writes its files to a temporary
// directory and passes them to choose(), which scripts the open dialog's answer and clicks the
// button.
const char* const Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";

class DrillFormatWindow : public WindowTest {
protected:
    TempDir dir;

    void choose(QPushButton* button, const std::string& path)
    {
        // The answer is queued first, because the dialog is asked for while the click is handled.
        dialogs.answers.push_back(path);
        click(button);
    }
};

TEST_F(DrillFormatWindow, TitleAndStatusBarNameTheFormatTheFileStates)
{
    // The FORMAT comment in the header states the digits, which the window reports as "ze
    // souboru", from the file.
    const std::string drill = dir.write(
        "kicad.drl", "M48\n; FORMAT={2:4/ absolute / inch / suppress leading zeros}\nINCH,TZ\nT1C0.0236\n%\nT1\n"
                     "X1000Y1000\nT0\nM30\n");
    choose(form1().TlacExcellon, drill);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'|').toStdString();
    EXPECT_EQ(forms->Form3.windowTitle(), QStringLiteral("Excellon [inch → mil] (inch 2:4, ze souboru)"));
    EXPECT_EQ(form1().statusBar().files->text(), QStringLiteral("Vrtání kicad.drl (inch 2:4, ze souboru, otvorů 1)"));
}

TEST_F(DrillFormatWindow, HolesBeyondTheDrawingAreCounted)
{
    // The plot comes first, since it gives the drawing against which the holes are judged.
    choose(form1().TlacZdroj, dir.write("p.plt", Plot));
    const std::string drill =
        dir.write("far.drl", "M48\nINCH\nT1C0.032\n%\nT1\nX900000Y900000\nX800000Y900000\nX10000Y10000\nM30\n");
    choose(form1().TlacExcellon, drill);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'|').toStdString();
    // Two holes lie far out and the third inside, hence 2 of 3. This is a message, not an error.
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("2 z 3 otvorů leží mimo výkres.\n") + QString::fromStdString(drill)});
}

}  // namespace
}  // namespace korvelin::window::test
