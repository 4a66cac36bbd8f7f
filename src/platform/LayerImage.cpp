/*
 * Keeps a layer's pixels in one of three forms: 24-bit colour, one-bit mask or palette indices. In
 * the two compact forms the picture is a blank raster that carries only the size, and the canvas
 * is pointed at the member that takes the drawing. Each change of form must therefore update the
 * storage, the picture and the canvas target together.
 */
#include "platform/LayerImage.h"

namespace korvelin {

void LayerImage::assign(const Bitmap& raster)
{
    std::optional<IndexRaster> indexed;
    if (wantIndex_)
        indexed = IndexRaster::of(raster);
    // Bits take precedence over an index when both are asked for.
    if (heldInBits_) {
        bits_ = BitRaster::maskOf(raster);
        picture_ = Bitmap(raster.width(), raster.height());
    } else if (indexed) {
        index_ = std::move(*indexed);
        picture_ = Bitmap(raster.width(), raster.height());
        canvas_.setIndexTarget(&index_);
    } else {
        // In colour, or with too many colours for an index.
        canvas_.setIndexTarget(nullptr);
        // Releases the old indices; wantIndex_ stays set, so a later raster with few colours is
        // indexed again.
        index_ = IndexRaster();
        picture_ = raster;
    }
    if (autoSize_)
        fitToPicture();
}

void LayerImage::assign(const IndexRaster& raster)
{
    // The bitmap overload settles the form, either mask or colour.
    if (!wantIndex_ || heldInBits_) {
        assign(raster.toBitmap());
        return;
    }
    index_ = raster;
    picture_ = Bitmap(raster.width(), raster.height());
    canvas_.setIndexTarget(&index_);
    if (autoSize_)
        fitToPicture();
}

void LayerImage::setHeldInBits(bool on, Color ink)
{
    heldInBits_ = on;
    bitsColour_ = ink;
    bits_ = BitRaster();
    if (on)
        bits_.setSize(picture_.width(), picture_.height());
    // Drops the pixels but keeps the size, which the mask was just given.
    picture_ = Bitmap(picture_.width(), picture_.height());
    canvas_.setBitTarget(on ? &bits_ : nullptr);
}

Bitmap LayerImage::inColour() const
{
    if (heldInIndex())
        return index_.toBitmap();
    if (!heldInBits_)
        return picture_;
    // Starts white, so only set bits need writing.
    Bitmap colour(picture_.width(), picture_.height());
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            if (bits_.at(x, y))
                colour.setPixel(x, y, bitsColour_);
    return colour;
}

void LayerImage::setHeldInIndex(bool on)
{
    wantIndex_ = on;
    index_ = IndexRaster();
    if (on)
        index_.setSize(picture_.width(), picture_.height());
    picture_ = Bitmap(picture_.width(), picture_.height());
    canvas_.setIndexTarget(on ? &index_ : nullptr);
}

void LayerImage::restore(const Pixels& kept)
{
    // The held-in-bits and wanted-index settings are not part of Pixels, so restore expects them
    // as they were when the pixels were kept.
    picture_ = kept.picture;
    bits_ = kept.bits;
    index_ = kept.index;
    // The target is this layer's own index, not the kept copy.
    canvas_.setIndexTarget(kept.inIndex ? &index_ : nullptr);
    if (autoSize_)
        fitToPicture();
}

void LayerImage::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on)
        fitToPicture();
}

void LayerImage::fitToPicture()
{
    // A raster without area leaves the control's last size in place.
    if (picture_.width() > 0 && picture_.height() > 0) {
        width_ = picture_.width();
        height_ = picture_.height();
    }
}

}  // namespace korvelin
