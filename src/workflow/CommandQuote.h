// A command of an input file as messages quote it. The bytes come from any file, a binary one
// included, so they are shown escaped and cut short.
#pragma once

#include <string>

namespace korvelin {

// The longest quotation, in characters.
inline constexpr std::size_t QuoteLimit = 40;

// The bytes with every control byte and every byte above 126 written as \xHH (ESC as \x1B), at
// most QuoteLimit characters; a longer text is cut before an escape it would split and ends
// with "...".
std::string quoteCommand(const std::string& bytes);

}  // namespace korvelin
