// Drawing on a raster with a pen and a brush, clipped to the raster. The canvas belongs to an
// image, so its pen and brush outlive a change of the image's raster.
#pragma once

#include "platform/BitRaster.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/IndexRaster.h"

#include <vector>

namespace korvelin {

struct RunTarget;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Pen {
    Color color = Black;
    int width = 1;  // 0 and 1 both draw one pixel wide
};

enum class BrushStyle { Solid, Clear };

struct Brush {
    Color color = White;
    BrushStyle style = BrushStyle::Solid;
};

enum class CopyMode { SrcCopy, SrcAnd };

class Canvas {
public:
    explicit Canvas(Bitmap* target = nullptr) : target_(target) {}
    void setTarget(Bitmap* target) { target_ = target; }
    Bitmap* target() const { return target_; }
    // A one-bit target, when set, takes the filled figures, lines and setPixel in place of the
    // raster: a pixel painted in a colour whose red component is below 250 is set, any other
    // cleared, so the bits are those a 24-bit target's mask test would read. Boxes and copies
    // still draw into the raster.
    void setBitTarget(BitRaster* bits) { bits_ = bits; }
    BitRaster* bitTarget() const { return bits_; }
    // An index target, when set, takes everything drawn in place of the raster, the same
    // pixels at one byte each. Should a drawing need more colours than its palette holds, the
    // canvas moves the pixels into the raster and goes on there (leaveIndex): nothing is lost.
    void setIndexTarget(IndexRaster* index) { index_ = index; }
    IndexRaster* indexTarget() const { return index_; }
    // Moves the index target's pixels into the raster, which the canvas draws on from then on.
    void leaveIndex();

    Pen pen;
    Brush brush;
    CopyMode copyMode = CopyMode::SrcCopy;

    // A negative width is ignored: the pen keeps the width it had.
    void setPenWidth(int width)
    {
        if (width >= 0)
            pen.width = width;
    }

    void moveTo(int x, int y) { position_ = {x, y}; }
    Point penPos() const { return position_; }
    // Draws from the pen position to (x, y), the end point itself excluded for a thin pen; a pen
    // of width 2 or more paints a round-capped stroke of that width. (x, y) becomes the position.
    void lineTo(int x, int y);
    void setPixel(int x, int y, Color c);

    // Fills the box with the brush, right and bottom edges excluded.
    void fillRect(int x1, int y1, int x2, int y2);

    // Filled figures (Shapes.cpp): the interior with the brush when it is solid, a one-pixel
    // outline in the pen colour; clipped to the raster. rectangle covers the columns x1..x2-1 and
    // rows y1..y2-1 (corners in either order; a width or height of 0 covers nothing); ellipse is
    // the filled ellipse inscribed in that block, touching its four sides and symmetric about its
    // centre lines; polygon covers every pixel inside it and on its edges, the last vertex joined
    // back to the first, with even-odd filling where it crosses itself.
    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    void polygon(const std::vector<Point>& points);

    // Combines the source rectangle into the destination rectangle of the same size by the copy
    // mode; destination pixels whose source pixel lies outside the source raster are unchanged.
    void copyRect(int dx1, int dy1, int dx2, int dy2, const Bitmap& source, int sx1, int sy1, int sx2, int sy2);

    // The pixels a pen of this width paints around one position, as offsets from it.
    static const std::vector<Point>& roundFootprint(int width);

private:
    Bitmap* target_;
    BitRaster* bits_ = nullptr;
    IndexRaster* index_ = nullptr;
    Point position_;

    // Paints a run of row y into the index target, leaving it when its palette is full; false
    // when the run is left to the raster.
    bool paintIndexRun(long long y, long long left, long long right, Color colour);
    // Where a filled figure's runs go (Shapes.cpp).
    RunTarget figureTarget();

    void stamp(int x, int y, const std::vector<Point>& footprint);
};

}  // namespace korvelin
