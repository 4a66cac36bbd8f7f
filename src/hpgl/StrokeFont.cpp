/*
 * Turns the built-in font text into pen-down polylines and finds them by character code. The first
 * lookup parses the whole text, joining continued lines into records, and keeps the result; later
 * lookups only index it. Coordinates stay in font units, y downwards.
 */
#include "hpgl/StrokeFont.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace korvelin {

// Generated from the font file at configure time.
extern const char* const SimplexRomanJhf;

namespace {

// The fields of a glyph line before its vertices: a number (5 characters) and a vertex count (3).
constexpr std::size_t NumberWidth = 5;
constexpr std::size_t CountWidth = 3;

int fontUnit(char c)
{
    // 'R' stands for zero: 'M' gives -5 and 'W' gives 5.
    return int(static_cast<unsigned char>(c)) - 'R';
}

// Needs at least two characters, the left and right bounds; readJhf checks this before calling.
Glyph glyphFrom(std::string_view vertices)
{
    Glyph g;
    g.left = fontUnit(vertices[0]);
    g.right = fontUnit(vertices[1]);
    std::vector<GlyphPoint> stroke;
    for (std::size_t k = 2; k + 1 < vertices.size(); k += 2) {
        if (vertices[k] == ' ' && vertices[k + 1] == 'R') {
            // A single point makes no segment, so it is dropped.
            if (stroke.size() > 1)
                g.strokes.push_back(stroke);
            stroke.clear();
            continue;
        }
        stroke.push_back({fontUnit(vertices[k]), fontUnit(vertices[k + 1])});
    }
    if (stroke.size() > 1)
        g.strokes.push_back(stroke);
    return g;
}

}  // namespace

std::vector<Glyph> readJhf(const char* text)
{
    std::vector<Glyph> glyphs;
    std::string_view rest(text);
    std::string line;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view piece = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        line += piece;
        if (line.size() < NumberWidth + CountWidth)
            continue;
        // A glyph's vertices may go on over the next lines of the file.
        const int count = std::atoi(line.substr(NumberWidth, CountWidth).c_str());
        // The count includes the pair of bounds: a count of 1 needs 10 characters and gives a
        // glyph without strokes.
        const std::size_t needed = NumberWidth + CountWidth + 2 * std::size_t(count > 0 ? count : 0);
        // A short record at the end of the text is taken as it stands.
        if (line.size() < needed && !rest.empty())
            continue;
        if (count > 0 && line.size() >= NumberWidth + CountWidth + 2)
            glyphs.push_back(glyphFrom(std::string_view(line).substr(NumberWidth + CountWidth, needed - 8)));
        line.clear();
    }
    return glyphs;
}

const Glyph* strokeGlyph(unsigned char c)
{
    // Built once and never changed, so the pointers handed out stay valid.
    static const std::vector<Glyph> font = readJhf(SimplexRomanJhf);
    if (c < 32 || std::size_t(c - 32) >= font.size())
        return nullptr;
    return &font[c - 32];
}

}  // namespace korvelin
