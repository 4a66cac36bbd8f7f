// Dialogs that answer from a script and record what the program said.
#pragma once

#include "app/window/Dialogs.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <deque>

namespace korvelin::window::test {

class ScriptedDialogs : public Dialogs {
public:
    // The answers of the coming open dialogs, in order: a path, or nothing for Cancel.
    std::deque<std::optional<std::string>> answers;

    int openCalls = 0;
    std::vector<std::string> openFolders;
    std::vector<FileKind> kinds;       // per open dialog: the kind of file it asked for
    std::vector<bool> pictureDialogs;  // per open dialog: whether it was the picture dialog
    QStringList messages;
    QStringList errors;
    // The advice below each message and error, in the same order.
    QStringList messageAdvice;
    QStringList errorAdvice;

    std::optional<std::string> openFile(QWidget*, FileKind kind, const std::string& folder) override
    {
        ++openCalls;
        openFolders.push_back(folder);
        kinds.push_back(kind);
        pictureDialogs.push_back(kind == FileKind::Bmp);
        if (answers.empty()) {
            ADD_FAILURE() << "an open dialog was shown that the test did not expect";
            return std::nullopt;
        }
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(QWidget*, const QString& text, const QString& advice) override
    {
        messages << text;
        messageAdvice << advice;
    }
    void showError(QWidget*, const QString& text, const QString& advice) override
    {
        errors << text;
        errorAdvice << advice;
    }
};

}  // namespace korvelin::window::test
