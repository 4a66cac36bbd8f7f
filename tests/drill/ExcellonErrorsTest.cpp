// Settings and diameters that are not numbers stop the drill reader with a message the user can
// act on; what was made before the error stays, and the next run reads the file from its start.
#include "DrillHarness.h"

#include <functional>

namespace korvelin::test {
namespace {

// One way to make a run fail. The message is compared in full, and rowsAfter shows how far the run
// got: 2 means that it added no rows to those of the good load, 4 that it had read both
// definitions again.
struct ErrorCase {
    const char* name;
    std::function<void(DrillHarness&)> arrange;  // runs after a good load of the worked example
    const char* message;
    std::size_t rowsAfter;  // rows of the tool table after the failed run
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c)
{
    return out << c.name;
}

// A failed load of the worked example after a good one: reloads replace DrillLoaded by false.
void reload(DrillHarness& h)
{
    // load() clears DrillLoaded first, so this run reads the definitions again and appends rows to
    // the table instead of replacing the earlier ones.
    h.load(workedExample());
}

class ExcellonError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExcellonError, StopsWithTheMessage)
{
    const ErrorCase& c = GetParam();
    DrillHarness h;
    h.withSource(913, 506);
    h.load(workedExample());
    // The row counts in the cases build on these two rows, so the test ends here if the good load
    // did not make them.
    ASSERT_EQ(h.tools.size(), 2u);
    try {
        c.arrange(h);
        // FAIL returns from the test body, so the row count below is checked only after an error
        // was caught.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(h.tools.size(), c.rowsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExcellonError,
                         ::testing::Values(ErrorCase{"Scale",
                                                     [](DrillHarness& h) {
                                                         h.settings.Edit1 = "abc";
                                                         reload(h);
                                                     },
                                                     "'abc' is not a valid integer value", 2},
                                           ErrorCase{"ScaleZero",
                                                     [](DrillHarness& h) {
                                                         // Zero passes the integer check that stops "abc" and
                                                         // fails only when it is divided by, hence the
                                                         // different message.
                                                         h.settings.Edit1 = "0";
                                                         reload(h);
                                                     },
                                                     "Floating point division by zero", 2},
                                           ErrorCase{"Tolerance",
                                                     [](DrillHarness& h) {
                                                         h.settings.Edit3 = "1.5";
                                                         reload(h);
                                                     },
                                                     "'1.5' is not a valid integer value", 2},
                                           ErrorCase{"ToolBox",
                                                     [](DrillHarness& h) {
                                                         // The edit box is read again when a redraw selects
                                                         // T02. The blank inside the number makes it invalid,
                                                         // and a redraw adds no rows, so two remain.
                                                         h.tools.rows()[1].editText = "2 4";
                                                         h.redraw();
                                                     },
                                                     "'2 4' is not a valid integer value", 2},
                                           ErrorCase{"OwnDiameter",
                                                     [](DrillHarness& h) {
                                                         // The own diameter is read later than the scale and
                                                         // the tolerance: by then the reload has appended its
                                                         // two rows to the first two, which gives 4.
                                                         h.settings.RadioButton2 = true;
                                                         h.settings.Edit4 = "";
                                                         reload(h);
                                                     },
                                                     "'' is not a valid integer value",
                                                     4}),  // the reload's rows were made
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExcellonErrors, SettingsAreCheckedBeforeTheFileIsRead)
{
    for (const char* scale : {"abc", "0"}) {
        DrillHarness h;
        h.settings.Edit1 = scale;
        EXPECT_THROW(h.load(workedExample()), Error) << scale;
        // No rows at all: the definitions at the head of the file were not reached.
        EXPECT_EQ(h.tools.size(), 0u);
        EXPECT_FALSE(h.s.DrillLoaded);
    }
}

TEST(ExcellonErrors, HolesBeforeABadToolBoxStay)
{
    DrillHarness h;
    h.withSource(913, 506);
    h.load(workedExample());
    h.tools.rows()[1].editText = "abc";
    EXPECT_THROW(h.redraw(), ConvertError);
    // redraw() does not clear DrillLoaded and the failed run leaves it set, so the user can
    // correct the box and redraw without loading again.
    EXPECT_TRUE(h.s.DrillLoaded);
    EXPECT_EQ(boundsOf(h.layer(), DarkRed, {480, 220, 560, 280}), (Box{496, 239, 519, 262}));
    // Box{} is what boundsOf returns when no pixel matches. The good load had drawn a teal hole,
    // so this also shows that the failed redraw started from a blank layer.
    EXPECT_EQ(boundsOf(h.layer(), Teal), Box{});
}

TEST(ExcellonErrors, RedrawAfterACorrectedToolBoxReadsTheWholeFile)
{
    DrillHarness h;
    h.load(workedExample());
    // A copy, not a reference, because the redraws below draw into the same layer.
    const Bitmap good = h.layer();
    h.tools.rows()[1].editText = "abc";
    EXPECT_THROW(h.redraw(), ConvertError);
    h.tools.rows()[1].editText = "40";
    h.redraw();
    EXPECT_TRUE(h.layer() == good);
    // The count starts anew with each run. The failed redraw stopped at T02, after two holes;
    // reading on from there would find only the third hole.
    EXPECT_EQ(h.reader.holesDrawn(), 3);
}

TEST(ExcellonErrors, LayerBeyondTheRasterLimitsIsRefused)
{
    DrillHarness h;
    h.settings.CheckBox4 = true;
    // The X value still fits a 32-bit int and the line stays within twenty characters, so the
    // number arrives whole. With no source loaded the layer has to be sized from it, and that is
    // what fails, after the definition has made its row.
    EXPECT_THROW(h.load("T01C0.0236\nT01\nX2000000000Y1000\n"), RasterTooLarge);
    EXPECT_EQ(h.tools.size(), 1u);
}

}  // namespace
}  // namespace korvelin::test
