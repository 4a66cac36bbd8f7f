// The report of the commands the full HPGL mode passed over undrawn.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace korvelin {

using NotDrawnCommands = std::vector<std::pair<std::string, std::int64_t>>;

// "3 commands not drawn: LB, WG (×2)": the total, then each mnemonic in the order first met,
// with its count when more than one. Empty when nothing was passed over.
std::string describeNotDrawn(const NotDrawnCommands& commands);

}  // namespace korvelin
