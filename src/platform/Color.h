// Colours are 24-bit RGB values written as $00BBGGRR: red in the low byte, blue in the high one.
#pragma once

#include <cstdint>

namespace korvelin {

using Color = std::uint32_t;

constexpr Color White = 0x00FFFFFF;
constexpr Color Black = 0x00000000;
constexpr Color Blue = 0x00FF0000;
constexpr Color Green = 0x00008000;

constexpr std::uint8_t redOf(Color c)
{
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t greenOf(Color c)
{
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t blueOf(Color c)
{
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}
constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return Color(r) | (Color(g) << 8) | (Color(b) << 16);
}

}  // namespace korvelin
