// Automatic alignment of a mask layer to the source drawing: the move, at one pixel, that puts
// the most of a layer's points (hole centres, or the ink of an HPGL mask) on ink of the drawing.
//
// Scoring every move exactly costs points x moves, far too much for a board: the search scores
// all moves at once on a reduced raster (a correlation by FFT over cells of 4, 8, 16, ... pixels),
// keeps the best few, and refines them on finer cells down to single pixels, where it counts
// exactly.
#pragma once

#include "platform/BitRaster.h"
#include "platform/Bitmap.h"
#include "platform/IndexRaster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvelin {

// A point in drawing pixels: x to the right, y downwards, (0, 0) the drawing's top-left pixel.
struct PixelPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct AlignmentResult {
    std::int64_t dx = 0;  // the move found, in drawing pixels
    std::int64_t dy = 0;
    std::int64_t onInk = 0;  // the points on ink after the move
    std::int64_t total = 0;  // the points there are
    bool moved() const { return dx != 0 || dy != 0; }
};

// The move of `points`, as they are placed now, that puts the most of them on ink of `drawing`,
// among the moves that leave some of them on the drawing. Points inside pads stay on ink over a
// patch of moves, and over pads filled with hatching the count varies from move to move within
// it: the middle of the moves around the best that place nearly as many (all but a fifth) wins,
// so that holes end in the middle of their pads. Of equally good places the nearest wins (the
// shortest move); when no move puts any point on ink, the points stay (a move of 0, 0).
AlignmentResult alignToInk(const std::vector<PixelPoint>& points, const Bitmap& drawing);
// The same for a drawing held at a byte a pixel.
AlignmentResult alignToInk(const std::vector<PixelPoint>& points, const IndexRaster& drawing);

// How many of `points`, moved by (dx, dy), lie on ink of `drawing`.
std::int64_t pointsOnInk(const std::vector<PixelPoint>& points, const Bitmap& drawing, std::int64_t dx,
                         std::int64_t dy);
std::int64_t pointsOnInk(const std::vector<PixelPoint>& points, const IndexRaster& drawing, std::int64_t dx,
                         std::int64_t dy);

// The ink pixels of a raster, as points.
std::vector<PixelPoint> inkPoints(const Bitmap& raster);
// The set pixels of a layer held at one bit per pixel, in the same order.
std::vector<PixelPoint> inkPoints(const BitRaster& bits);

}  // namespace korvelin
