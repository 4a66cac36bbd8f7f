// The stroke font labels are drawn with: the Hershey simplex roman font, built into the program
// from the font file of the hershey-fonts-data package (see src/CMakeLists.txt).
#pragma once

#include <vector>

namespace korvelin {

struct GlyphPoint {
    int x;
    int y;  // downwards, as in the font file
};

struct Glyph {
    int left = 0;  // the glyph's extent along the line, in font units
    int right = 0;
    std::vector<std::vector<GlyphPoint>> strokes;  // each drawn pen down, point to point
};

// Font units: the baseline lies at y = BaselineY, capitals reach up to y = BaselineY - CapHeight.
inline constexpr int GlyphBaselineY = 9;
inline constexpr int GlyphCapHeight = 21;

// The glyph of a printable ASCII character (32 to 126); null for any other byte.
const Glyph* strokeGlyph(unsigned char c);

// Reads font data in the Hershey ".jhf" format: one glyph a line, its vertices as pairs of
// characters counted from 'R', " R" lifting the pen. Glyph k of the file is character 32 + k.
std::vector<Glyph> readJhf(const char* text);

}  // namespace korvelin
