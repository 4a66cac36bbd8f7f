// The colours in which the holes of each tool are drawn: eight colours in turn, every one with a
// red component below 250, so that each hole pixel counts as mask.
#pragma once

#include "platform/Color.h"

#include <array>

namespace korvelin {

inline constexpr std::array<Color, 8> ToolColorCycle{
    0x000000C8,  // dark red
    0x00808000,  // teal
    0x00008080,  // olive
    0x00A35553,  // slate blue
    0x00853B84,  // plum
    0x002B9CDD,  // ochre
    0x00DD2BAD,  // violet
    0x00B95C29,  // medium blue
};

// The colour of tool number n, 1 to 255: tools 1, 9, 17 ... are dark red.
constexpr Color toolColor(int n)
{
    return ToolColorCycle[std::size_t((n - 1) % 8)];
}

}  // namespace korvelin
