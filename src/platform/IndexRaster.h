// A raster of few colours: one byte a pixel, an index into a palette of at most 256 colours.
// Rows top first. Index 0 is white, so a freshly sized raster is white and, like a white
// Bitmap, holds no bytes until a pixel is written. Copies share their bytes until one of them
// is written to; the palette only grows (an index keeps its colour), so a copy's palette covers
// every index of the bytes it shares. The drawing and the drill layer are held like this in the
// window: a third of the bytes of a 24-bit raster, the same pixels.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Color.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace korvelin {

class IndexRaster {
public:
    static constexpr std::size_t MaxColours = 256;

    IndexRaster() = default;

    // Gives the raster a new size, white in every pixel; the palette is white alone. Throws
    // RasterTooLarge past the 24-bit raster's limits (the layers keep their sizes).
    void setSize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // True while every pixel is white and the raster holds no bytes.
    bool isUntouchedWhite() const { return !bytes_ || bytes_->empty(); }

    const std::vector<Color>& palette() const { return palette_; }
    // The index of a colour, added to the palette when new; none when the palette is full.
    std::optional<std::uint8_t> indexOf(Color colour);

    // The indices of row y, or null while the raster is white.
    const std::uint8_t* row(int y) const
    {
        return isUntouchedWhite() ? nullptr : bytes_->data() + std::size_t(y) * std::size_t(width_);
    }
    // The indices, made and unshared for writing: row y starts at y x width().
    std::uint8_t* mutableData();

    Color pixel(long long x, long long y) const;  // white outside the raster
    // Paints the pixels left..right (inclusive) of row y in a colour, clipped to the raster.
    // False, with nothing painted, when the colour would need a 257th palette entry.
    bool paintRun(long long y, long long left, long long right, Color colour);

    // The raster's pixels at one byte each, or none when it has more than 256 colours.
    static std::optional<IndexRaster> of(const Bitmap& picture);

    // Fills a raster row by row from 24-bit pixels (blue, green, red), adding their colours to
    // its palette. Neighbouring pixels mostly share a colour: the last one answers most pixels.
    class RowIndexer {
    public:
        explicit RowIndexer(IndexRaster& raster) : raster_(raster), indices_(raster.mutableData()) {}
        // False, the row unfinished, when its colours would need a 257th palette entry.
        bool take(int y, const std::uint8_t* pixels);

    private:
        IndexRaster& raster_;
        std::uint8_t* indices_;
        std::unordered_map<Color, std::uint8_t> known_{{White, 0}};
        Color last_ = White;
        std::uint8_t lastIndex_ = 0;
    };
    // The same pixels at three bytes each.
    Bitmap toBitmap() const;

    // True when both hold the very same bytes (or the same white raster).
    bool sharesPixelsWith(const IndexRaster& other) const { return bytes_ && bytes_ == other.bytes_; }

private:
    int width_ = 0;
    int height_ = 0;
    // Null for a 0 x 0 raster; an empty vector while every pixel is white.
    std::shared_ptr<std::vector<std::uint8_t>> bytes_;
    std::vector<Color> palette_{White};
};

}  // namespace korvelin
