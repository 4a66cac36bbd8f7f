#include "app/window/LayerCache.h"

#include <algorithm>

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

QImage reduceAnyInk(const QImage& picture, int factor, QRgb background)
{
    if (picture.isNull() || factor <= 1)
        return picture;
    const int width = picture.width();
    const int height = picture.height();
    QImage reduced((width + factor - 1) / factor, (height + factor - 1) / factor, picture.format());
    reduced.fill(background);
    for (int y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(reduced.scanLine(y / factor));
        for (int block = 0, x = 0; x < width; ++block) {
            const int end = std::min(x + factor, width);
            if (target[block] != background) {
                x = end;
                continue;
            }
            for (; x < end; ++x) {
                if (source[x] != background) {
                    target[block] = source[x];
                    x = end;
                    break;
                }
            }
        }
    }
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
