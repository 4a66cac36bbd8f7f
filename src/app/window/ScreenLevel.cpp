/*
 * Turns a layer into screen pixels, at full size or reduced, while keeping them in the layer's own
 * form: one bit per pixel, palette indices or three-byte colour. The constructor settles the
 * background and the screen colours, on which the conversions and reductions then rely. In a
 * transparent level the background is the colour of the bottom-left pixel; otherwise it is white.
 * A reduced block shows the first pixel in it that differs from the background, so thin lines
 * survive, and it shows the background if there is none.
 */
#include "app/window/ScreenLevel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace korvelin::window {

QRgb screenBackground(bool transparent)
{
    // The drawing is plotted onto white; the layers' background has become transparent.
    return transparent ? 0u : qRgb(255, 255, 255);
}

// Rows are read as QRgb, so the picture must have 32 bits per pixel, and the background must be
// given as it is stored there.
QImage reduceAnyInk(const QImage& picture, int factor, QRgb background)
{
    if (picture.isNull() || factor <= 1)
        return picture;
    const int width = picture.width();
    // Rounds up so that a partial block at the right or bottom edge is kept: 10 pixels by 4 give 3
    // blocks, the last one covering pixels 8 and 9.
    QImage reduced((width + factor - 1) / factor, (picture.height() + factor - 1) / factor, picture.format());
    reduced.fill(background);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(reduced.scanLine(y / factor));
        for (int block = 0, x = 0; x < width; ++block, x += factor) {
            // A block still equal to the background counts as empty. The first ink ends the search
            // here and also in the later rows of the same block.
            for (int i = x; row[block] == background && i < std::min(x + factor, width); ++i)
                if (source[i] != background)
                    row[block] = source[i];
        }
    }
    return reduced;
}

namespace {

QRgb opaque(Color colour)
{
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}

// Whether any bit of `row` from `left` to `right` - 1 differs from `value`.
bool anyOther(const std::uint64_t* row, int left, int right, bool value)
{
    // Flipping turns the search into one for set bits: when looking for anything but ones, the
    // zeros become ones.
    const std::uint64_t flip = value ? ~0ULL : 0ULL;
    for (int x = left; x < right;) {
        const int word = x >> 6;
        const int first = x & 63;
        // For the range 60 to 69 the first pass tests bits 60 to 63 of word 0 and the second tests
        // bits 0 to 5 of word 1.
        const int last = std::min(64, first + (right - x));  // exclusive, within the word
        std::uint64_t bits = (row[word] ^ flip) >> first;
        // Shifting a 64-bit value by 64 is undefined, so a whole word goes unmasked.
        if (last - first < 64)
            bits &= (1ULL << (last - first)) - 1;
        if (bits != 0)
            return true;
        x += last - first;
    }
    return false;
}

}  // namespace

ScreenLevel::ScreenLevel(const LayerImage& image, bool transparent)
    : width_(image.picture().width()), height_(image.picture().height()), transparent_(transparent),
      inBits_(image.heldInBits())
{
    if (isNull())
        return;
    if (inBits_) {
        bits_ = image.bits();
        ink_ = image.bitsColour();
        // The bottom-left pixel decides which colour turns transparent. With black ink and that
        // pixel clear, the key is white: clear bits become 0 and set bits opaque black. With that
        // pixel set, black turns transparent and clear bits show opaque white.
        const Color key = bits_.at(0, height_ - 1) ? ink_ : White;
        setPixel_ = transparent && ink_ == key ? 0u : opaque(ink_);
        clearPixel_ = transparent && key == White ? 0u : opaque(White);
        return;
    }
    if (image.heldInIndex()) {
        inIndex_ = true;
        index_ = image.index();
        // Must be set before the loop below, because screenPixel compares with it. The table then
        // holds one screen colour per palette index.
        background_ = transparent ? index_.pixel(0, height_ - 1) : White;
        for (const Color colour : index_.palette())
            screenOf_.push_back(screenPixel(colour));
        return;
    }
    colour_ = image.picture();
    white_ = colour_.isUntouchedWhite();
    if (!white_)
        colour_.data();  // made here, so that no other thread makes them
    background_ = transparent ? colour_.pixel(0, height_ - 1) : White;
}

// Tells whether this level still matches the layer, by comparing form, size and shared storage
// instead of pixels. For bits the word pointers are compared, so an equal picture in another
// buffer gives false; the ink is compared as well, since the words do not contain it.
bool ScreenLevel::showsPixelsOf(const LayerImage& image, bool transparent) const
{
    if (transparent != transparent_ || inBits_ != image.heldInBits() || inIndex_ != image.heldInIndex() ||
        width_ != image.picture().width() || height_ != image.picture().height())
        return false;
    if (isNull())
        return true;
    if (inIndex_)
        return index_.sharesPixelsWith(image.index());
    // Drawing on a layer whose pixels a level shares gives the layer new ones.
    if (inBits_)
        return bits_.words() == image.bits().words() && bits_.width() == image.bits().width() &&
               bits_.height() == image.bits().height() && ink_ == image.bitsColour();
    return colour_.sharesPixelsWith(image.picture());
}

// The background matters here in a transparent level alone; an opaque one shows the colour as it
// is.
QRgb ScreenLevel::screenPixel(Color colour) const
{
    return transparent_ && colour == background_ ? 0u : opaque(colour);
}

// Does the work of screenPixel on raw bytes, which lie in the order blue, green, red.
void ScreenLevel::convertRow(const std::uint8_t* source, QRgb* target, int count) const
{
    const std::uint8_t keyBlue = blueOf(background_);
    const std::uint8_t keyGreen = greenOf(background_);
    const std::uint8_t keyRed = redOf(background_);
    for (int x = 0; x < count; ++x, source += 3) {
        // The bytes 0x10, 0x20, 0x30 become 0xFF302010.
        const QRgb pixel = 0xFF000000U | QRgb(source[2]) << 16 | QRgb(source[1]) << 8 | source[0];
        const bool key = source[0] == keyBlue && source[1] == keyGreen && source[2] == keyRed;
        target[x] = transparent_ && key ? 0U : pixel;
    }
}

// The part may reach beyond the level; the image still has the part's size, with the screen
// background outside.
QImage ScreenLevel::toImage(const QRect& part) const
{
    QImage image(part.size(), transparent_ ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const QRect inside = part.intersected(QRect(0, 0, width_, height_));
    // A new QImage is uninitialised. When the whole part lies inside, the loop writes each pixel
    // and the fill can be left out.
    if (inside != part)
        image.fill(screenBackground(transparent_));
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        // Skips the pixels left of the level: if the part starts at x = -5, writing starts at the
        // sixth pixel.
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y - part.top())) + (inside.left() - part.left());
        if (inBits_) {
            if (bits_.isClear()) {
                std::fill(target, target + inside.width(), clearPixel_);
                continue;
            }
            const std::uint64_t* row = bits_.words() + std::size_t(y) * bits_.wordsPerRow();
            for (int x = inside.left(); x <= inside.right(); ++x)
                *target++ = BitRaster::test(row, x) ? setPixel_ : clearPixel_;
        } else if (inIndex_) {
            const std::uint8_t* row = index_.row(y);
            // A missing row is read as index 0 throughout, here and in screenPixelAt.
            if (row == nullptr) {
                std::fill(target, target + inside.width(), screenOf_[0]);
                continue;
            }
            for (int x = inside.left(); x <= inside.right(); ++x)
                *target++ = screenOf_[row[x]];
        } else if (white_) {
            std::fill(target, target + inside.width(), screenPixel(White));
        } else {
            convertRow(colour_.row(y) + std::size_t(inside.left()) * 3, target, inside.width());
        }
    }
    return image;
}

// The position is not checked; sampled tests it against the level before calling.
QRgb ScreenLevel::screenPixelAt(int x, int y) const
{
    if (inBits_)
        return bits_.at(x, y) ? setPixel_ : clearPixel_;
    if (inIndex_) {
        const std::uint8_t* row = index_.row(y);
        return screenOf_[row ? row[x] : 0];
    }
    if (white_)
        return screenPixel(White);
    const std::uint8_t* p = colour_.row(y) + std::size_t(x) * 3;
    return screenPixel(rgb(p[2], p[1], p[0]));
}

QImage ScreenLevel::sampled(const QRect& part, int step) const
{
    step = std::max(step, 1);
    const QRect inside = part.intersected(QRect(0, 0, width_, height_));
    // Rounds up: a part 10 wide at step 4 gives 3 pixels, taken at offsets 0, 4 and 8.
    QImage image((part.width() + step - 1) / step, (part.height() + step - 1) / step,
                 transparent_ ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(screenBackground(transparent_));
    for (int j = 0; j < image.height(); ++j) {
        const int y = part.top() + j * step;
        if (y < inside.top() || y > inside.bottom())
            continue;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(j));
        for (int i = 0; i < image.width(); ++i) {
            const int x = part.left() + i * step;
            if (x >= inside.left() && x <= inside.right())
                target[i] = screenPixelAt(x, y);
        }
    }
    return image;
}

ScreenLevel ScreenLevel::reduced(int factor) const
{
    // The helpers below divide by the factor and rely on this check to keep it above 1.
    if (isNull() || factor <= 1)
        return *this;
    if (inIndex_)
        return reducedIndex(factor);
    return inBits_ ? reducedBits(factor) : reducedColour(factor);
}

ScreenLevel ScreenLevel::reducedIndex(int factor) const
{
    ScreenLevel out = *this;
    out.width_ = (width_ + factor - 1) / factor;
    out.height_ = (height_ + factor - 1) / factor;
    out.index_.setSize(out.width_, out.height_);
    // The same palette, so that an index means the same colour.
    for (const Color colour : index_.palette())
        out.index_.indexOf(colour);
    const std::vector<Color>& palette = index_.palette();
    // Decides ink once per palette entry, so that the scan looks up an index instead of comparing
    // colours.
    std::array<bool, IndexRaster::MaxColours> ink{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        ink[i] = palette[i] != background_;
    // A block without ink shows the background; without bytes, the layer is all white.
    if (index_.isUntouchedWhite())
        return out;
    // The lookup can add the background to the palette, which is why screenOf_ is rebuilt below.
    const std::optional<std::uint8_t> backgroundIndex = out.index_.indexOf(background_);
    std::uint8_t* pixels = out.index_.mutableData();
    // Index 0 needs no fill, which counts on the new buffer reading as zeros.
    if (backgroundIndex && *backgroundIndex != 0)
        std::fill(pixels, pixels + std::size_t(out.width_) * std::size_t(out.height_), *backgroundIndex);
    out.screenOf_.clear();
    for (const Color colour : out.index_.palette())
        out.screenOf_.push_back(screenPixel(colour));
    const std::size_t across = std::size_t(out.width_);
    forEachInkBlock(
        factor, [this](int y) { return index_.row(y); }, [&ink](const std::uint8_t* row, int i) { return ink[row[i]]; },
        [pixels, across](int block, int row, const std::uint8_t* source, int i) {
            pixels[std::size_t(row) * across + std::size_t(block)] = source[i];
            return true;
        });
    return out;
}

// Calls `put` once for each block that holds ink, with its first ink pixel, rows top first and
// left to right. If `put` returns false, the walk stops and the result is false.
template <typename RowOf, typename IsInk, typename Put>
bool ScreenLevel::forEachInkBlock(int factor, RowOf rowOf, IsInk isInk, Put put) const
{
    const int across = (width_ + factor - 1) / factor;
    std::vector<bool> taken(static_cast<std::size_t>(across));
    for (int y = 0; y < height_; ++y) {
        // A new row of blocks begins: with factor 4, at y = 0, 4, 8 and so on.
        if (y % factor == 0)
            std::fill(taken.begin(), taken.end(), false);
        const std::uint8_t* source = rowOf(y);
        for (int block = 0, x = 0; x < width_; ++block, x += factor) {
            if (taken[std::size_t(block)])
                continue;
            const int end = std::min(x + factor, width_);
            for (int i = x; i < end; ++i) {
                if (isInk(source, i)) {
                    if (!put(block, y / factor, source, i))
                        return false;
                    taken[std::size_t(block)] = true;
                    break;
                }
            }
        }
    }
    return true;
}

// Compares the three stored bytes directly, so the background is laid out as blue, green, red.
// `put` receives a pointer to the pixel's bytes.
template <typename Put>
bool ScreenLevel::forEachColourInkBlock(int factor, Put put) const
{
    const std::uint8_t bg[3] = {blueOf(background_), greenOf(background_), redOf(background_)};
    return forEachInkBlock(
        factor, [this](int y) { return colour_.row(y); },
        [&bg](const std::uint8_t* row, int i) { return std::memcmp(row + std::size_t(i) * 3, bg, 3) != 0; },
        [&put](int block, int row, const std::uint8_t* source, int i) {
            return put(block, row, source + std::size_t(i) * 3);
        });
}

ScreenLevel ScreenLevel::reducedColour(int factor) const
{
    ScreenLevel out = *this;
    out.width_ = (width_ + factor - 1) / factor;
    out.height_ = (height_ + factor - 1) / factor;
    // Replaces the copied picture with one of the reduced size, so the writes below go to this
    // level's own pixels and not to the source's.
    out.colour_ = Bitmap(out.width_, out.height_);
    // A block without ink shows the background; a white layer has none.
    if (white_)
        return out;
    out.white_ = false;
    // A picture of few colours is reduced into an index: a third of the bytes.
    if (std::optional<ScreenLevel> indexed = reducedColourInIndex(out, factor))
        return *indexed;
    // White needs no fill, as a new Bitmap is taken to be white already.
    if (background_ != White)
        out.colour_.fill(background_);
    forEachColourInkBlock(factor, [&out](int block, int row, const std::uint8_t* p) {
        std::memcpy(out.colour_.mutableRow(row) + std::size_t(block) * 3, p, 3);
        return true;
    });
    return out;
}

// Gives nothing when a colour gets no index; reducedColour then carries on with three-byte pixels.
// `sized` supplies the reduced size and the background.
std::optional<ScreenLevel> ScreenLevel::reducedColourInIndex(const ScreenLevel& sized, int factor) const
{
    ScreenLevel out = sized;
    out.colour_ = Bitmap();
    out.inIndex_ = true;
    out.index_.setSize(out.width_, out.height_);
    // The first colour asked of an empty palette, so the index is used below without a check.
    const std::optional<std::uint8_t> background = out.index_.indexOf(background_);
    std::uint8_t* pixels = out.index_.mutableData();
    std::fill(pixels, pixels + std::size_t(out.width_) * std::size_t(out.height_), *background);
    // Remembers the last colour, so that a run of equal blocks costs one lookup. Starting with the
    // background does no harm, since ink differs from it.
    Color last = background_;
    std::uint8_t lastIndex = *background;
    const bool fits = forEachColourInkBlock(factor, [&](int block, int row, const std::uint8_t* p) {
        const Color colour = rgb(p[2], p[1], p[0]);
        if (colour != last) {
            const std::optional<std::uint8_t> index = out.index_.indexOf(colour);
            // Ends the walk early; the half-filled level is dropped.
            if (!index)
                return false;
            last = colour;
            lastIndex = *index;
        }
        pixels[std::size_t(row) * std::size_t(out.width_) + std::size_t(block)] = lastIndex;
        return true;
    });
    if (!fits)
        return std::nullopt;
    // The table is still empty at this point, because a level held in colour does not fill it.
    for (const Color colour : out.index_.palette())
        out.screenOf_.push_back(screenPixel(colour));
    return out;
}

// Reduces to one bit per block, set meaning ink, whichever bit value was ink before. If set bits
// are transparent and clear ones opaque white, blocks holding a zero become set and setPixel_
// becomes white.
ScreenLevel ScreenLevel::reducedBits(int factor) const
{
    ScreenLevel out = *this;
    out.width_ = (width_ + factor - 1) / factor;
    out.height_ = (height_ + factor - 1) / factor;
    out.bits_.setSize(out.width_, out.height_);
    // The ink is the bit value that does not show as background: a reduced block is set when
    // it holds one and shows that value's pixel.
    const QRgb background = screenBackground(transparent_);
    out.clearPixel_ = background;
    const bool setIsInk = setPixel_ != background;
    out.setPixel_ = setIsInk ? setPixel_ : clearPixel_;
    // There is nothing to mark when neither bit value shows as ink, or when set bits are the ink
    // and none is set.
    if (out.setPixel_ == background || (setIsInk && bits_.isClear()))
        return out;
    // A clear raster gets this far when its clear bits are the ink; this row of zeros is then read
    // in place of its words.
    std::vector<std::uint64_t> clear(bits_.wordsPerRow(), 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint64_t* row =
            bits_.isClear() ? clear.data() : bits_.words() + std::size_t(y) * bits_.wordsPerRow();
        // Blocks already set by an earlier row are passed over. The last argument is the
        // background's bit value, so anyOther finds ink.
        for (int block = 0, x = 0; x < width_; ++block, x += factor)
            if (!out.bits_.at(block, y / factor) && anyOther(row, x, std::min(x + factor, width_), !setIsInk))
                out.bits_.paintRun(y / factor, block, block, true);
    }
    return out;
}

}  // namespace korvelin::window
