// The picture of a save's result at two bits per pixel: each pixel is clear, drawn or lifted.
// A drawing-sized colour picture of the dense benchmark board takes 51.6 MiB; this one 3.3 MiB, and
// the view makes colour pixels only for the part it paints.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

namespace korvelin::window {

class ResultPicture {
public:
    ResultPicture() = default;
    // A clear picture of `size` whose set pixels show in `drawn` or `lifted`.
    ResultPicture(QSize size, QRgb drawn, QRgb lifted);

    bool isNull() const { return width_ == 0 || height_ == 0; }
    QSize size() const { return QSize(width_, height_); }

    // Marks pixel (x, y), rows top first, drawn or lifted; unchecked: 0 <= x < width, 0 <= y < height.
    void put(int x, int y, bool lifted)
    {
        const std::size_t word = std::size_t(y) * wordsPerRow_ + std::size_t(x >> 6);
        const std::uint64_t bit = std::uint64_t(1) << (x & 63);
        (lifted ? lifted_ : drawn_)[word] |= bit;
        (lifted ? drawn_ : lifted_)[word] &= ~bit;
    }

    // The picture reduced by `factor` in each direction as reduceAnyInk reduces its colour
    // picture: a block shows the first of its set pixels, rows top first, left to right.
    ResultPicture reduced(int factor) const;

    // The pixels of `part` (within the picture) in colour, transparent where clear.
    QImage toImage(const QRect& part) const;
    QImage toImage() const { return toImage(QRect(QPoint(0, 0), size())); }
    // Every `step`th pixel of `part` across and down, from its top-left one, in colour: a quick
    // stand-in for a reduction still being made.
    QImage sampled(const QRect& part, int step) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::size_t wordsPerRow_ = 0;
    std::vector<std::uint64_t> drawn_;
    std::vector<std::uint64_t> lifted_;
    QRgb drawnColour_ = 0;
    QRgb liftedColour_ = 0;

    // The first set pixel of row y in left .. right - 1, or -1.
    int firstSet(int y, int left, int right) const;
};

}  // namespace korvelin::window
