// The focus sink: Edit5 holds the focus, no key reaches it, and every command and setting box
// hands the focus back to it.
#include "WindowFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace korvelin::window::test {
namespace {

TEST_F(WindowTest, TheFocusSinkTakesNoKeys)
{
    ASSERT_EQ(focused(), form1().Edit5);
    QTest::keyClicks(form1().Edit5, QStringLiteral("12ab"));
    QTest::keyClick(form1().Edit5, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(form1().Edit5, Qt::Key_Down);
    QTest::keyClick(form1().Edit5, Qt::Key_Return);
    EXPECT_TRUE(form1().Edit5->text().isEmpty());
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(WindowTest, TabLeavesTheFocusSink)
{
    QTest::keyClick(form1().Edit5, Qt::Key_Tab);
    EXPECT_NE(focused(), form1().Edit5);
}

class SettingBox : public WindowTest, public ::testing::WithParamInterface<const char*> {};

// A setting box without a tab stop still takes the focus on a click; there the keys edit it,
// at most three characters are kept, and Enter sends the focus back to the sink.
TEST_P(SettingBox, TakesTheFocusOnAClickAndGivesItBackOnEnter)
{
    auto* edit = control<QLineEdit>(GetParam());
    ASSERT_NE(edit, nullptr);
    click(edit);
    ASSERT_EQ(focused(), edit);

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("4567"));
    EXPECT_EQ(edit->text(), QStringLiteral("456"));
    QTest::keyClick(edit, Qt::Key_Left);  // arrows move the caret here, not a layer
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("46"));

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(focused(), form1().Edit5);
    EXPECT_EQ(edit->text(), QStringLiteral("46"));
}

INSTANTIATE_TEST_SUITE_P(EverySettingBox, SettingBox, ::testing::Values("Edit1", "Edit2", "Edit3", "Edit4"),
                         [](const auto& info) { return std::string(info.param); });

class CommandControl : public WindowTest, public ::testing::WithParamInterface<const char*> {};

// Commands that need no dialog: after each the arrow keys act on the layers again.
TEST_P(CommandControl, GivesTheFocusBackToTheSink)
{
    click(form1().Edit3);
    ASSERT_EQ(focused(), form1().Edit3);
    auto* button = control<QAbstractButton>(GetParam());
    ASSERT_NE(button, nullptr);
    click(button);
    EXPECT_EQ(focused(), form1().Edit5);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandControl,
                         ::testing::Values("RadioButton1", "RadioButton2", "RadioButton6", "RadioButton7",
                                           "RadioButton8", "RadioButton9", "CheckBox1", "CheckBox2", "CheckBox3",
                                           "TlacReset", "Button1"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(WindowTest, TheOlderEagleBoxKeepsTheFocusLikeAnyTabStop)
{
    click(form1().CheckBox4);
    EXPECT_TRUE(form1().CheckBox4->isChecked());
    EXPECT_EQ(focused(), form1().CheckBox4);
}

TEST_F(WindowTest, CancellingTheSourceDialogGivesTheFocusBack)
{
    click(form1().Edit1);
    chooseSource(std::nullopt);
    EXPECT_EQ(dialogs.openCalls, 1);
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(WindowTest, CancellingTheDrillDialogGivesTheFocusBack)
{
    click(form1().Edit3);
    ASSERT_EQ(focused(), form1().Edit3);
    dialogs.answers.push_back(std::nullopt);
    click(form1().TlacExcellon);
    EXPECT_EQ(dialogs.openCalls, 1);
    EXPECT_EQ(focused(), form1().Edit5);
}

}  // namespace
}  // namespace korvelin::window::test
