#include "gerber/CentreLines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace korvelin::gerber {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

namespace {

// The eight neighbours in order around a pixel, starting east, y pointing up.
constexpr std::array<int, 8> Dx{1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> Dy{0, 1, 1, 1, 0, -1, -1, -1};

struct Raster {
    int width = 0;
    int height = 0;
    double left = 0;  // copper coordinates of the lower left pixel's corner
    double bottom = 0;
    double pixel = 1;
    std::vector<std::uint8_t> on;

    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[index(x, y)]; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    int neighbours(int x, int y) const
    {
        int count = 0;
        for (int k = 0; k < 8; ++k)
            count += at(x + Dx[k], y + Dy[k]);
        return count;
    }
    IntPoint centre(int x, int y) const
    {
        return {static_cast<Coord>(std::llround(left + (x + 0.5) * pixel)),
                static_cast<Coord>(std::llround(bottom + (y + 0.5) * pixel))};
    }
};

// Pixels whose centre lies inside the piece (even-odd: the piece's contours do not overlap).
Raster rasterise(const Paths& piece, const CentreLineGrid& grid)
{
    Coord minX = piece[0][0].X, maxX = minX, minY = piece[0][0].Y, maxY = minY;
    for (const auto& contour : piece)
        for (const auto& p : contour) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    Raster r;
    const double spanX = static_cast<double>(maxX - minX), spanY = static_cast<double>(maxY - minY);
    r.pixel = static_cast<double>(grid.pixel);
    if ((spanX / r.pixel + 3) * (spanY / r.pixel + 3) > static_cast<double>(grid.maxPixels))
        r.pixel = std::sqrt((spanX + 3 * r.pixel) * (spanY + 3 * r.pixel) / static_cast<double>(grid.maxPixels));
    // One empty pixel all round, so that thinning and tracing never look outside.
    r.left = static_cast<double>(minX) - r.pixel;
    r.bottom = static_cast<double>(minY) - r.pixel;
    r.width = static_cast<int>(spanX / r.pixel) + 3;
    r.height = static_cast<int>(spanY / r.pixel) + 3;
    r.on.assign(static_cast<std::size_t>(r.width) * r.height, 0);
    std::vector<double> crossings;
    for (int y = 0; y < r.height; ++y) {
        const double cy = r.bottom + (y + 0.5) * r.pixel;
        crossings.clear();
        for (const auto& contour : piece)
            for (std::size_t i = 0; i < contour.size(); ++i) {
                const IntPoint& a = contour[i];
                const IntPoint& b = contour[(i + 1) % contour.size()];
                const double ay = static_cast<double>(a.Y), by = static_cast<double>(b.Y);
                if ((ay <= cy) == (by <= cy))
                    continue;
                const double t = (cy - ay) / (by - ay);
                crossings.push_back(static_cast<double>(a.X) + t * static_cast<double>(b.X - a.X));
            }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int from = std::max(0, static_cast<int>(std::ceil((crossings[i] - r.left) / r.pixel - 0.5)));
            const int to = std::min(r.width - 1, static_cast<int>(std::floor((crossings[i + 1] - r.left) / r.pixel - 0.5)));
            for (int x = from; x <= to; ++x)
                r.on[r.index(x, y)] = 1;
        }
    }
    return r;
}

// Zhang-Suen thinning to an 8-connected skeleton one pixel wide.
void thin(Raster& r)
{
    std::vector<std::size_t> removals;
    for (bool changed = true; changed;) {
        changed = false;
        for (int pass = 0; pass < 2; ++pass) {
            removals.clear();
            for (int y = 1; y + 1 < r.height; ++y)
                for (int x = 1; x + 1 < r.width; ++x) {
                    if (!r.on[r.index(x, y)])
                        continue;
                    // p2..p9 clockwise from north, as the method is usually written.
                    const bool p2 = r.at(x, y + 1), p3 = r.at(x + 1, y + 1), p4 = r.at(x + 1, y),
                               p5 = r.at(x + 1, y - 1), p6 = r.at(x, y - 1), p7 = r.at(x - 1, y - 1),
                               p8 = r.at(x - 1, y), p9 = r.at(x - 1, y + 1);
                    const int count = p2 + p3 + p4 + p5 + p6 + p7 + p8 + p9;
                    if (count < 2 || count > 6)
                        continue;
                    const std::array<bool, 9> ring{p2, p3, p4, p5, p6, p7, p8, p9, p2};
                    int transitions = 0;
                    for (int k = 0; k < 8; ++k)
                        transitions += !ring[k] && ring[k + 1];
                    if (transitions != 1)
                        continue;
                    if (pass == 0 ? (p2 && p4 && p6) || (p4 && p6 && p8) : (p2 && p4 && p8) || (p2 && p6 && p8))
                        continue;
                    removals.push_back(r.index(x, y));
                }
            for (const std::size_t i : removals)
                r.on[i] = 0;
            changed = changed || !removals.empty();
        }
    }
}

// Removes the corner pixels of staircases, which touch three skeleton pixels without joining
// branches and would read as junctions: a pixel goes when its neighbours stay connected without it.
void dropStaircaseCorners(Raster& r)
{
    for (int y = 1; y + 1 < r.height; ++y)
        for (int x = 1; x + 1 < r.width; ++x) {
            if (!r.on[r.index(x, y)] || r.neighbours(x, y) < 3)
                continue;
            std::array<bool, 8> n{};
            for (int k = 0; k < 8; ++k)
                n[k] = r.at(x + Dx[k], y + Dy[k]);
            // Neighbours k and k+1 touch; so do two edge neighbours (even k) two steps apart.
            std::array<int, 8> label{};
            label.fill(-1);
            int components = 0;
            for (int start = 0; start < 8; ++start) {
                if (!n[start] || label[start] >= 0)
                    continue;
                std::array<int, 8> stack{};
                int top = 0;
                stack[top++] = start;
                label[start] = components;
                while (top > 0) {
                    const int k = stack[--top];
                    const std::array<int, 4> near{(k + 1) % 8, (k + 7) % 8, k % 2 == 0 ? (k + 2) % 8 : -1,
                                                  k % 2 == 0 ? (k + 6) % 8 : -1};
                    for (const int m : near)
                        if (m >= 0 && n[m] && label[m] < 0) {
                            label[m] = components;
                            stack[top++] = m;
                        }
                }
                ++components;
            }
            if (components == 1)
                r.on[r.index(x, y)] = 0;
        }
}

struct Chain {
    std::vector<std::size_t> pixels;
    bool freeEnd = false;   // one end has no other neighbour
    bool junction = false;  // one end is a junction of three or more branches
};

// The skeleton as chains of pixels between end points and junctions, and closed loops.
std::vector<Chain> trace(const Raster& r)
{
    std::vector<std::uint8_t> used(r.on.size(), 0);
    std::vector<Chain> chains;
    auto xy = [&](std::size_t i) { return std::pair<int, int>(static_cast<int>(i % r.width), static_cast<int>(i / r.width)); };
    auto walk = [&](std::size_t from, std::size_t first) {
        Chain chain;
        chain.pixels = {from, first};
        std::size_t previous = from, current = first;
        while (true) {
            auto [x, y] = xy(current);
            if (r.neighbours(x, y) != 2 || used[current])
                break;
            used[current] = 1;
            std::size_t next = current;
            for (int k = 0; k < 8 && next == current; ++k)
                if (r.at(x + Dx[k], y + Dy[k]) && r.index(x + Dx[k], y + Dy[k]) != previous)
                    next = r.index(x + Dx[k], y + Dy[k]);
            if (next == current)
                break;
            previous = current;
            current = next;
            chain.pixels.push_back(current);
        }
        return chain;
    };
    for (std::size_t i = 0; i < r.on.size(); ++i) {
        if (!r.on[i])
            continue;
        auto [x, y] = xy(i);
        const int degree = r.neighbours(x, y);
        if (degree == 2)
            continue;
        for (int k = 0; k < 8; ++k) {
            if (!r.at(x + Dx[k], y + Dy[k]))
                continue;
            const std::size_t j = r.index(x + Dx[k], y + Dy[k]);
            auto [jx, jy] = xy(j);
            const int jDegree = r.neighbours(jx, jy);
            if (used[j] || (jDegree != 2 && j < i))  // a node-to-node step is walked once
                continue;
            Chain chain = walk(i, j);
            auto [ex, ey] = xy(chain.pixels.back());
            const int endDegree = r.neighbours(ex, ey);
            chain.freeEnd = degree == 1 || endDegree == 1;
            chain.junction = degree >= 3 || endDegree >= 3;
            chains.push_back(std::move(chain));
        }
        if (degree == 0)
            chains.push_back(Chain{{i}, true, false});
    }
    // What is left are loops without end or junction, as around a hole.
    for (std::size_t i = 0; i < r.on.size(); ++i) {
        if (!r.on[i] || used[i])
            continue;
        auto [x, y] = xy(i);
        used[i] = 1;  // the walk ends when it comes back here
        for (int k = 0; k < 8; ++k)
            if (r.at(x + Dx[k], y + Dy[k])) {
                chains.push_back(walk(i, r.index(x + Dx[k], y + Dy[k])));
                break;
            }
    }
    return chains;
}

double perpendicular(const IntPoint& p, const IntPoint& a, const IntPoint& b)
{
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    const double px = static_cast<double>(p.X - a.X), py = static_cast<double>(p.Y - a.Y);
    const double length = std::hypot(dx, dy);
    if (length == 0)
        return std::hypot(px, py);
    return std::abs(px * dy - py * dx) / length;
}

void simplifyRange(const Path& line, std::size_t first, std::size_t last, double tolerance, std::vector<bool>& keep)
{
    // An explicit stack: a long skeleton must not recurse deeply.
    std::vector<std::pair<std::size_t, std::size_t>> ranges{{first, last}};
    while (!ranges.empty()) {
        auto [a, b] = ranges.back();
        ranges.pop_back();
        double worst = -1;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = perpendicular(line[i], line[a], line[b]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (worst > tolerance) {
            keep[at] = true;
            ranges.emplace_back(a, at);
            ranges.emplace_back(at, b);
        }
    }
}

}  // namespace

Path simplifyPolyline(const Path& line, double tolerance)
{
    if (line.size() < 3)
        return line;
    std::vector<bool> keep(line.size(), false);
    keep.front() = keep.back() = true;
    if (line.front() == line.back()) {
        // A loop: split it at its farthest point, so that both halves have distinct ends.
        std::size_t far = 0;
        double best = -1;
        for (std::size_t i = 1; i + 1 < line.size(); ++i) {
            const double d = std::hypot(static_cast<double>(line[i].X - line[0].X), static_cast<double>(line[i].Y - line[0].Y));
            if (d > best) {
                best = d;
                far = i;
            }
        }
        keep[far] = true;
        simplifyRange(line, 0, far, tolerance, keep);
        simplifyRange(line, far, line.size() - 1, tolerance, keep);
    } else {
        simplifyRange(line, 0, line.size() - 1, tolerance, keep);
    }
    Path simple;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (keep[i])
            simple.push_back(line[i]);
    return simple;
}

std::vector<Path> centreLines(const Paths& piece, const CentreLineGrid& grid)
{
    std::vector<Path> lines;
    if (piece.empty() || piece[0].empty())
        return lines;
    Raster r = rasterise(piece, grid);
    thin(r);
    dropStaircaseCorners(r);
    std::vector<Chain> chains = trace(r);
    for (const Chain& chain : chains) {
        const double length = static_cast<double>(chain.pixels.size() - 1) * r.pixel;
        // Thinning leaves short twigs towards the corners of a piece; its real branches are longer.
        if (chain.freeEnd && chain.junction && length < static_cast<double>(grid.spurLength))
            continue;
        Path line;
        line.reserve(chain.pixels.size());
        for (const std::size_t i : chain.pixels)
            line.push_back(r.centre(static_cast<int>(i % r.width), static_cast<int>(i / r.width)));
        if (line.size() == 1)
            line.push_back(line.front());  // a dot
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace korvelin::gerber
