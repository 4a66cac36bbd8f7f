#include "masks/BitmapMask.h"

#include "masks/BmpBands.h"
#include "masks/BmpPicture.h"
#include "state/MaskScale.h"

#include <cmath>

namespace korvelin {

long long BitmapMask::scaledSide(int side, double scaleDivisor)
{
    // At most 2^15 / (100 / 2^31), well inside 64 bits.
    const long double exact = std::trunc(static_cast<long double>(side) / static_cast<long double>(scaleDivisor));
    return exact > 0 ? static_cast<long long>(exact) : 0;
}

void BitmapMask::MaskaBMP()
{
    s.ScaleDivisor = maskScaleDivisor(settings_.Edit1);
    LayerImage& layer = img.Image5;
    layer.setAutoSize(true);
    const bool inIndex = !pictureIndex_.empty();
    const int pictureWidth = inIndex ? pictureIndex_.width() : s.MaskBitmap.width();
    const int pictureHeight = inIndex ? pictureIndex_.height() : s.MaskBitmap.height();
    const long long height = scaledSide(pictureHeight, s.ScaleDivisor);
    const long long width = scaledSide(pictureWidth, s.ScaleDivisor);
    Bitmap::checkSize(width, height);
    if (!inIndex)
        layer.assign(scalePicture(s.MaskBitmap, int(width), int(height)));
    else if (width == pictureWidth && height == pictureHeight)
        layer.assign(pictureIndex_);
    else
        layer.assign(scalePicture(pictureIndex_.toBitmap(), int(width), int(height)));
    s.BitmapMaskLoaded = true;
    whitenCorner();
}

void BitmapMask::whitenCorner()
{
    // The see-through colour of the layer is that of its bottom-left pixel: white. At 1:1 the
    // layer shares the loaded picture's pixels; a corner already white keeps them shared rather
    // than copying the picture to write the same colour.
    LayerImage& layer = img.Image5;
    const int corner = layer.picture().height() - 1;
    if (layer.pixel(0, corner) != White)
        layer.canvas().setPixel(0, corner, White);
}

void BitmapMask::loadPicture(const std::string& path)
{
    dropPicture();
    ByteFile file;
    file.assign(path);
    if (pictureInIndex_) {
        file.reset();
        if (file.size() > 0) {
            const BmpHeader header = readBmpHeader(file);
            if (needsBands(header) && !needsOwnDecoder(header) && header.bitsPerPixel != 16) {
                std::optional<IndexRaster> indexed = readIndexedInBands(file, header, decodeBmpBytes);
                file.close();
                if (indexed) {
                    pictureIndex_ = std::move(*indexed);
                    return;
                }
            }
        }
    }
    // Past 256 colours the picture is read again, in colour.
    Bitmap picture = readBmpPicture(file);
    if (pictureInIndex_) {
        if (std::optional<IndexRaster> indexed = IndexRaster::of(picture)) {
            pictureIndex_ = std::move(*indexed);
            return;
        }
    }
    s.MaskBitmap = std::move(picture);
}

void BitmapMask::dropPicture()
{
    s.MaskBitmap = Bitmap();
    pictureIndex_ = IndexRaster();
}

}  // namespace korvelin
