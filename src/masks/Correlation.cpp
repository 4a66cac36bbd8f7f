#include "masks/Correlation.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace korvelin {

namespace {

using Complex = std::complex<float>;

std::int64_t powerOfTwoAtLeast(std::int64_t n)
{
    std::int64_t p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// An in-place radix-2 transform of one length, its twiddle factors worked out once.
class Transform {
public:
    explicit Transform(std::int64_t n) : n_(n), twiddles_(std::size_t(n / 2))
    {
        for (std::int64_t k = 0; k < n / 2; ++k) {
            const double angle = -2.0 * std::numbers::pi * double(k) / double(n);
            twiddles_[std::size_t(k)] = Complex(float(std::cos(angle)), float(std::sin(angle)));
        }
    }

    // The forward transform, or the inverse one without the division by n.
    void run(Complex* data, bool inverse) const
    {
        for (std::int64_t i = 1, j = 0; i < n_; ++i) {
            std::int64_t bit = n_ >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(data[i], data[j]);
        }
        for (std::int64_t length = 2; length <= n_; length *= 2) {
            const std::int64_t half = length / 2;
            const std::int64_t step = n_ / length;
            for (std::int64_t start = 0; start < n_; start += length) {
                for (std::int64_t k = 0; k < half; ++k) {
                    Complex w = twiddles_[std::size_t(k * step)];
                    if (inverse)
                        w = std::conj(w);
                    const Complex odd = data[start + k + half] * w;
                    data[start + k + half] = data[start + k] - odd;
                    data[start + k] += odd;
                }
            }
        }
    }

private:
    std::int64_t n_;
    std::vector<Complex> twiddles_;
};

// The two-dimensional transform: every row, then every column (read in bands of columns, so that
// each pass over the rows serves several of them).
void transform2d(std::vector<Complex>& data, std::int64_t width, std::int64_t height, bool inverse)
{
    const Transform rows(width);
    for (std::int64_t y = 0; y < height; ++y)
        rows.run(data.data() + y * width, inverse);
    const Transform columns(height);
    constexpr std::int64_t Band = 16;
    std::vector<Complex> band(std::size_t(Band * height));
    for (std::int64_t x0 = 0; x0 < width; x0 += Band) {
        const std::int64_t n = std::min(Band, width - x0);
        for (std::int64_t y = 0; y < height; ++y)
            for (std::int64_t i = 0; i < n; ++i)
                band[std::size_t(i * height + y)] = data[std::size_t(y * width + x0 + i)];
        for (std::int64_t i = 0; i < n; ++i)
            columns.run(band.data() + i * height, inverse);
        for (std::int64_t y = 0; y < height; ++y)
            for (std::int64_t i = 0; i < n; ++i)
                data[std::size_t(y * width + x0 + i)] = band[std::size_t(i * height + y)];
    }
}

}  // namespace

std::int64_t correlationCells(std::int64_t aWidth, std::int64_t aHeight, std::int64_t bWidth, std::int64_t bHeight)
{
    return powerOfTwoAtLeast(aWidth + bWidth - 1) * powerOfTwoAtLeast(aHeight + bHeight - 1);
}

ValueGrid crossCorrelation(const ValueGrid& a, const ValueGrid& b)
{
    // Wide enough that no shift wraps onto another.
    const std::int64_t w = powerOfTwoAtLeast(a.width + b.width - 1);
    const std::int64_t h = powerOfTwoAtLeast(a.height + b.height - 1);
    // Both grids are real: one transform of b + i a carries the transforms of both.
    std::vector<Complex> z(std::size_t(w * h));
    for (std::int64_t y = 0; y < b.height; ++y)
        for (std::int64_t x = 0; x < b.width; ++x)
            z[std::size_t(y * w + x)].real(b.at(x, y));
    for (std::int64_t y = 0; y < a.height; ++y)
        for (std::int64_t x = 0; x < a.width; ++x)
            z[std::size_t(y * w + x)].imag(a.at(x, y));
    transform2d(z, w, h, false);

    // At frequency k: B = (Z(k) + conj Z(-k)) / 2, A = (Z(k) - conj Z(-k)) / 2i, and the
    // correlation's transform is conj(A) B; at -k it is the conjugate of that.
    for (std::int64_t y = 0; y < h; ++y) {
        const std::int64_t my = (h - y) % h;
        for (std::int64_t x = 0; x < w; ++x) {
            const std::int64_t mx = (w - x) % w;
            const std::size_t k = std::size_t(y * w + x);
            const std::size_t mirror = std::size_t(my * w + mx);
            if (mirror < k)
                continue;
            const Complex zk = z[k];
            const Complex zm = std::conj(z[mirror]);
            const Complex bk = (zk + zm) * 0.5f;
            const Complex ak = (zk - zm) * Complex(0.0f, -0.5f);
            const Complex c = std::conj(ak) * bk;
            z[k] = mirror == k ? Complex(c.real(), 0.0f) : c;
            z[mirror] = std::conj(z[k]);
        }
    }
    transform2d(z, w, h, true);

    ValueGrid out(a.width + b.width - 1, a.height + b.height - 1);
    const float scale = 1.0f / float(w * h);
    for (std::int64_t ty = -(a.height - 1); ty < b.height; ++ty) {
        const std::int64_t row = (ty + h) % h;
        for (std::int64_t tx = -(a.width - 1); tx < b.width; ++tx)
            out.at(tx + a.width - 1, ty + a.height - 1) = z[std::size_t(row * w + (tx + w) % w)].real() * scale;
    }
    return out;
}

}  // namespace korvelin
