// The ink of a drawing as the alignment reads it: a pixel is ink when its red is below 250, as
// the masks count it. Besides the pixels themselves, the ink counted over square cells of 4, 8,
// 16, ... pixels a side, which the coarse steps of the search read.
#pragma once

#include "platform/Bitmap.h"
#include "platform/IndexRaster.h"

#include <array>

#include <cstdint>
#include <vector>

namespace korvelin {

class InkLevels {
public:
    // Reads `drawing`, which must outlive this and stay unchanged while it is used.
    explicit InkLevels(const Bitmap& drawing);
    // The same for a drawing held at a byte a pixel: a pixel is ink where its palette colour's
    // red is below 250.
    explicit InkLevels(const IndexRaster& drawing);

    int width() const { return width_; }
    int height() const { return height_; }

    bool inkAt(std::int64_t x, std::int64_t y) const
    {
        if (bytes_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_)
            return false;
        return inkByte_[bytes_[std::size_t(y) * stride_ + std::size_t(x) * pixelBytes_ + inkOffset_]];
    }

    // The ink pixels of each cell of `factor` pixels a side.
    struct Cells {
        int factor = 0;
        std::int64_t across = 0;
        std::int64_t down = 0;
        const std::uint32_t* counts = nullptr;

        // 0 outside the drawing.
        std::uint32_t at(std::int64_t cx, std::int64_t cy) const
        {
            if (cx < 0 || cy < 0 || cx >= across || cy >= down)
                return 0;
            return counts[std::size_t(cy * across + cx)];
        }
    };
    // The cells of `factor`, a power of 2 from 4 on; they are counted on the first call.
    Cells cells(int factor);

    static constexpr std::uint8_t InkBelow = 250;

private:
    struct Level {
        int factor = 0;
        std::int64_t across = 0;
        std::int64_t down = 0;
        std::vector<std::uint32_t> cells;
    };

    const std::uint8_t* bytes_ = nullptr;  // null for a drawing without a stroke
    std::size_t stride_ = 0;
    // A pixel's bytes, which of them tells ink, and which of its values are ink: the red byte of
    // three, or the one index byte.
    std::size_t pixelBytes_ = 3;
    std::size_t inkOffset_ = 2;
    std::array<bool, 256> inkByte_{};
    int width_ = 0;
    int height_ = 0;
    std::vector<Level> levels_;  // factors 4, 8, 16, ...

    std::int64_t cellsAcross(int factor) const { return (width_ + factor - 1) / factor; }
    std::int64_t cellsDown(int factor) const { return (height_ + factor - 1) / factor; }
    Level fromPixels() const;
    Level fromLevel(const Level& finer) const;
};

}  // namespace korvelin
