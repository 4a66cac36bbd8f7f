#include "app/window/LayerCache.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace korvelin::window {

QImage toScreenImage(const Bitmap& raster, bool transparent)
{
    const int width = raster.width();
    const int height = raster.height();
    if (raster.empty())
        return {};
    QImage image(width, height, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const std::uint8_t* corner = raster.row(height - 1);
    const QRgb key = qRgb(corner[2], corner[1], corner[0]);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = raster.row(y);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, source += 3) {
            const QRgb colour = qRgb(source[2], source[1], source[0]);
            target[x] = transparent && colour == key ? 0u : colour;
        }
    }
    return image;
}

LayerCache::Entry& LayerCache::entryFor(const LayerImage& image)
{
    for (Entry& entry : entries_)
        if (entry.image == &image)
            return entry;
    entries_.push_back(Entry{});
    entries_.back().image = &image;
    return entries_.back();
}

const QImage& LayerCache::pictureOf(const LayerImage& image, bool transparent)
{
    const Bitmap& raster = image.picture();
    Entry& entry = entryFor(image);
    const std::uint64_t generation = raster.generation();
    const bool current = entry.pixels == raster.data() && entry.generation == generation &&
                         entry.width == raster.width() && entry.height == raster.height() &&
                         entry.transparent == transparent && !entry.converted.isNull();
    if (!current) {
        entry.converted = toScreenImage(raster, transparent);
        entry.pixels = raster.data();
        entry.generation = generation;
        entry.width = raster.width();
        entry.height = raster.height();
        entry.transparent = transparent;
        entry.reduced.clear();
        ++conversions_;
    }
    return entry.converted;
}

}  // namespace korvelin::window

namespace korvelin::window {

QRgb screenBackground(bool transparent)
{
    // The drawing is plotted onto white; the layers' background has become transparent.
    return transparent ? 0u : qRgb(255, 255, 255);
}

namespace {

// Reduces the rows first .. last - 1 of the picture (first a multiple of factor) into the rows of
// `reduced` they fall in.
void reduceRows(const QImage& picture, int factor, QRgb background, int first, int last, uchar* target,
                qsizetype targetStride)
{
    const int width = picture.width();
    for (int y = first; y < last; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(target + targetStride * (y / factor));
        for (int block = 0, x = 0; x < width; ++block) {
            const int end = std::min(x + factor, width);
            if (row[block] != background) {
                x = end;
                continue;
            }
            for (; x < end; ++x) {
                if (source[x] != background) {
                    row[block] = source[x];
                    x = end;
                    break;
                }
            }
        }
    }
}

// Pictures from this many pixels are reduced in bands on several threads: a drawing of the dense
// boards takes a tenth of a second to seconds on one.
constexpr long long BandedPixels = 1LL << 20;

}  // namespace

QImage reduceAnyInk(const QImage& picture, int factor, QRgb background)
{
    if (picture.isNull() || factor <= 1)
        return picture;
    const int width = picture.width();
    const int height = picture.height();
    QImage reduced((width + factor - 1) / factor, (height + factor - 1) / factor, picture.format());
    reduced.fill(background);
    // Each band writes its own rows of the reduced picture; the pointer is taken before any runs.
    uchar* const target = reduced.bits();
    const qsizetype stride = reduced.bytesPerLine();
    const int bands = width * static_cast<long long>(height) < BandedPixels
                          ? 1
                          : int(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
    const int blockRows = (height + factor - 1) / factor;
    const int blockRowsPerBand = (blockRows + bands - 1) / bands;
    std::vector<std::thread> threads;
    for (int band = 1; band < bands; ++band) {
        const int first = std::min(height, band * blockRowsPerBand * factor);
        const int last = std::min(height, first + blockRowsPerBand * factor);
        if (first < last)
            threads.emplace_back(reduceRows, std::cref(picture), factor, background, first, last, target, stride);
    }
    reduceRows(picture, factor, background, 0, std::min(height, blockRowsPerBand * factor), target, stride);
    for (std::thread& thread : threads)
        thread.join();
    return reduced;
}

const QImage& LayerCache::reducedOf(const LayerImage& image, bool transparent, int factor)
{
    const QImage& full = pictureOf(image, transparent);
    if (factor <= 1)
        return full;
    Entry& entry = entryFor(image);
    auto found = entry.reduced.find(factor);
    if (found == entry.reduced.end())
        found = entry.reduced.emplace(factor, reduceAnyInk(full, factor, screenBackground(transparent))).first;
    return found->second;
}

}  // namespace korvelin::window
