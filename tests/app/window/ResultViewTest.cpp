// The result view after a save: the stretches the output lifted the pen over, where the output
// re-plotted has no ink; the "Výsledek" box; what switches the view off.
#include "LayerWindowFixture.h"
#include "ShownPicture.h"
#include "app/window/StatusBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>

#include <fstream>
#include <sstream>

namespace korvelin::window::test {
namespace {

// Saves the demo drawing with its drill file and examines the view of the result, in which lifted
// stretches are painted in this magenta. The saved file is plotted again in a second session and
// compared with the view pixel by pixel, so the view is checked against the output and not against
// the data it was painted from. The remaining tests count magenta pixels to see whether the view
// is on. The fixture does the load and save, so each test begins with a fresh result.
const QColor Lifted(255, 0, 255);

// Gives the second session somewhere to send its notices without touching the window's dialogs.
class NoNotices : public Notices {
public:
    void notice(const std::string&) override {}
};

std::string readFile(const std::string& path)
{
    // Binary mode keeps the line ends as written, which the pattern for counting lifts allows for.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ResultView : public LayerWindowTest {
protected:
    // A failed ASSERT in here keeps GoogleTest from running the test body, so the tests can rely
    // on a finished save.
    void SetUp() override
    {
        LayerWindowTest::SetUp();
        chooseSource(std::string(KORVELIN_DEMO_DIR) + "/demo.plt");
        chooseDrill(std::string(KORVELIN_DEMO_DIR) + "/demo.drl");
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
        // Redirects the save into the temporary folder. It must follow the loads, since choosing a
        // file can move the working folder to that file's own.
        session().workingFolder = dir.file("");
        save();
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    }

    QCheckBox* box() { return form1().statusBar().CheckBoxResult; }
    QImage shown() { return grabWhenReady(form1().drawing()); }
    // Counts exact matches; a blended shade of the colour would not be counted.
    static long long count(const QImage& picture, QColor colour)
    {
        long long n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += picture.pixelColor(x, y) == colour;
        return n;
    }
};

TEST_F(ResultView, ShowsTheLiftedStretchesExactlyWhereTheOutputHasNoInk)
{
    ASSERT_TRUE(box()->isChecked());
    const QImage picture = shown();
    const Bitmap source = session().images.Image1.inColour();

    // The output, plotted again as a source.
    NoNotices quiet;
    // A session of its own leaves the window's images and result as they are.
    Session replot(quiet);
    replot.loadSource(dir.file("Newdemo.plt"));
    const Bitmap& output = replot.images.Image1.picture();
    ASSERT_EQ(output.width(), source.width());
    // Pixels take three bytes each, and one byte other than 255 is enough to count as ink.
    const auto inked = [](const Bitmap& raster, int x, int y) {
        const std::uint8_t* pixel = raster.row(y) + 3 * x;
        return pixel[0] != 255 || pixel[1] != 255 || pixel[2] != 255;
    };

    long long lifted = 0;
    long long liftedButInked = 0;
    long long removed = 0;
    long long removedNotShown = 0;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            // Uses the same x and y for view and raster, which holds while the view is unzoomed.
            const bool isLifted = picture.pixelColor(x, y) == Lifted;
            lifted += isLifted;
            liftedButInked += isLifted && inked(output, x, y);
            if (inked(source, x, y) && !inked(output, x, y)) {
                ++removed;
                removedNotShown += !isLifted;
            }
        }
    // Keeps the checks from passing on an empty view. The limit that follows is under one percent:
    // with 5000 lifted pixels, 49 may be inked but 50 may not.
    ASSERT_GT(lifted, 1000);
    // The output's own strokes may cross a lifted stretch elsewhere: a few pixels, no more.
    EXPECT_LT(liftedButInked * 100, lifted) << liftedButInked << " of " << lifted;
    EXPECT_EQ(removedNotShown, 0) << "every pixel the output no longer draws shows as lifted";
    EXPECT_GT(removed, 0);

    // The status bar counts the lifts the output holds: "PA x,y;PU;" lines of the mask.
    const QString written = QString::fromStdString(readFile(dir.file("Newdemo.plt")));
    // Multiline mode lets ^ and $ match at each line, and the optional \r accepts both kinds of
    // line end.
    const long long lifts = written.count(
        QRegularExpression(QStringLiteral("^PA -?\\d+,-?\\d+;PU;\\r?$"), QRegularExpression::MultilineOption));
    EXPECT_TRUE(form1().statusBar().saved->text().startsWith(
        QStringLiteral("Uloženo Newdemo.plt: zvednutí pera %1, ").arg(lifts)))
        << form1().statusBar().saved->text().toStdString();
}

TEST_F(ResultView, TheBoxSwitchesTheViewOffAndOn)
{
    EXPECT_GT(count(shown(), Lifted), 0);
    click(box());
    EXPECT_FALSE(box()->isChecked());
    EXPECT_EQ(count(shown(), Lifted), 0);
    click(box());
    EXPECT_GT(count(shown(), Lifted), 0);
}

enum class Staling { MovingALayer, Redrawing, LoadingAFile };

std::string stalingName(Staling act)
{
    switch (act) {
    case Staling::MovingALayer:
        return "MovingALayer";
    case Staling::Redrawing:
        return "Redrawing";
    case Staling::LoadingAFile:
        // Leaves the switch for the return at the end, so the function returns a value on every
        // path without needing a default case.
        break;
    }
    return "LoadingAFile";
}

void PrintTo(Staling act, std::ostream* out)
{
    *out << stalingName(act);
}

class WhatEndsTheResult : public ResultView, public ::testing::WithParamInterface<Staling> {};

TEST_P(WhatEndsTheResult, SwitchesTheViewOffForGood)
{
    switch (GetParam()) {
    case Staling::MovingALayer:
        QTest::keyClick(focused(), Qt::Key_Left);
        break;
    case Staling::Redrawing:
        click(form1().BitBtn1);
        break;
    case Staling::LoadingAFile:
        // The same plot as in SetUp, so it is the act of loading that ends the view, not a change
        // in the drawing.
        chooseSource(std::string(KORVELIN_DEMO_DIR) + "/demo.plt");
        break;
    }
    EXPECT_FALSE(box()->isChecked());
    // The box is disabled as well as unticked, so the outdated result cannot be switched back on.
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_EQ(count(shown(), Lifted), 0);
}

INSTANTIATE_TEST_SUITE_P(Acts, WhatEndsTheResult,
                         ::testing::Values(Staling::MovingALayer, Staling::Redrawing, Staling::LoadingAFile),
                         [](const auto& info) { return stalingName(info.param); });

}  // namespace
}  // namespace korvelin::window::test
