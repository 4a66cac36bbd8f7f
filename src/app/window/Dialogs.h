// The file dialogs and message boxes of the windows, behind an interface so that tests can
// script what the user chooses and read what the program says.
#pragma once

#include "app/window/Advice.h"
#include "app/window/CoreTexts.h"
#include "app/window/FileKinds.h"
#include "workflow/Notices.h"

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace korvelin::window {

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The open dialog for a file of `kind`, offering that kind first and starting in `folder`.
    // Returns the chosen path, which need not name an existing file, or nothing when the user
    // cancels.
    virtual std::optional<std::string> openFile(QWidget* parent, FileKind kind, const std::string& folder) = 0;
    // The save dialog, starting at `proposed` (a folder and a file name in it). Returns the
    // chosen path, or nothing when the user cancels. It does not ask about an existing file.
    virtual std::optional<std::string> saveFile(QWidget* parent, const std::string& proposed) = 0;
    // A question with the buttons Yes and No; true for Yes.
    virtual bool ask(QWidget* parent, const QString& question, const QString& advice) = 0;
    // A modal message box with an OK button: the text, then below it `advice`, the line that
    // says what to do (see Advice.h).
    virtual void showMessage(QWidget* parent, const QString& text, const QString& advice) = 0;
    // The error box: the text as given (see errorBoxText), the advice below it, an error icon and
    // an OK button.
    virtual void showError(QWidget* parent, const QString& text, const QString& advice) = 0;
};

// Answers the core's notices with a message box over the given window.
class DialogNotices : public Notices {
public:
    DialogNotices(Dialogs& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) {}
    void notice(const std::string& text) override
    {
        dialogs_.showMessage(parent_, noticeText(text), noticeAdvice(text));
    }

private:
    Dialogs& dialogs_;
    QWidget* parent_;
};

}  // namespace korvelin::window
