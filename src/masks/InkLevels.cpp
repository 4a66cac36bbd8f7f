/*
 * Counts a drawing's ink in square cells whose side doubles from level to level. Both constructors
 * reduce their raster to the same form, a byte pointer, a stride and a table of the byte values
 * that are ink, so the counting loop need not know the pixel format. cells() builds the levels on
 * demand, the first from the pixels and each later one from the level before it.
 */
#include "masks/InkLevels.h"

namespace korvelin {

InkLevels::InkLevels(const Bitmap& drawing) : width_(drawing.width()), height_(drawing.height())
{
    // A raster never drawn on holds no bytes and no ink; reading it would make its bytes.
    if (!drawing.empty() && !drawing.isUntouchedWhite()) {
        bytes_ = drawing.data();
        stride_ = drawing.stride();
    }
    for (std::size_t v = 0; v < inkByte_.size(); ++v)
        inkByte_[v] = v < InkBelow;
}

InkLevels::InkLevels(const IndexRaster& drawing) : width_(drawing.width()), height_(drawing.height())
{
    if (!drawing.empty() && !drawing.isUntouchedWhite()) {
        bytes_ = drawing.row(0);
        stride_ = std::size_t(drawing.width());
    }
    pixelBytes_ = 1;
    inkOffset_ = 0;
    // Index values past the end of the palette keep the table's initial false and count as no ink.
    const std::vector<Color>& palette = drawing.palette();
    for (std::size_t i = 0; i < palette.size(); ++i)
        inkByte_[i] = redOf(palette[i]) < InkBelow;
}

InkLevels::Cells InkLevels::cells(int factor)
{
    // No level is skipped, since each is summed from its predecessor: asking for 16 first also
    // builds 4 and 8. A factor of 12 would build up to 16, match none and give empty cells.
    while (levels_.empty() || levels_.back().factor < factor)
        levels_.push_back(levels_.empty() ? fromPixels() : fromLevel(levels_.back()));
    for (const Level& level : levels_)
        if (level.factor == factor)
            return {level.factor, level.across, level.down, level.cells.data()};
    return {};
}

InkLevels::Level InkLevels::fromPixels() const
{
    Level level;
    level.factor = 4;
    level.across = cellsAcross(4);
    level.down = cellsDown(4);
    level.cells.assign(std::size_t(level.across * level.down), 0);
    if (bytes_ == nullptr)
        return level;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = bytes_ + std::size_t(y) * stride_;
        std::uint32_t* cells = level.cells.data() + std::size_t(y / 4) * std::size_t(level.across);
        for (int x = 0; x < width_; ++x)
            cells[x / 4] += inkByte_[row[std::size_t(x) * pixelBytes_ + inkOffset_]] ? 1 : 0;
    }
    return level;
}

InkLevels::Level InkLevels::fromLevel(const Level& finer) const
{
    Level level;
    level.factor = finer.factor * 2;
    level.across = cellsAcross(level.factor);
    level.down = cellsDown(level.factor);
    level.cells.assign(std::size_t(level.across * level.down), 0);
    // An odd last column or row is counted alone: 17 pixels make 5 cells of 4 and 3 cells of 8,
    // the fifth going into the third.
    for (std::int64_t y = 0; y < finer.down; ++y)
        for (std::int64_t x = 0; x < finer.across; ++x)
            level.cells[std::size_t(y / 2 * level.across + x / 2)] += finer.cells[std::size_t(y * finer.across + x)];
    return level;
}

}  // namespace korvelin
