#include "workflow/NotDrawnReport.h"

#include "workflow/CommandQuote.h"

namespace korvelin {

std::string describeNotDrawn(const NotDrawnCommands& commands)
{
    if (commands.empty())
        return {};
    std::int64_t total = 0;
    std::string names;
    for (const auto& [mnemonic, count] : commands) {
        total += count;
        if (!names.empty())
            names += ", ";
        // A mnemonic may be any two bytes of a damaged file: shown as a quote shows them.
        names += quoteCommand(mnemonic);
        if (count > 1)
            names += " (×" + std::to_string(count) + ")";
    }
    return std::to_string(total) + (total == 1 ? " command" : " commands") + " not drawn: " + names;
}

}  // namespace korvelin
