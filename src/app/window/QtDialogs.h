// The dialogs as the user sees them: Qt's own (not the desktop's) file dialog and message boxes.
#pragma once

#include "app/window/Dialogs.h"

namespace korvelin::window {

class QtDialogs : public Dialogs {
public:
    std::optional<std::string> openFile(QWidget* parent, FileKind kind, const std::string& folder) override;
    std::optional<std::string> saveFile(QWidget* parent, const std::string& proposed) override;
    bool ask(QWidget* parent, const QString& question, const QString& advice) override;
    void showMessage(QWidget* parent, const QString& text, const QString& advice) override;
    void showError(QWidget* parent, const QString& text, const QString& advice) override;
};

}  // namespace korvelin::window
