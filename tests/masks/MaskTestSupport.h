// Shared helpers of the mask tests: a session over a temporary folder that records its notices,
// BMP files built byte by byte, and pixel sets of rasters.
#pragma once

#include "TestSupport.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "workflow/Session.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace korvelin::test {

class RecordingNotices : public Notices {
public:
    void notice(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

struct MaskSession {
    TempDir dir;
    RecordingNotices notices;
    Session session{notices};
    WorkState& s = session.state;
    Images& img = session.images;
    Settings& settings = session.settings;
    LayerStack& stack = session.stack;
};

using Pixels = std::set<std::pair<int, int>>;

// The pixels of the raster whose red component is below 250: the ones that mask.
inline Pixels maskPixels(const Bitmap& raster)
{
    Pixels out;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (redOf(raster.pixel(x, y)) < 250)
                out.insert({x, y});
    return out;
}

inline Pixels block(int x1, int y1, int x2, int y2)  // x1..x2, y1..y2 included
{
    Pixels out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            out.insert({x, y});
    return out;
}

// A BMP file with the BITMAPINFOHEADER and no compression. `values` holds, row by row from the
// top, palette indexes for 1, 4 and 8 bits a pixel and colours ($00BBGGRR) for 24 and 32.
struct BmpBytes {
    int width = 0;
    int height = 0;
    int bits = 24;
    std::vector<std::uint32_t> values;
    std::vector<Color> palette;
    bool topDown = false;

    std::string bytes() const
    {
        const std::size_t rowBytes = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
        const std::uint32_t offset = std::uint32_t(54 + 4 * palette.size());
        std::string out;
        auto put = [&out](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i)
                out.push_back(char((v >> (8 * i)) & 0xFF));
        };
        out += "BM";
        put(std::uint32_t(offset + rowBytes * std::size_t(height)), 4);
        put(0, 4);
        put(offset, 4);
        put(40, 4);
        put(std::uint32_t(width), 4);
        put(std::uint32_t(topDown ? -height : height), 4);
        put(1, 2);
        put(std::uint32_t(bits), 2);
        put(0, 4);
        put(std::uint32_t(rowBytes * std::size_t(height)), 4);
        put(2835, 4);
        put(2835, 4);
        put(std::uint32_t(palette.size()), 4);
        put(0, 4);
        for (Color c : palette) {
            put(blueOf(c), 1);
            put(greenOf(c), 1);
            put(redOf(c), 1);
            put(0, 1);
        }
        for (int i = 0; i < height; ++i) {
            const int y = topDown ? i : height - 1 - i;
            std::string row(rowBytes, '\0');
            for (int x = 0; x < width; ++x) {
                const std::uint32_t v = values[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                if (bits >= 24) {
                    const std::size_t at = std::size_t(x) * std::size_t(bits / 8);
                    row[at] = char(blueOf(v));
                    row[at + 1] = char(greenOf(v));
                    row[at + 2] = char(redOf(v));
                } else {
                    const std::size_t bit = std::size_t(x) * std::size_t(bits);
                    const int shift = 8 - bits - int(bit % 8);
                    row[bit / 8] = char(std::uint8_t(row[bit / 8]) | std::uint8_t(v << shift));
                }
            }
            out += row;
        }
        return out;
    }
};

// A picture of the given size in one colour with a black pixel at each of `black`.
inline Bitmap picture(int width, int height, Color background, const std::vector<std::pair<int, int>>& black = {})
{
    Bitmap b(width, height);
    b.fill(background);
    for (const auto& [x, y] : black)
        b.setPixel(x, y, Black);
    return b;
}

// Black stripes across and along a white picture, 13 pixels wide every 97 columns and 7 high
// every 89 rows: every stroke through it meets many edges of the mask.
inline Bitmap stripes(int width, int height)
{
    Bitmap b = picture(width, height, White);
    Canvas canvas(&b);
    canvas.brush.color = Black;
    for (int at = 0; at < width; at += 97)
        canvas.fillRect(at, 0, at + 13, height);
    for (int at = 0; at < height; at += 89)
        canvas.fillRect(0, at, width, at + 7);
    return b;
}

}  // namespace korvelin::test
