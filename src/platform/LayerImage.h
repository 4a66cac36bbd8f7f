// An image of the drawing area: a raster, its place over the drawing, its visibility and the
// canvas that draws on it. The window paints these; the core draws into them.
#pragma once

#include "platform/BitRaster.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/IndexRaster.h"

namespace korvelin {

class LayerImage {
public:
    LayerImage() : canvas_(&picture_) {}
    LayerImage(const LayerImage&) = delete;
    LayerImage& operator=(const LayerImage&) = delete;

    const Bitmap& picture() const { return picture_; }
    Bitmap& picture() { return picture_; }
    // The image takes a copy of the raster (sharing its pixels until either is drawn on); with
    // automatic sizing on, the image takes the raster's size when it has one.
    void assign(const Bitmap& raster);
    // The same for a raster of few colours: held as it is (sharing its bytes) while the layer is
    // held in an index, else in colour.
    void assign(const IndexRaster& raster);

    Canvas& canvas() { return canvas_; }

    // A mask layer held at one bit per pixel: its canvas draws its figures into bits(), which
    // the save composes, and its picture stays a white raster of the layer's size that holds no
    // bytes. A raster assigned to it becomes its mask (red component below 250). Off (the
    // default), the layer is held in colour and bits() is empty. Turning it on or off empties
    // the layer's pixels; the layer is drawn again after. `ink` is the colour the layer is drawn
    // in, which a view shows its set pixels in.
    void setHeldInBits(bool on, Color ink = Black);
    bool heldInBits() const { return heldInBits_; }
    Color bitsColour() const { return bitsColour_; }
    // A layer of few colours held at one byte per pixel (the drawing, the drill layer): its
    // canvas draws into index(), and its picture stays a white raster of the layer's size that
    // holds no bytes. Should the layer ever need more than 256 colours, it goes back to colour
    // (heldInIndex() turns false) with the same pixels. Turning it on or off empties the
    // layer's pixels, as for bits.
    void setHeldInIndex(bool on);
    bool heldInIndex() const { return canvas_.indexTarget() != nullptr; }
    const IndexRaster& index() const { return index_; }
    // Goes back to colour, keeping the pixels (a reader that needs three bytes a pixel).
    void leaveIndex() { canvas_.leaveIndex(); }

    // The colour of pixel (x, y) however the layer is held: in bits, a set pixel has the bits'
    // colour and any other the picture's (white). White outside the raster.
    Color pixel(int x, int y) const
    {
        if (heldInIndex())
            return index_.pixel(x, y);
        return heldInBits_ && bits_.at(x, y) ? bitsColour_ : picture_.pixel(x, y);
    }
    const BitRaster& bits() const { return bits_; }
    // The layer's pixels at three bytes each, however it holds them (shared when in colour).
    Bitmap inColour() const;

    // The layer's pixels, in colour or in bits, kept to be given back after a failed drawing
    // (sharing the pixels costs nothing until either is drawn on).
    struct Pixels {
        Bitmap picture;
        BitRaster bits;
        IndexRaster index;
        bool inIndex = false;
    };
    Pixels pixels() const { return {picture_, bits_, index_, heldInIndex()}; }
    void restore(const Pixels& kept);

    int left = 0;
    int top = 0;
    bool visible = true;

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // The control's size: the raster's size while automatic sizing keeps up with it.
    int width() const { return width_; }
    int height() const { return height_; }
    void setWidth(int w) { width_ = w; }
    void setHeight(int h) { height_ = h; }

private:
    Bitmap picture_;
    Canvas canvas_;
    BitRaster bits_;
    IndexRaster index_;
    bool wantIndex_ = false;  // held in an index whenever its colours fit
    bool heldInBits_ = false;
    Color bitsColour_ = Black;
    bool autoSize_ = false;
    int width_ = 0;
    int height_ = 0;

    void fitToPicture();
};

}  // namespace korvelin
