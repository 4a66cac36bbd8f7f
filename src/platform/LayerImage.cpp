#include "platform/LayerImage.h"

namespace korvelin {

void LayerImage::assign(const Bitmap& raster)
{
    picture_ = raster;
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
