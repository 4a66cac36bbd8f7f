// A load the user cancels with Esc leaves the window and the session as they were before it:
// the same drawing, layers, places, status bar and working folder, and the next save writes
// the same bytes as a save made before it. The loads read a large file, and Esc comes once the
// load has said how far it has read.
#include "LayerWindowFixture.h"
#include "app/window/StatusBar.h"
#include "platform/WorkBudget.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace korvelin::window::test {
namespace {

// A plot of `pairs` times two short strokes over a small drawing.
std::string longPlot(int pairs)
{
    std::string plot = "IN;SP1;PU;PA 0,0;PD;";
    for (int i = 0; i < pairs; ++i)
        plot += "PA 300,200;PA 0,0;";
    return plot + "PU;\n";
}

// A drill file of `holes` small holes at one place.
std::string longDrill(int holes)
{
    std::string drill = "%\r\nM48\r\nM72\r\nT01C0.0100\r\n%\r\nT01\r\n";
    for (int i = 0; i < holes; ++i)
        drill += "X20000Y15000\r\n";
    return drill + "M30\r\n";
}

enum class Load { Source, Drill, HpglMask };

struct CancelledLoad {
    const char* name;
    std::string (*bytes)(int);
    Load load;
};

void PrintTo(const CancelledLoad& load, std::ostream* out)
{
    *out << load.name;
}

class CancelWindow : public LayerWindowTest {
protected:
    StatusBar& bar() { return form1().statusBar(); }

    // A save into the working folder, where no output lies before it.
    std::string savedBytes()
    {
        std::filesystem::remove(dir.file("NewDeska.plt"));
        save();
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
        std::ifstream in(dir.file("NewDeska.plt"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // What the window shows and the session holds that a load may change.
    struct Shown {
        std::string source, folder;
        QStringList texts;
        Bitmap drawing, drill, hpglMask;
        LayerStack::Snapshot layers;
        std::size_t toolRows = 0;
        bool drillLoaded = false, maskLoaded = false;
        bool operator==(const Shown&) const = default;
    };
    Shown shown()
    {
        return {session().state.SourceName,
                session().workingFolder,
                {bar().files->text(), bar().saved->text(), bar().layerPlace->text(), bar().aligned->text()},
                inColour(session().images.Image1),
                inColour(drillLayer()),
                inColour(hpglLayer()),
                session().stack.snapshot(),
                session().tools.size(),
                session().state.DrillLoaded,
                session().state.HpglMaskLoaded};
    }

    void choose(Load load, const std::string& path)
    {
        switch (load) {
        case Load::Source:
            chooseSource(path);
            return;
        case Load::Drill:
            chooseDrill(path);
            return;
        case Load::HpglMask:
            chooseHpglMask(path);
            return;
        }
    }

    // Runs `load`, pressing Esc while the load runs once it has said how far it has read its
    // file (again at each tick: a press before the load's own budget starts is not its).
    void cancelMidway(const std::function<void()>& load)
    {
        QTimer press;
        press.setInterval(5);
        bool pressed = false;
        QObject::connect(&press, &QTimer::timeout, &form1(), [&] {
            if (form1().busyWork().busy() && WorkBudget::progress() > 0) {
                QTest::keyClick(form1().Edit5, Qt::Key_Escape);
                pressed = true;
            }
        });
        press.start();
        load();
        press.stop();
        ASSERT_TRUE(pressed) << "the load ended before it was under way";
    }
};

class CancelledLoadWindow : public CancelWindow, public ::testing::WithParamInterface<CancelledLoad> {};

TEST_P(CancelledLoadWindow, LeavesTheWindowAndTheNextSaveAsBefore)
{
    chooseSource(dir.write("Deska.plt", LargeSource));
    chooseDrill(dir.write("holes.drl", DrillHoles));
    chooseHpglMask(dir.write("mask.plt", HpglMaskLine));
    QTest::keyClick(form1().Edit5, Qt::Key_Right);  // the HPGL mask, active, one pixel to the right
    const std::string before = savedBytes();
    ASSERT_FALSE(before.empty());
    const Shown then = shown();

    // From another folder: a load makes the file's folder the one the output goes to.
    std::filesystem::create_directories(dir.file("other"));
    const std::string path = dir.write("other/long", GetParam().bytes(1'000'000));
    cancelMidway([&] { choose(GetParam().load, path); });

    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("Work cancelled")))
        << dialogs.errors.first().toStdString();
    EXPECT_TRUE(shown() == then) << "the window shows another state than before the load";
    dialogs.errors.clear();
    EXPECT_EQ(savedBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Loads, CancelledLoadWindow,
                         ::testing::Values(CancelledLoad{"source", longPlot, Load::Source},
                                           CancelledLoad{"drill", longDrill, Load::Drill},
                                           CancelledLoad{"hpglMask", longPlot, Load::HpglMask}),
                         [](const auto& info) { return std::string(info.param.name); });

// The full HPGL box reads the source and the HPGL mask again, the "10x" box the drill file: a
// cancelled reload leaves the box as it was, with the drawing and layers it stood for.
struct CancelledReload {
    const char* name;
    bool longSource;  // else a long drill file
    QCheckBox* (*box)(TForm1&);
};

using CancelledReloadWindow = CancelWindow;

TEST_F(CancelledReloadWindow, BoxesComeBackWithTheirDrawings)
{
    const CancelledReload reloads[] = {
        {"full HPGL", true, [](TForm1& form) { return form.CheckBoxArcs; }},
        {"10x", false, [](TForm1& form) { return form.CheckBox4; }},
    };
    for (const CancelledReload& reload : reloads) {
        SCOPED_TRACE(reload.name);
        // Long enough for Esc to come while the file is read again, short enough to load whole.
        chooseSource(dir.write("Deska.plt", reload.longSource ? longPlot(50'000) : LargeSource));
        chooseDrill(dir.write("holes.drl", reload.longSource ? DrillHoles : longDrill(50'000)));
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
        QCheckBox* box = reload.box(form1());
        ASSERT_FALSE(box->isChecked());
        const std::string before = savedBytes();
        const Shown then = shown();

        cancelMidway([&] { click(box); });

        ASSERT_EQ(dialogs.errors.size(), 1);
        EXPECT_TRUE(dialogs.errors.first().contains(QStringLiteral("Work cancelled")));
        EXPECT_FALSE(box->isChecked()) << "the box shows a mode the drawing is not in";
        EXPECT_FALSE(session().settings.FullHpgl || session().settings.CheckBox4);
        EXPECT_TRUE(shown() == then) << "the window shows another state than before the reload";
        dialogs.errors.clear();
        EXPECT_EQ(savedBytes(), before);
    }
}

}  // namespace
}  // namespace korvelin::window::test
