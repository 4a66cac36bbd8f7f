/*
 * Stores pixels as palette indices, converts to and from 24-bit bitmaps, and delays allocation
 * until something must be written. Writers first obtain an index from indexOf, then reach the
 * bytes through mutableData, which separates them from any copies. Running out of palette entries
 * is reported by return value, so the caller can choose another form.
 */
#include "platform/IndexRaster.h"

#include "platform/Errors.h"

#include <algorithm>
#include <new>

namespace korvelin {

void IndexRaster::setSize(int width, int height)
{
    // Checked first, so a refused size leaves the raster unchanged.
    Bitmap::checkSize(width, height);
    width_ = width;
    height_ = height;
    palette_.assign(1, White);
    // The old vector is let go, not cleared, because copies may still share it.
    if (width == 0 || height == 0)
        bytes_.reset();
    else
        bytes_ = std::make_shared<std::vector<std::uint8_t>>();
}

std::optional<std::uint8_t> IndexRaster::indexOf(Color colour)
{
    // Drops the top byte, so colours differing only there share one entry.
    colour &= 0xFFFFFF;
    const auto found = std::find(palette_.begin(), palette_.end(), colour);
    if (found != palette_.end())
        return std::uint8_t(found - palette_.begin());
    // Reached only for a new colour; those already present are still found in a full palette.
    if (palette_.size() >= MaxColours)
        return std::nullopt;
    palette_.push_back(colour);
    return std::uint8_t(palette_.size() - 1);
}

std::uint8_t* IndexRaster::mutableData()
{
    if (!bytes_)
        return nullptr;
    try {
        // A shared vector is replaced before writing so that the other holders keep their pixels;
        // an empty one needs no copying.
        if (bytes_.use_count() > 1)
            bytes_ = bytes_->empty() ? std::make_shared<std::vector<std::uint8_t>>()
                                     : std::make_shared<std::vector<std::uint8_t>>(*bytes_);
        // Index 0 is white, so zero bytes are the white picture the raster already stood for.
        if (bytes_->empty())
            bytes_->assign(std::size_t(width_) * std::size_t(height_), 0);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory(RasterPurpose::current(), width_, height_);
    }
    return bytes_->data();
}

Color IndexRaster::pixel(long long x, long long y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || isUntouchedWhite())
        return White;
    return palette_[(*bytes_)[std::size_t(y) * std::size_t(width_) + std::size_t(x)]];
}

bool IndexRaster::paintRun(long long y, long long left, long long right, Color colour)
{
    if (y < 0 || y >= height_)
        return true;
    // Clipping precedes indexOf, so a run wholly outside succeeds without using up a palette
    // entry.
    left = std::max(left, 0LL);
    right = std::min(right, static_cast<long long>(width_) - 1);
    if (left > right)
        return true;
    const std::optional<std::uint8_t> index = indexOf(colour);
    if (!index)
        return false;
    if (*index == 0 && isUntouchedWhite())
        return true;  // white on white
    std::uint8_t* row = mutableData() + std::size_t(y) * std::size_t(width_);
    std::fill(row + left, row + right + 1, *index);
    return true;
}

std::optional<IndexRaster> IndexRaster::of(const Bitmap& picture)
{
    IndexRaster out;
    out.setSize(picture.width(), picture.height());
    // Returning here keeps a white raster unallocated, since making a RowIndexer calls
    // mutableData.
    if (picture.empty() || picture.isUntouchedWhite())
        return out;
    RowIndexer indexer(out);
    for (int y = 0; y < picture.height(); ++y)
        if (!indexer.take(y, picture.row(y)))
            return std::nullopt;
    return out;
}

bool IndexRaster::RowIndexer::take(int y, const std::uint8_t* pixels)
{
    std::uint8_t* target = indices_ + std::size_t(y) * std::size_t(raster_.width());
    for (int x = 0; x < raster_.width(); ++x, pixels += 3) {
        const Color colour = rgb(pixels[2], pixels[1], pixels[0]);
        // The remembered pair starts as white with index 0, which matches the palette after
        // setSize.
        if (colour != last_) {
            // The map spares the linear palette search for colours this indexer has already met.
            auto found = known_.find(colour);
            if (found == known_.end()) {
                const std::optional<std::uint8_t> index = raster_.indexOf(colour);
                if (!index)
                    return false;
                found = known_.emplace(colour, *index).first;
            }
            last_ = colour;
            lastIndex_ = found->second;
        }
        target[x] = lastIndex_;
    }
    return true;
}

Bitmap IndexRaster::toBitmap() const
{
    Bitmap out(width_, height_);
    // row() is null for an untouched raster, so the loop below must not run for one.
    if (empty() || isUntouchedWhite())
        return out;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* source = row(y);
        std::uint8_t* target = out.mutableRow(y);
        for (int x = 0; x < width_; ++x, target += 3) {
            const Color colour = palette_[source[x]];
            target[0] = blueOf(colour);
            target[1] = greenOf(colour);
            target[2] = redOf(colour);
        }
    }
    return out;
}

}  // namespace korvelin
