#include "masks/HpglMask.h"

#include "platform/Convert.h"
#include "state/MaskScale.h"

namespace korvelin {

void HpglMask::MaskaHPGL()
{
    s.WorkBitmap = Bitmap();
    // The mask's pen is taken up before its boxes are read: a render that fails on a box's text
    // leaves it so, and the next save's colour follows from it.
    s.OutputMode = false;
    s.DrawTarget = &img.Image2;
    s.PenColor = InkColour;
    img.Image2.setAutoSize(true);
    // The width belongs to the layer's canvas: a negative one is ignored and the pen keeps the
    // width it had.
    img.Image2.canvas().setPenWidth(boxInt(settings_.Edit2, box::LineWidth));
    HpglPass drawing;
    drawing.inputIsMask = true;
    drawing.scaleDivisor = maskScaleDivisor(settings_.Edit1);
    drawing.fullHpgl = settings_.FullHpgl;  // the mask is read as the source is
    drawing.drawTarget = &img.Image2;
    drawing.penColor = InkColour;
    engine_.run(drawing.as(HpglPass::Operation::XYmax));
    drawIntoLayer(drawing);
    s.HpglMaskLoaded = true;
    img.Image2.canvas().setPenWidth(0);
}

void HpglMask::drawIntoLayer(const HpglPass& drawing)
{
    LayerImage& layer = img.Image2;
    // A drawing that fails midway gives the layer back the raster it had (kept as a copy that
    // shares its pixels, which costs nothing).
    const LayerImage::Pixels previous = layer.pixels();
    const int previousWidth = layer.width();
    const int previousHeight = layer.height();
    try {
        layer.assign(s.WorkBitmap);
        engine_.run(drawing);
    } catch (...) {
        layer.restore(previous);
        layer.setWidth(previousWidth);
        layer.setHeight(previousHeight);
        throw;
    }
    // The see-through colour of the layer is that of its bottom-left pixel: white.
    layer.canvas().setPixel(0, layer.picture().height() - 1, White);
}

}  // namespace korvelin
