// A 24-bit raster: rows top first, three bytes a pixel in the order blue, green, red.
// New rasters are 0 x 0; sizing one makes every pixel white. Copies share their pixels until one
// of them is written to, so handing a raster to an image costs no memory until it is drawn on.
// A white raster holds no bytes until it is first read or written: sizing and whitening cost
// nothing, and the first write of a shared white raster fills a fresh buffer instead of copying.
#pragma once

#include "platform/Color.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvelin {

class Bitmap {
public:
    // The largest raster the program creates: each side at most 32767 pixels, at most 1 GiB.
    static constexpr long long MaxSide = 32767;
#ifdef KORVELIN_RASTER_MAX_BYTES
    // The fuzz build lowers it so that a few bytes of input cannot cost a gigabyte per run.
    static constexpr long long MaxBytes = KORVELIN_RASTER_MAX_BYTES;
#else
    static constexpr long long MaxBytes = 1LL << 30;
#endif
    // Throws RasterTooLarge when a raster of that size would break the limits above.
    static void checkSize(long long width, long long height);

    Bitmap() = default;
    Bitmap(int width, int height)
    {
        setSize(width, height);
    }

    int width() const
    {
        return width_;
    }
    int height() const
    {
        return height_;
    }
    bool empty() const
    {
        return width_ == 0 || height_ == 0;
    }

    // Gives the raster a new size, white in every pixel. Throws RasterTooLarge past the limits;
    // the raster is unchanged then.
    void setSize(int width, int height);
    void setWidth(int width)
    {
        setSize(width, height_);
    }
    void setHeight(int height)
    {
        setSize(width_, height);
    }

    // Row access; throws Error("Scan line index out of range") outside 0..height-1.
    const std::uint8_t* scanLine(int row) const;
    std::uint8_t* scanLine(int row);

    // Unchecked row access for inner loops that clip themselves.
    const std::uint8_t* row(int r) const
    {
        return data() + std::size_t(r) * stride();
    }
    std::uint8_t* mutableRow(int r)
    {
        return mutableData() + std::size_t(r) * stride();
    }
    std::size_t stride() const
    {
        return std::size_t(width_) * 3;
    }

    // True while the raster is white and holds no bytes: every pixel reads white without the
    // buffer being made.
    bool isUntouchedWhite() const
    {
        return stillWhite();
    }

    bool contains(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    Color pixel(int x, int y) const;       // White outside the raster
    void setPixel(int x, int y, Color c);  // clipped
    void fill(Color c);

    const std::uint8_t* data() const;
    std::uint8_t* mutableData();

    // Changes whenever the pixels may have changed; lets views cache converted copies.
    std::uint64_t generation() const;
    // Takes the pixels of a raster of the same size, shared until either is written to.
    void sharePixelsOf(const Bitmap& other);

    // True when this raster and other hold the very same pixel buffer.
    bool sharesPixelsWith(const Bitmap& other) const
    {
        return pixels_ && pixels_ == other.pixels_;
    }

    bool operator==(const Bitmap& other) const;

private:
    int width_ = 0;
    int height_ = 0;
    using Pixels = std::vector<std::uint8_t>;
    // Null for a 0 x 0 raster; an empty vector while every pixel is white.
    std::shared_ptr<Pixels> pixels_;
    mutable std::uint64_t generation_ = nextGeneration();
    mutable bool written_ = false;  // written to since generation_ was last handed out

    static std::uint64_t nextGeneration();
    std::size_t byteCount() const
    {
        return std::size_t(width_) * std::size_t(height_) * 3;
    }
    bool stillWhite() const
    {
        return pixels_ && pixels_->empty();
    }
    // Runs an allocation of the pixels; a failure becomes OutOfMemory naming this raster.
    template <typename Allocation>
    void allocated(Allocation allocation) const;
};

}  // namespace korvelin
