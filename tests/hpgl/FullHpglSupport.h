// Helpers of the full HPGL mode tests: a harness whose passes run in the full mode, the area a
// polygon covers under a fill rule, and the distance from a pixel to the nearest drawn one.
#pragma once

#include "hpgl/ArcTestSupport.h"
#include "hpgl/PolygonFill.h"

#include <cmath>
#include <numbers>

namespace korvelin::test {

struct FullHarness : EngineHarness {
    FullHarness() { s.FullHpglMode = true; }
};

// A ring of `points` points on a circle, counter-clockwise from angle 0.
inline std::vector<RealPoint> circleRing(RealPoint centre, long double radius, int points = 720)
{
    std::vector<RealPoint> ring;
    for (int k = 0; k < points; ++k) {
        const long double a = 2 * std::numbers::pi_v<long double> * k / points;
        ring.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return ring;
}

// Whether the plotter point p lies inside `rings` under `rule` (winding numbers of a ray to +x).
inline bool inside(const Rings& rings, FillRule rule, reference::Pos p)
{
    const long double x = static_cast<long double>(p.x);
    const long double y = static_cast<long double>(p.y);
    int winding = 0;
    int crossings = 0;
    for (const auto& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const RealPoint& a = ring[i];
            const RealPoint& b = ring[(i + 1) % ring.size()];
            if ((a.y <= y) == (b.y <= y))
                continue;
            const long double cross = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (cross > x) {
                ++crossings;
                winding += b.y > a.y ? 1 : -1;
            }
        }
    }
    return rule == FillRule::EvenOdd ? crossings % 2 == 1 : winding != 0;
}

// The distance from plotter point p to the nearest drawn pixel of a drawing of the given image
// height, looking no farther than `limit` (limit + 1 when there is none that near).
inline double nearest(const Bitmap& drawing, int imageHeight, reference::Pos p, int limit)
{
    double best = limit + 1;
    for (long long dy = -limit; dy <= limit; ++dy) {
        for (long long dx = -limit; dx <= limit; ++dx) {
            const long long x = p.x + dx;
            const long long row = imageHeight - (p.y + dy) - 1;
            if (x >= 0 && row >= 0 && x < drawing.width() && row < drawing.height() &&
                drawing.pixel(int(x), int(row)) != White)
                best = std::min(best, std::hypot(double(dx), double(dy)));
        }
    }
    return best;
}

inline double nearest(const EngineHarness& h, reference::Pos p, int limit)
{
    return nearest(h.img.Image1.picture(), h.img.Image1.height(), p, limit);
}

// Interprets `plot` (an output file) in the full HPGL mode or the default one into a white raster
// of the given size; returns the drawing.
inline Bitmap replotFull(const std::string& plot, int width, int height, bool fullMode,
                         std::optional<InterpretationStop>* stoppedAt = nullptr)
{
    EngineHarness again;
    again.openSource(plot);
    again.s.FullHpglMode = fullMode;
    again.drawInto(width, height);
    if (stoppedAt)
        *stoppedAt = again.s.StoppedAt;
    return again.img.Image1.picture();
}

// The commands of an output file, each with its ";".
inline std::vector<std::string> outputCommands(const std::string& out)
{
    std::vector<std::string> commands;
    std::string current;
    for (char c : out) {
        if (c == '\r' || c == '\n')
            continue;
        current += c;
        if (c == ';') {
            commands.push_back(current);
            current.clear();
        }
    }
    return commands;
}

}  // namespace korvelin::test
