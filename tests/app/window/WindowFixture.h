// A fresh set of the program's windows with scripted dialogs, the main window shown and active.
#pragma once

#include "ScriptedDialogs.h"
#include "app/window/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace korvelin::window::test {

class WindowTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    std::unique_ptr<Forms> forms;

    void SetUp() override
    {
        forms = std::make_unique<Forms>(dialogs);
        form1().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1()));
        form1().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form1()));
    }
    void TearDown() override { forms.reset(); }

    TForm1& form1() { return forms->Form1; }
    Session& session() { return form1().session(); }

    template <class Control = QWidget>
    Control* control(const char* name)
    {
        auto* found = form1().findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control " << name;
        return found;
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // The source command with the open dialog answering `path` (nothing: Cancel).
    void chooseSource(const std::optional<std::string>& path)
    {
        dialogs.answers.push_back(path);
        click(form1().TlacZdroj);
    }
    void save() { click(form1().TlacVystup); }

    QWidget* focused() const { return QApplication::focusWidget(); }
};

}  // namespace korvelin::window::test
