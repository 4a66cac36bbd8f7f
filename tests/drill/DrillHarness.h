// Runs the drill reader over drill files made from strings or taken from the sample folder, the
// way the load button and the redraw buttons call it.
#pragma once

#include "TestSupport.h"
#include "drill/DrillReader.h"
#include "drill/ToolColors.h"
#include "platform/Errors.h"

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>

namespace korvelin::test {

inline constexpr Color DarkRed = 0x000000C8;
inline constexpr Color Teal = 0x00808000;

// The drill file of the reader's worked example: two tools, three holes.
inline std::string workedExample(const std::string& eol = "\r\n")
{
    std::string text;
    for (const char* line : {"%", "M48", "M72", "T01C0.0236", "T02C0.0400", "%", "T01", "X50000Y25000", "X60000Y25000",
                             "T02", "X80000Y40000", "M30"})
        text += std::string(line) + eol;
    return text;
}

// Pixels columns left..right and rows top..bottom, inclusive.
struct Box {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    bool operator==(const Box&) const = default;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "columns " << b.left << ".." << b.right << ", rows " << b.top << ".." << b.bottom;
}

// The smallest box holding every pixel of colour c inside `within`.
inline Box boundsOf(const Bitmap& raster, Color c, Box within = {0, 0, INT_MAX, INT_MAX})
{
    Box found;
    for (int y = std::max(0, within.top); y < raster.height() && y <= within.bottom; ++y)
        for (int x = std::max(0, within.left); x < raster.width() && x <= within.right; ++x)
            if (raster.pixel(x, y) == c) {
                found.left = std::min(found.left, x);
                found.right = std::max(found.right, x);
                found.top = std::min(found.top, y);
                found.bottom = std::max(found.bottom, y);
            }
    return found;
}

inline long long countNonWhite(const Bitmap& raster)
{
    long long n = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            n += raster.pixel(x, y) != White;
    return n;
}

struct DrillHarness {
    WorkState s;
    Images img;
    Settings settings;
    ToolTable tools;
    DrillReader reader{s, img, settings, tools};

    // A source drawing of the given size is loaded: the drill layer takes its size.
    void withSource(int width, int height)
    {
        s.SourceName = "board.plt";
        img.Image1.setAutoSize(true);
        img.Image1.assign(Bitmap(width, height));
    }

    // The load button with `path` chosen.
    void loadPath(const std::string& path)
    {
        s.DrillFile.assign(path);
        loadAssigned();
    }

    // The load button with a file holding `bytes` chosen.
    void load(const std::string& bytes, const std::string& name = "board.drd")
    {
        s.DrillFile.assignBytes(name, bytes);
        loadAssigned();
    }

    void loadAssigned()
    {
        s.DrillLoaded = false;
        s.DrillFile.reset();
        reader.fillToolColors();
        reader.Excellon();
    }

    // The redraw button: only while a drill file is loaded.
    void redraw()
    {
        ASSERT_TRUE(s.DrillLoaded);
        reader.Excellon();
    }

    const Bitmap& layer() const { return img.Image4.picture(); }
};

}  // namespace korvelin::test
