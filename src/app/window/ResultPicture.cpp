/*
 * Packs a three-state picture into two bit planes and makes colour pixels from them on request.
 * Both planes share one layout: pixel x of a row is bit x & 63 of that row's word x >> 6. A scan
 * for the next set pixel drives both the reduction and the full conversion, while sampling tests
 * single bits.
 */
#include "app/window/ResultPicture.h"

#include <algorithm>
#include <bit>

namespace korvelin::window {

// The initialisers use members set before them, so the declaration order in the class matters. A
// width of 70 gives (70 + 63) / 64 = 2 words a row, and a negative size becomes 0.
ResultPicture::ResultPicture(QSize size, QRgb drawn, QRgb lifted)
    : width_(std::max(0, size.width())), height_(std::max(0, size.height())),
      wordsPerRow_((std::size_t(width_) + 63) / 64), drawn_(wordsPerRow_ * std::size_t(height_)),
      lifted_(drawn_.size()), drawnColour_(drawn), liftedColour_(lifted)
{
}

// Unchecked: y must be a row of the picture and left must not be negative.
int ResultPicture::firstSet(int y, int left, int right) const
{
    const std::size_t row = std::size_t(y) * wordsPerRow_;
    for (int x = left; x < right;) {
        const std::size_t word = row + std::size_t(x >> 6);
        // The shift drops the pixels left of x. From x = 70 it is 6 bits in word 1; if bit 9 is
        // the next one set, 3 zeros trail and the result is 73.
        std::uint64_t set = (drawn_[word] | lifted_[word]) >> (x & 63);
        if (set != 0) {
            const int found = x + std::countr_zero(set);
            // The word can hold pixels past the range; as this is the nearest set one, none lies
            // within.
            return found < right ? found : -1;
        }
        // Jumps to the start of the next word: 70 | 63 is 127, so x becomes 128.
        x = (x | 63) + 1;
    }
    return -1;
}

ResultPicture ResultPicture::reduced(int factor) const
{
    if (isNull() || factor <= 1)
        return *this;
    ResultPicture out(QSize((width_ + factor - 1) / factor, (height_ + factor - 1) / factor), drawnColour_,
                      liftedColour_);
    // One flag per block across, cleared at the start of each row of blocks, lets the first set
    // pixel win.
    std::vector<bool> taken(std::size_t(out.width_));
    for (int y = 0; y < height_; ++y) {
        if (y % factor == 0)
            std::fill(taken.begin(), taken.end(), false);
        const std::size_t row = std::size_t(y) * wordsPerRow_;
        for (int block = 0, x = 0; x < width_; ++block, x += factor) {
            if (taken[std::size_t(block)])
                continue;
            const int found = firstSet(y, x, std::min(x + factor, width_));
            if (found < 0)
                continue;
            const bool lifted = (lifted_[row + std::size_t(found >> 6)] >> (found & 63)) & 1U;
            out.put(block, y / factor, lifted);
            taken[std::size_t(block)] = true;
        }
    }
    return out;
}

QImage ResultPicture::toImage(const QRect& part) const
{
    // If the part misses the picture, the intersection is empty and the loop does not run.
    const QRect inside = part.intersected(QRect(0, 0, width_, height_));
    QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(0u);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y - part.top()));
        const std::size_t row = std::size_t(y) * wordsPerRow_;
        for (int x = firstSet(y, inside.left(), inside.right() + 1); x >= 0;
             x = firstSet(y, x + 1, inside.right() + 1)) {
            const bool lifted = (lifted_[row + std::size_t(x >> 6)] >> (x & 63)) & 1U;
            // Written unconverted into a premultiplied image, so a translucent colour must already
            // be premultiplied.
            target[x - part.left()] = lifted ? liftedColour_ : drawnColour_;
        }
    }
    return image;
}

QImage ResultPicture::sampled(const QRect& part, int step) const
{
    // A step below 1 would divide by zero or walk backwards.
    step = std::max(step, 1);
    QImage image((part.width() + step - 1) / step, (part.height() + step - 1) / step,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(0u);
    for (int j = 0; j < image.height(); ++j) {
        const int y = part.top() + j * step;
        if (y < 0 || y >= height_)
            continue;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(j));
        const std::size_t row = std::size_t(y) * wordsPerRow_;
        for (int i = 0; i < image.width(); ++i) {
            const int x = part.left() + i * step;
            if (x < 0 || x >= width_)
                continue;
            const std::size_t word = row + std::size_t(x >> 6);
            const std::uint64_t bit = std::uint64_t(1) << (x & 63);
            if (lifted_[word] & bit)
                target[i] = liftedColour_;
            else if (drawn_[word] & bit)
                target[i] = drawnColour_;
        }
    }
    return image;
}

}  // namespace korvelin::window
