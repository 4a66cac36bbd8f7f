/*
 * Manages a raster's pixel buffer lazily. Reads go through data() and writes through
 * mutableData(), which first detaches a buffer shared with other rasters; both fill a still-white
 * one with 0xFF on demand. Row access, setPixel and fills with a colour other than white rest on
 * these two. Writing only raises written_, and generation() turns that into a new number when it
 * is next asked.
 */
#include "platform/Bitmap.h"

#include "platform/Errors.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace korvelin {

std::uint64_t Bitmap::nextGeneration()
{
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

void Bitmap::checkSize(long long width, long long height)
{
    // The sides are tested first, so the product is at most 32767 * 32767 * 3 and cannot overflow,
    // even for huge arguments.
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide || width * height * 3 > MaxBytes)
        throw RasterTooLarge(width, height);
}

void Bitmap::setSize(int width, int height)
{
    checkSize(width, height);
    width_ = width;
    height_ = height;
    if (width == 0 || height == 0)
        pixels_.reset();
    else
        pixels_ = std::make_shared<Pixels>();
    generation_ = nextGeneration();
}

const std::uint8_t* Bitmap::scanLine(int r) const
{
    if (r < 0 || r >= height_)
        throw Error("Scan line index out of range");
    return row(r);
}

std::uint8_t* Bitmap::scanLine(int r)
{
    if (r < 0 || r >= height_)
        throw Error("Scan line index out of range");
    return mutableRow(r);
}

const std::uint8_t* Bitmap::data() const
{
    if (!pixels_)
        return nullptr;
    // Reading a white raster gives it its bytes; the copies that share it see them too.
    if (pixels_->empty())
        allocated([&] { pixels_->assign(byteCount(), 0xFF); });
    return pixels_->data();
}

std::uint8_t* Bitmap::mutableData()
{
    if (!pixels_)
        return nullptr;
    if (pixels_.use_count() > 1)
        allocated([&] { pixels_ = stillWhite() ? std::make_shared<Pixels>() : std::make_shared<Pixels>(*pixels_); });
    // Set when the pointer is handed out, not when bytes change. A pointer kept across a
    // generation() call or a copy of the raster must be fetched again before more writing.
    written_ = true;
    if (pixels_->empty())
        allocated([&] { pixels_->assign(byteCount(), 0xFF); });
    return pixels_->data();
}

template <typename Allocation>
void Bitmap::allocated(Allocation allocation) const
{
    try {
        allocation();
    } catch (const std::bad_alloc&) {
        throw OutOfMemory(RasterPurpose::current(), width_, height_);
    }
}

void Bitmap::sharePixelsOf(const Bitmap& other)
{
    if (other.width_ != width_ || other.height_ != height_)
        throw Error("Bitmap::sharePixelsOf needs a raster of the same size");
    pixels_ = other.pixels_;
    written_ = true;
}

std::uint64_t Bitmap::generation() const
{
    // However many writes fall between two calls, they use up one number. The counter serves all
    // rasters, so two written to separately get different numbers.
    if (written_) {
        generation_ = nextGeneration();
        written_ = false;
    }
    return generation_;
}

Color Bitmap::pixel(int x, int y) const
{
    if (!contains(x, y) || stillWhite())
        return White;
    const std::uint8_t* p = row(y) + std::size_t(x) * 3;
    return rgb(p[2], p[1], p[0]);
}

void Bitmap::setPixel(int x, int y, Color c)
{
    // Tested before mutableRow(), so a pixel outside neither allocates nor marks the raster as
    // written.
    if (!contains(x, y))
        return;
    std::uint8_t* p = mutableRow(y) + std::size_t(x) * 3;
    p[0] = blueOf(c);
    p[1] = greenOf(c);
    p[2] = redOf(c);
}

void Bitmap::fill(Color c)
{
    if (empty())
        return;
    if (c == White) {  // a white raster needs no bytes
        // A new empty vector, not a cleared old one, because copies may still hold the old one.
        pixels_ = std::make_shared<Pixels>();
        written_ = true;
        return;
    }
    std::uint8_t* d = mutableData();
    const std::size_t n = std::size_t(width_) * height_;
    for (std::size_t i = 0; i < n; ++i) {
        d[3 * i] = blueOf(c);
        d[3 * i + 1] = greenOf(c);
        d[3 * i + 2] = redOf(c);
    }
}

bool Bitmap::operator==(const Bitmap& other) const
{
    if (width_ != other.width_ || height_ != other.height_)
        return false;
    // Settled without touching bytes. Past this point data() gives a still-white raster its
    // buffer, so it compares equal to one painted white pixel by pixel.
    if (empty() || pixels_ == other.pixels_ || (stillWhite() && other.stillWhite()))
        return true;
    return std::equal(data(), data() + byteCount(), other.data());
}

}  // namespace korvelin
