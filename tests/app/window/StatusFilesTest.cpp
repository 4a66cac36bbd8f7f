// The files the status bar names are those the next save uses: a drill layer kept from an earlier
// source stays named, Reset and a switched-off layer drop theirs, and a new source drops the
// line of the last save.
#include "LayerWindowFixture.h"

#include "app/window/StatusBar.h"
#include "hpgl/LiftRecorder.h"

#include <QLabel>

namespace korvelin::window::test {
namespace {

class StatusFiles : public LayerWindowTest {
protected:
    QString filesShown() { return form1().statusBar().files->text(); }
    QString savedShown() { return form1().statusBar().saved->text(); }

    std::string demo(const char* name) { return std::string(KORVELIN_DEMO_DIR) + "/" + name; }
    QString drillText()
    {
        const QString unit =
            session().drillUnits() == DrillUnit::Millimetre ? QStringLiteral("mm") : QStringLiteral("inch");
        return QStringLiteral("Vrtání demo.drl (%1, otvorů %2)").arg(unit).arg(session().drillHoles());
    }
    // The pen lifts a save of the current work adds, as the core counts them; nothing is written.
    long long liftsOfASave()
    {
        LiftRecorder lifts;
        EXPECT_TRUE(session().save(dir.file("probe.plt"), nullptr, &lifts));
        return lifts.liftsAdded();
    }
};

TEST_F(StatusFiles, ADrillLayerKeptFromAnEarlierSourceStaysNamed)
{
    chooseSource(demo("demo.plt"));
    chooseDrill(demo("demo.drl"));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    // The same board under another name: the holes still lie on its tracks.
    const std::string other = dir.write("other.plt", korvelin::test::readFile(demo("demo.plt")));
    chooseSource(other);

    EXPECT_EQ(filesShown(), QStringLiteral("Zdroj other.plt | ") + drillText());
    EXPECT_TRUE(form1().CheckBox1->isChecked());
    EXPECT_GT(liftsOfASave(), 0) << "the named drill layer lifts the pen";
}

TEST_F(StatusFiles, ResetAndASwitchedOffLayerDropTheirFiles)
{
    chooseSource(demo("demo.plt"));
    chooseDrill(demo("demo.drl"));
    chooseHpglMask(dir.write("mask.plt", HpglMaskLine));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_EQ(filesShown(),
              QStringLiteral("Zdroj demo.plt | ") + drillText() + QStringLiteral(" | Maska HPGL mask.plt"));

    click(form1().CheckBox2);  // the HPGL mask off
    EXPECT_EQ(filesShown(), QStringLiteral("Zdroj demo.plt | ") + drillText());
    click(form1().TlacReset);  // the drill layer, the one switched on, goes
    EXPECT_EQ(filesShown(), QStringLiteral("Zdroj demo.plt"));
    EXPECT_EQ(liftsOfASave(), 0) << "no layer the status bar leaves out lifts the pen";

    click(form1().CheckBox2);  // back on: the mask is used again and named again
    EXPECT_EQ(filesShown(), QStringLiteral("Zdroj demo.plt | Maska HPGL mask.plt"));
}

TEST_F(StatusFiles, AFailedDrillLoadKeepsTheLayerStillInUseNamed)
{
    chooseSource(demo("demo.plt"));
    chooseDrill(demo("demo.drl"));
    const QString before = filesShown();
    chooseDrill(dir.file("missing.drl"));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(form1().CheckBox1->isChecked());
    EXPECT_EQ(filesShown(), before);
}

TEST_F(StatusFiles, ANewSourceDropsTheLastSavesLine)
{
    chooseSource(demo("demo.plt"));
    session().workingFolder = dir.file("");  // the output goes into the test's folder
    save();
    ASSERT_TRUE(savedShown().startsWith(QStringLiteral("Uloženo Newdemo.plt"))) << savedShown().toStdString();

    chooseSource(dir.write("other.plt", "IN;PU;PA 0,0;PD;PA 100,100;PU;\n"));
    EXPECT_TRUE(savedShown().isEmpty()) << savedShown().toStdString();
    EXPECT_EQ(filesShown(), QStringLiteral("Zdroj other.plt"));
}

}  // namespace
}  // namespace korvelin::window::test
