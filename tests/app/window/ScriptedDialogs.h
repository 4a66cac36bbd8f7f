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
    // The answers of the coming save dialogs (a path, or nothing for Cancel) and the names they
    // proposed; the answers of the coming questions and the questions asked.
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<std::string> saveProposals;
    std::deque<bool> askAnswers;
    QStringList questions;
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
    std::optional<std::string> saveFile(QWidget*, const std::string& proposed) override
    {
        saveProposals.push_back(proposed);
        if (saveAnswers.empty()) {
            ADD_FAILURE() << "a save dialog was shown that the test did not expect";
            return std::nullopt;
        }
        std::optional<std::string> answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    bool ask(QWidget*, const QString& question, const QString&) override
    {
        questions << question;
        if (askAnswers.empty()) {
            ADD_FAILURE() << "a question was asked that the test did not expect: " << question.toStdString();
            return false;
        }
        const bool answer = askAnswers.front();
        askAnswers.pop_front();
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
