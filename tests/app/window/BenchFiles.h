// What the window's timing tools share: the main window shown on the offscreen platform, and the
// files they write into a scratch folder.
#pragma once

#include "ConsoleDialogs.h"
#include "app/window/Forms.h"

#include <QSize>
#include <QTemporaryDir>

#include <string>

namespace korvelin::window {

// The main window with its dialogs answered from a list, in the application's look.
struct ToolWindow {
    ConsoleDialogs dialogs;
    Forms forms{dialogs};
    TForm1& form = forms.Form1;
    // Shows the window; false when it is not exposed.
    bool show();
};

// Writes `bytes` as `name` in `folder`; returns its path.
std::string writeFile(const QTemporaryDir& folder, const char* name, const std::string& bytes);

// A BMP picture of `size`: a black 40 x 40 block every 200 pixels on white. Returns its path.
std::string writeBlockPicture(const QTemporaryDir& folder, QSize size);

}  // namespace korvelin::window
