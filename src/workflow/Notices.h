// Notices that are not errors: the window answers them with a message box, the batch command
// with a line on stderr.
#pragma once

#include <string>

namespace korvelin {

class Notices {
public:
    virtual ~Notices() = default;
    virtual void notice(const std::string& text) = 0;
};

namespace notice {
inline const char* const NoSource = "Není načten vstupní soubor HPGL!";
inline const char* const NoFile = "Není načten soubor!";
inline const char* const SavedAs = "Nový soubor byl uložen pod názvem New";
// A drill file from which no hole reaches the layer: garbage, or holes all outside.
inline const char* const NoHoles = "V souboru nejsou žádné otvory.";
// A source whose very first command is one the interpreter does not know.
inline const char* const NotAPlot = "Soubor nevypadá jako výkres HPGL.";
}  // namespace notice

}  // namespace korvelin
