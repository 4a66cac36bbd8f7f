// Dialogs for the tools that drive the window without a user: the open dialogs answer from a
// list, and whatever the program says goes to the terminal.
#pragma once

#include "app/window/Dialogs.h"

#include <deque>
#include <iostream>

namespace korvelin::window {

class ConsoleDialogs : public Dialogs {
public:
    std::deque<std::string> answers;  // the coming open dialogs' choices; none left: Cancel
    bool failed = false;              // the error box was shown

    std::optional<std::string> openFile(QWidget*, FileKind, const std::string&) override
    {
        if (answers.empty())
            return std::nullopt;
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> saveFile(QWidget*, const std::string&) override { return std::nullopt; }
    bool ask(QWidget*, const QString& question, const QString&) override
    {
        std::cerr << question.toStdString() << " no\n";
        return false;
    }
    void showMessage(QWidget*, const QString& text, const QString& advice) override
    {
        std::cerr << text.toStdString() << '\n' << advice.toStdString() << '\n';
    }
    void showError(QWidget*, const QString& text, const QString& advice) override
    {
        std::cerr << "error: " << text.toStdString() << '\n' << advice.toStdString() << '\n';
        failed = true;
    }
};

}  // namespace korvelin::window
