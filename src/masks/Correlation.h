// The cross-correlation of two grids of values, by the fast Fourier transform: for every shift
// of one grid over the other, the sum of the products of the values that meet. The alignment
// scores every move of the points over the drawing at once with it, on reduced grids.
#pragma once

#include <cstdint>
#include <vector>

namespace korvelin {

struct ValueGrid {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<float> values;  // row by row

    ValueGrid() = default;
    ValueGrid(std::int64_t w, std::int64_t h) : width(w), height(h), values(std::size_t(w * h), 0.0f) {}
    float& at(std::int64_t x, std::int64_t y) { return values[std::size_t(y * width + x)]; }
    float at(std::int64_t x, std::int64_t y) const { return values[std::size_t(y * width + x)]; }
};

// c(tx, ty) = sum over (x, y) of a(x, y) * b(x + tx, y + ty), for tx from -(a.width - 1) to
// b.width - 1 and ty likewise: the result has a.width + b.width - 1 columns and
// a.height + b.height - 1 rows, shift (tx, ty) at column tx + a.width - 1, row ty + a.height - 1.
// Rounding makes the sums approximate (single precision); the caller counts exactly what it keeps.
ValueGrid crossCorrelation(const ValueGrid& a, const ValueGrid& b);

// The number of cells of the transform crossCorrelation works on for grids of these sizes.
std::int64_t correlationCells(std::int64_t aWidth, std::int64_t aHeight, std::int64_t bWidth, std::int64_t bHeight);

}  // namespace korvelin
