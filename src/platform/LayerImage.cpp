#include "platform/LayerImage.h"

namespace korvelin {

void LayerImage::assign(const Bitmap& raster)
{
    if (heldInBits_) {
        bits_ = BitRaster::maskOf(raster);
        picture_ = Bitmap(raster.width(), raster.height());
    } else {
        picture_ = raster;
    }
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
    picture_ = Bitmap(picture_.width(), picture_.height());
    canvas_.setBitTarget(on ? &bits_ : nullptr);
}

void LayerImage::restore(const Pixels& kept)
{
    picture_ = kept.picture;
    bits_ = kept.bits;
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
    if (picture_.width() > 0 && picture_.height() > 0) {
        width_ = picture_.width();
        height_ = picture_.height();
    }
}

}  // namespace korvelin
