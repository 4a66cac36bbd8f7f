// The parameters of an HPGL command in the full HPGL mode.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace korvelin {

// Reads the parameter text of a command (what follows its two-letter mnemonic, a final ";"
// included or not). The numbers are decimals with an optional sign and fraction ("-5.5", "+7",
// ".5", "3."), separated by a comma, by spaces or by both, with or without a space after the
// mnemonic. Empty for a malformed text: a field that is not such a number, an empty field
// between commas, a comma at either end, or a number too large to hold.
std::optional<std::vector<long double>> readParameters(std::string_view text);

}  // namespace korvelin
