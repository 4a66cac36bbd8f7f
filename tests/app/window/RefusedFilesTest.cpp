// Files that are no plot, chosen as the source or as the HPGL mask: the window says so, a
// refused source is never saved nor named as the source, and a refused mask changes nothing.
#include "LayerWindowFixture.h"

#include "app/window/StatusBar.h"

#include <QLabel>

namespace korvelin::window::test {
namespace {

namespace fs = std::filesystem;

// Offers the window files it cannot read as HPGL and checks the notice, the status bar and the
// files on disk. A refused source also displaces the plot loaded before it, so a later save must
// fail with an explanation, whereas a refused mask leaves the previous mask, its place and the
// working folder alone. Messages are cleared between steps where a test must tell the notice of
// the load from that of the save.
class RefusedFiles : public LayerWindowTest {
protected:
    QString filesShown() { return form1().statusBar().files->text(); }
    // A well-formed bitmap, so it is refused for not being a plot and not for being damaged. The
    // save test looks for its name, pcb.bmp.
    std::string picture() { return writePicture("pcb.bmp", QSize(40, 30), QRect(5, 5, 10, 10)); }
};

// The save through the button and through Ctrl+S.
struct SaveWay {
    const char* name;
    // True presses Ctrl+S, false uses the button; both must end in the same refusal.
    bool shortcut;
};

class RefusedSourceSave : public RefusedFiles, public ::testing::WithParamInterface<SaveWay> {};

TEST_P(RefusedSourceSave, WritesNothingAndSaysWhy)
{
    chooseSource(std::string(KORVELIN_DEMO_DIR) + "/demo.plt");  // a plot before it is no excuse
    chooseSource(picture());
    // A single message also shows that the demo plot before it loaded without one.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QString::fromUtf8(notice::NotAPlot)));
    // The earlier plot is gone from the status bar as well, not kept as the source behind the
    // refused file.
    EXPECT_FALSE(filesShown().contains(QStringLiteral("Zdroj"))) << filesShown().toStdString();
    dialogs.messages.clear();

    if (GetParam().shortcut)
        press(Qt::Key_S, Qt::ControlModifier);
    else
        save();

    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString message = dialogs.messages[0];
    EXPECT_TRUE(message.startsWith(QStringLiteral("Není načten výkres HPGL"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(dir.file("pcb.bmp")))) << message.toStdString();
    EXPECT_FALSE(message.contains(QString::fromUtf8(notice::SavedAs)));
    // The first name would come from the refused file, the second from the plot loaded before it;
    // neither may be written.
    EXPECT_FALSE(fs::exists(dir.file("Newpcb.bmp")));
    EXPECT_FALSE(fs::exists(dir.file("Newdemo.plt")));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_TRUE(form1().statusBar().saved->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, RefusedSourceSave, ::testing::Values(SaveWay{"Button", false}, SaveWay{"CtrlS", true}),
                         [](const ::testing::TestParamInfo<SaveWay>& info) { return std::string(info.param.name); });

// A file whose first command only the full HPGL mode knows is refused by default and becomes the
// source once the mode reads it.
TEST_F(RefusedFiles, ASourceTheFullModeReadsBecomesTheSourceWhenTicked)
{
    // CI stands first, so the default mode meets a command it does not know before any drawing;
    // the rest is ordinary pen movement.
    chooseSource(dir.write("circle.plt", "CI 100;PU;PA 0,0;PD;PA 400,300;PU;"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QString::fromUtf8(notice::NotAPlot)));
    EXPECT_TRUE(filesShown().isEmpty()) << filesShown().toStdString();

    // Ticking the box is enough to have the file read again; it is not chosen a second time.
    click(form1().CheckBoxArcs);
    EXPECT_EQ(filesShown(), QStringLiteral("Zdroj circle.plt"));
    dialogs.messages.clear();
    save();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QString::fromUtf8(notice::SavedAs)))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(fs::exists(dir.file("Newcircle.plt")));
}

TEST_F(RefusedFiles, APictureChosenAsTheHpglMaskChangesNothing)
{
    chooseHpglMask(dir.write("mask.plt", HpglMaskLine));
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    // Moves the layer off its starting place, so that a reset by the refused load would be
    // noticed.
    hpglLayer().left = 30;
    const Bitmap before = inColour(hpglLayer());
    const std::string folder = session().workingFolder;
    const QString shown = filesShown();
    // The picture lies in a folder of its own, because a wrongly updated working folder could not
    // be told from the old one if both files shared it.
    fs::create_directory(dir.path() / "pictures");
    const std::string pictureInFolder = writePicture("pictures/pcb.bmp", QSize(40, 30), QRect(5, 5, 10, 10));

    chooseHpglMask(pictureInFolder);

    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString message = dialogs.messages[0];
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(notice::NotAPlot))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(pictureInFolder))) << message.toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(inColour(hpglLayer()) == before);
    EXPECT_EQ(hpglLayer().left, 30);
    // The remembered path must still be the good mask's, not that of the file just refused.
    EXPECT_EQ(session().state.MaskFile.path(), dir.file("mask.plt"));
    EXPECT_EQ(session().workingFolder, folder);
    EXPECT_TRUE(form1().CheckBox2->isChecked());
    EXPECT_EQ(filesShown(), shown);
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(RefusedFiles, APictureAsTheFirstHpglMaskLeavesTheLayerOff)
{
    chooseHpglMask(picture());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_FALSE(form1().CheckBox2->isChecked());
    // With no mask before it, the layer keeps a picture of zero width.
    EXPECT_TRUE(hpglLayer().picture().width() == 0);
    EXPECT_FALSE(filesShown().contains(QStringLiteral("Maska HPGL"))) << filesShown().toStdString();
}

}  // namespace
}  // namespace korvelin::window::test
