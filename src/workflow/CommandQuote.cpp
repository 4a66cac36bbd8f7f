/*
 * Turns a command's bytes into printable ASCII of at most QuoteLimit characters, cutting only
 * between whole pieces so that no escape is split.
 */
#include "workflow/CommandQuote.h"

#include <cstdio>
#include <vector>

namespace korvelin {

namespace {

std::string shown(unsigned char byte)
{
    if (byte >= 32 && byte <= 126)
        return std::string(1, char(byte));
    // Four characters and the terminator: byte 10 gives \x0A.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    return escape;
}

}  // namespace

std::string quoteCommand(const std::string& bytes)
{
    std::vector<std::string> pieces;
    std::size_t length = 0;
    for (const char c : bytes) {
        pieces.push_back(shown(static_cast<unsigned char>(c)));
        length += pieces.back().size();
    }
    // Three characters are held back for the dots only when the whole text does not fit.
    const std::size_t room = length <= QuoteLimit ? QuoteLimit : QuoteLimit - 3;
    std::string quoted;
    for (const std::string& piece : pieces) {
        if (quoted.size() + piece.size() > room)
            return quoted + "...";
        quoted += piece;
    }
    return quoted;
}

}  // namespace korvelin
