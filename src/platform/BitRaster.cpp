/*
 * Builds one-bit masks by painting runs and by laying other rasters over them. The painting and
 * adding methods clip in 64-bit coordinates first and then get their row from mutableRow(), which
 * makes or unshares the words. The adding methods ask for a row only once a pixel is to be set, so
 * a layer with nothing to add neither allocates nor copies. addPicture() and addIndexed() differ
 * in their pixel test and share addWhere(), while addLayer() moves up to 64 pixels at a time.
 */
#include "platform/BitRaster.h"

#include "platform/Errors.h"

#include <algorithm>
#include <array>
#include <new>

namespace korvelin {

void BitRaster::setSize(int width, int height)
{
    // Checked before any member changes, so a refused size leaves the raster as it was.
    Bitmap::checkSize(width, height);
    width_ = width;
    height_ = height;
    // The old words are let go rather than zeroed, since copies of this raster may still share
    // them.
    if (width == 0 || height == 0)
        words_.reset();
    else
        words_ = std::make_shared<std::vector<std::uint64_t>>();
}

void BitRaster::clear()
{
    setSize(width_, height_);
}

// The raster must not be empty: a 0 x 0 one has no vector to look into, and the callers rule it
// out beforehand.
std::uint64_t* BitRaster::mutableRow(int y)
{
    try {
        // Unsharing comes before filling; otherwise the zeros would go into the vector that the
        // copies also hold.
        if (words_.use_count() > 1)
            words_ = std::make_shared<std::vector<std::uint64_t>>(*words_);
        if (words_->empty())
            words_->assign(wordsPerRow() * std::size_t(height_), 0);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory(RasterPurpose::current(), width_, height_);
    }
    return words_->data() + std::size_t(y) * wordsPerRow();
}

void BitRaster::paintRun(long long y, long long left, long long right, bool on)
{
    if (y < 0 || y >= height_)
        return;
    left = std::max(left, 0LL);
    right = std::min(right, static_cast<long long>(width_) - 1);
    if (left > right || (!on && isClear()))
        return;
    paintRunIn(mutableRow(int(y)), left, right, on);
}

void BitRaster::addLayer(const BitRaster& layer, long long left, long long top)
{
    if (layer.isClear() || empty())
        return;
    // A layer lying exactly over a clear raster gives its own bits: they are shared, not copied.
    if (isClear() && left == 0 && top == 0 && layer.width_ == width_ && layer.height_ == height_) {
        words_ = layer.words_;
        return;
    }
    const long long firstRow = std::max(0LL, top);
    const long long lastRow = std::min<long long>(height_, top + layer.height_);
    const long long firstCol = std::max(0LL, left);
    const long long lastCol = std::min<long long>(width_, left + layer.width_);  // exclusive
    if (firstRow >= lastRow || firstCol >= lastCol)
        return;
    const std::uint64_t* from = layer.words_->data();
    // Bits from one source row to the next, including the unused bits that pad its last word.
    const std::int64_t pitch = std::int64_t(layer.wordsPerRow()) * 64;
    for (long long y = firstRow; y < lastRow; ++y) {
        std::uint64_t* row = nullptr;
        const std::int64_t sourceRow = (y - top) * pitch;
        // Word by word of the destination: 64 source bits gathered from at most two words.
        for (long long x = firstCol; x < lastCol;) {
            // Example: a layer 70 wide at left 10 in a raster 100 wide. At x = 10, 54 bits go from
            // source bit 0 to offset 10 of word 0. At x = 64 the remaining 16 start at source bit
            // 54: 10 come from the first source word and 6 from the second.
            const long long word = x >> 6;
            const int offset = int(x & 63);
            const long long count = std::min<long long>(64 - offset, lastCol - x);
            const std::int64_t bit = sourceRow + (x - left);
            std::uint64_t chunk = from[bit >> 6] >> (bit & 63);
            // The second word is read only when the span reaches into it, which avoids running
            // past the source's end and shifting by 64, undefined in C++.
            if ((bit & 63) != 0 && (bit & 63) + count > 64)
                chunk |= from[(bit >> 6) + 1] << (64 - (bit & 63));
            // Drops source bits beyond the span. A full 64 needs no mask, and the shift would be
            // undefined.
            if (count < 64)
                chunk &= (1ULL << count) - 1;
            if (chunk != 0) {
                if (row == nullptr)
                    row = mutableRow(int(y));
                row[word] |= chunk << offset;
            }
            x += count;
        }
    }
}

template <typename RowOf, typename Masks>
void BitRaster::addWhere(long long left, long long top, int width, int height, RowOf rowOf, Masks masks)
{
    const long long firstRow = std::max(0LL, top);
    const long long lastRow = std::min<long long>(height_, top + height);
    // With left = -3 the loop starts at column 0 here, which is column 3 of the layer.
    const long long firstCol = std::max(0LL, left);
    const long long lastCol = std::min<long long>(width_, left + width);
    for (long long y = firstRow; y < lastRow; ++y) {
        const std::uint8_t* pixels = rowOf(int(y - top));
        std::uint64_t* row = nullptr;
        for (long long x = firstCol; x < lastCol; ++x) {
            if (!masks(pixels, std::size_t(x - left)))
                continue;
            if (row == nullptr)
                row = mutableRow(int(y));
            row[x >> 6] |= 1ULL << (x & 63);
        }
    }
}

void BitRaster::addPicture(const Bitmap& picture, long long left, long long top)
{
    if (picture.empty() || empty() || picture.isUntouchedWhite())
        return;
    // Red is the last of a pixel's three bytes, hence the offset 2.
    addWhere(
        left, top, picture.width(), picture.height(), [&picture](int y) { return picture.row(y); },
        [](const std::uint8_t* pixels, std::size_t x) { return pixels[3 * x + 2] < 250; });
}

void BitRaster::addIndexed(const IndexRaster& layer, long long left, long long top)
{
    if (layer.empty() || empty() || layer.isUntouchedWhite())
        return;
    // The palette is judged once, leaving one lookup per pixel; indices without a palette colour
    // stay false and set nothing.
    std::array<bool, IndexRaster::MaxColours> masks{};
    for (std::size_t i = 0; i < layer.palette().size(); ++i)
        masks[i] = redOf(layer.palette()[i]) < 250;
    addWhere(
        left, top, layer.width(), layer.height(), [&layer](int y) { return layer.row(y); },
        [&masks](const std::uint8_t* pixels, std::size_t x) { return masks[pixels[x]]; });
}

BitRaster BitRaster::maskOf(const Bitmap& picture)
{
    BitRaster mask;
    mask.setSize(picture.width(), picture.height());
    mask.addPicture(picture, 0, 0);
    return mask;
}

Bitmap BitRaster::toBitmap() const
{
    Bitmap picture(width_, height_);
    // A clear raster skips the loops and returns the new bitmap as constructed.
    for (int y = 0; y < height_ && !isClear(); ++y)
        for (int x = 0; x < width_; ++x)
            if (at(x, y))
                picture.setPixel(x, y, Black);
    return picture;
}

}  // namespace korvelin
