#include "masks/BitmapMask.h"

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
    const long long height = scaledSide(s.MaskBitmap.height(), s.ScaleDivisor);
    const long long width = scaledSide(s.MaskBitmap.width(), s.ScaleDivisor);
    Bitmap::checkSize(width, height);
    layer.assign(scalePicture(s.MaskBitmap, int(width), int(height)));
    s.BitmapMaskLoaded = true;
    // The see-through colour of the layer is that of its bottom-left pixel: white. At 1:1 the
    // layer shares the loaded picture's pixels; a corner already white keeps them shared rather
    // than copying the picture to write the same colour.
    const int corner = layer.picture().height() - 1;
    if (layer.picture().pixel(0, corner) != White)
        layer.picture().setPixel(0, corner, White);
}

}  // namespace korvelin
