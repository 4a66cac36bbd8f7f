// The three kinds of file the window opens, by the names they usually carry: what the open
// dialogs offer first, and how a file dropped on the window is loaded.
#pragma once

#include <QStringList>

#include <string>

namespace korvelin::window {

enum class FileKind { Hpgl, Excellon, Bmp };

// The dialog's filters: the kind's own first, then "Všechny soubory (*)".
QStringList nameFiltersFor(FileKind kind);

// The kind of a file by its name's extension, else by its first bytes: "BM" is a picture, an
// Excellon header ("M48", "%" or a ";" comment) a drill file, anything else an HPGL plot.
FileKind kindOfFile(const std::string& path);

}  // namespace korvelin::window
