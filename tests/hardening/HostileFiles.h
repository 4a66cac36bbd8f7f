// Files for the hostile-input table: BMP pictures built byte by byte in every depth and in run
// length encoding, all showing the same two-colour pattern, and large generated plots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvelin::test {

// The pattern of the pictures: black where this is true, else white.
inline bool patternBlack(int x, int y)
{
    return (x / 2 + y / 3) % 2 == 0;
}

constexpr int PatternSide = 16;

inline void putLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
}

// The headers with the pixel rows starting at `offset`.
inline std::string patchedOffset(std::string headers, std::uint32_t offset)
{
    for (int i = 0; i < 4; ++i)
        headers[10 + std::size_t(i)] = char((offset >> (8 * i)) & 0xFF);
    return headers;
}

// The two headers of a BMP file with a 40-byte info header; `paletteSize` palette entries
// black, then white.
inline std::string bmpHeaders(std::uint32_t fileSize, std::int32_t width, std::int32_t height, int bits,
                              std::uint32_t compression, int paletteSize, std::uint32_t pixelBytes)
{
    std::string out = "BM";
    putLe(out, fileSize, 4);
    putLe(out, 0, 4);
    putLe(out, std::uint32_t(54 + 4 * paletteSize), 4);
    putLe(out, 40, 4);
    putLe(out, std::uint32_t(width), 4);
    putLe(out, std::uint32_t(height), 4);
    putLe(out, 1, 2);
    putLe(out, std::uint32_t(bits), 2);
    putLe(out, compression, 4);
    putLe(out, pixelBytes, 4);
    putLe(out, 2835, 4);
    putLe(out, 2835, 4);
    putLe(out, std::uint32_t(paletteSize), 4);
    putLe(out, 0, 4);
    for (int i = 0; i < paletteSize; ++i)
        putLe(out, i == 0 ? 0x000000u : 0xFFFFFFu, 4);
    return out;
}

// The pattern's value of a pixel in a depth: a palette index (0 black, 1 white) or a colour.
inline std::uint32_t patternValue(int x, int y, int bits)
{
    const bool black = patternBlack(x, y);
    if (bits <= 8)
        return black ? 0 : 1;
    if (bits == 16)
        return black ? 0 : 0x7FFF;  // five bits a channel
    return black ? 0 : 0xFFFFFF;
}

// The pattern, uncompressed, bottom row first, in 1, 4, 8, 16, 24 or 32 bits a pixel.
inline std::string patternBmp(int bits)
{
    const int side = PatternSide;
    const std::size_t rowBytes = (std::size_t(side) * std::size_t(bits) + 31) / 32 * 4;
    std::string pixels;
    for (int y = side - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < side; ++x) {
            const std::uint32_t v = patternValue(x, y, bits);
            if (bits >= 16) {
                for (int b = 0; b < bits / 8; ++b)
                    row[std::size_t(x) * std::size_t(bits / 8) + std::size_t(b)] = char((v >> (8 * b)) & 0xFF);
            } else {
                const std::size_t bit = std::size_t(x) * std::size_t(bits);
                const int shift = 8 - bits - int(bit % 8);
                row[bit / 8] = char(std::uint8_t(row[bit / 8]) | std::uint8_t(v << shift));
            }
        }
        pixels += row;
    }
    const int paletteSize = bits <= 8 ? 2 : 0;
    const std::uint32_t size = std::uint32_t(54 + 4 * paletteSize + pixels.size());
    return bmpHeaders(size, side, side, bits, 0, paletteSize, std::uint32_t(pixels.size())) + pixels;
}

// The pattern in 16 bits a pixel with colour masks of 5, 6 and 5 bits (compression 3).
inline std::string patternBmp565()
{
    const int side = PatternSide;
    std::string pixels;
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x)
            putLe(pixels, patternBlack(x, y) ? 0 : 0xFFFF, 2);
    std::string out = bmpHeaders(std::uint32_t(66 + pixels.size()), side, side, 16, 3, 0, std::uint32_t(pixels.size()));
    out = patchedOffset(out, 66);
    putLe(out, 0xF800, 4);
    putLe(out, 0x07E0, 4);
    putLe(out, 0x001F, 4);
    return out + pixels;
}

// The pattern run length encoded in 8 bits (compression 1) or 4 bits (compression 2) a pixel:
// a run for each stretch of one colour, an end of line after each row, an end of picture.
inline std::string patternRle(int bits)
{
    const int side = PatternSide;
    std::string pixels;
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side;) {
            const std::uint32_t v = patternValue(x, y, 8);
            int run = 1;
            while (x + run < side && patternValue(x + run, y, 8) == v)
                ++run;
            pixels.push_back(char(run));
            pixels.push_back(char(bits == 4 ? (v << 4 | v) : v));
            x += run;
        }
        pixels += std::string("\0\0", 2);
    }
    pixels += std::string("\0\1", 2);
    const std::uint32_t size = std::uint32_t(54 + 8 + pixels.size());
    return bmpHeaders(size, side, side, bits, bits == 8 ? 1 : 2, 2, std::uint32_t(pixels.size())) + pixels;
}

// A 24-bit picture's bytes with the 32-bit value at `at` replaced.
inline std::string patchedLe32(std::string bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A plot of `lines` pen commands with no ";" at all, one a line.
inline std::string plotWithoutSemicolons(int lines)
{
    std::string plot = "IN\nSP1\nPU\nPA 0,0\nPD\n";
    plot.reserve(std::size_t(lines) * 12);
    for (int i = 0; i < lines; ++i)
        plot += "PA " + std::to_string(i % 50) + "," + std::to_string(i % 37) + "\n";
    return plot;
}

}  // namespace korvelin::test
