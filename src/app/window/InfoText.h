// The text of the information window.
#pragma once

#include <QString>

#include <vector>

namespace korvelin::window {

// The text, ending with the program's version: what the program was made for, then what it does
// beyond that and a table of its shortcuts.
QString infoText();

struct ShortcutLine {
    const char* keys;  // as Qt writes them: "Ctrl+Shift+S"; alternatives after " / "
    const char* what;
};
// Every key of the main window and what it does, in the order the information window lists them.
const std::vector<ShortcutLine>& shortcutLines();

}  // namespace korvelin::window
