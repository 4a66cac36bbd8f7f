// A one-bit raster: a pixel is set where a mask lifts the pen. Rows top first, 64 pixels to a
// word, the leftmost pixel in a word's lowest bit; a pixel's bit index counts from the first row
// at wordsPerRow() x 64 bits a row, so a path steps through the bits as it steps through the
// bytes of a 24-bit raster. A clear raster holds no words until a pixel is set; copies share
// their words until one of them is written to.
#pragma once

#include "platform/Bitmap.h"
#include "platform/IndexRaster.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvelin {

class BitRaster {
public:
    BitRaster() = default;

    // Gives the raster a new size, every pixel clear. Throws RasterTooLarge past the 24-bit
    // raster's limits (the layers keep the sizes they have in colour).
    void setSize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::size_t wordsPerRow() const { return (std::size_t(width_) + 63) / 64; }
    // True while no pixel has been set since the raster was sized or cleared.
    bool isClear() const { return !words_ || words_->empty(); }

    // The words of the raster, or null while it is clear.
    const std::uint64_t* words() const { return isClear() ? nullptr : words_->data(); }
    // Whether the pixel with this bit index is set (words() not null).
    static bool test(const std::uint64_t* words, std::int64_t bit)
    {
        return ((words[bit >> 6] >> (bit & 63)) & 1U) != 0;
    }
    // Whether pixel (x, y) is set; pixels outside the raster are clear.
    bool at(long long x, long long y) const
    {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && !isClear() &&
               test(words_->data(), y * std::int64_t(wordsPerRow()) * 64 + x);
    }

    // Sets (on) or clears the pixels left..right (inclusive) of row y, clipped to the raster.
    void paintRun(long long y, long long left, long long right, bool on);
    // The same in a row of words given by mutableWords(), unclipped: 0 <= left <= right < width.
    static void paintRunIn(std::uint64_t* row, long long left, long long right, bool on)
    {
        const long long first = left >> 6;
        const long long last = right >> 6;
        const std::uint64_t head = ~0ULL << (left & 63);
        const std::uint64_t tail = ~0ULL >> (63 - (right & 63));
        const auto apply = [on](std::uint64_t& word, std::uint64_t bits) { word = on ? word | bits : word & ~bits; };
        if (first == last) {
            apply(row[first], head & tail);
            return;
        }
        apply(row[first], head);
        for (long long w = first + 1; w < last; ++w)
            row[w] = on ? ~0ULL : 0;
        apply(row[last], tail);
    }
    // The words, made and unshared for writing: row y starts at y x wordsPerRow().
    std::uint64_t* mutableWords() { return mutableRow(0); }
    void clear();

    // Sets every pixel of this raster under a set pixel of `layer` lying with its top-left pixel
    // at (left, top) of this raster.
    void addLayer(const BitRaster& layer, long long left, long long top);
    // Sets every pixel of this raster under a pixel of `picture` whose red component is below
    // 250, the picture lying with its top-left pixel at (left, top).
    void addPicture(const Bitmap& picture, long long left, long long top);
    // The same for a layer held at a byte a pixel, by its palette colours.
    void addIndexed(const IndexRaster& layer, long long left, long long top);

    // The pixels whose red component is below 250 set.
    static BitRaster maskOf(const Bitmap& picture);
    // Black where a pixel is set, white elsewhere.
    Bitmap toBitmap() const;

private:
    int width_ = 0;
    int height_ = 0;
    // Null for a 0 x 0 raster; an empty vector while every pixel is clear.
    std::shared_ptr<std::vector<std::uint64_t>> words_;

    std::uint64_t* mutableRow(int y);
    // Sets the pixels under those of a width x height layer at (left, top) that masks(row, x)
    // tells, row being rowOf(y), x and y counted in the layer.
    template <typename RowOf, typename Masks>
    void addWhere(long long left, long long top, int width, int height, RowOf rowOf, Masks masks);
};

}  // namespace korvelin
