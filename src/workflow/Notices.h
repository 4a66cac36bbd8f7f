// Notices that are not errors: the window answers them with a message box, the batch command
// with a line on stderr.
#pragma once

#include <cstdint>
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

// A drill file whose holes lie all or mostly beyond the drawing, most often because its origin
// is not the plot's: "1720 holes lie outside the drawing", "1700 of 1720 holes lie outside the
// drawing". The batch command says it in English, the window in Czech.
std::string holesOutside(std::int64_t outside, std::int64_t holes);
std::string holesOutsideCzech(std::int64_t outside, std::int64_t holes);
}  // namespace notice

}  // namespace korvelin
