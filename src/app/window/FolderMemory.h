// The folder of the file chosen last, kept between runs (QSettings), where the open dialogs
// start. The output's folder is not this: it stays the session's working folder.
#pragma once

#include <string>

namespace korvelin::window {

class FolderMemory {
public:
    // Reads the folder the last run left, if it still exists.
    FolderMemory();

    // Where an open dialog starts: the remembered folder, else `fallback`.
    std::string startFolder(const std::string& fallback) const;
    // Remembers the folder of a chosen file, for this run and the next.
    void remember(const std::string& chosenPath);

private:
    std::string folder_;
};

}  // namespace korvelin::window
