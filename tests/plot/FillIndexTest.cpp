// The fill test finds a zone's edges by cell and by band of rows; its answers must be those of
// testing every edge of the zone.
#include "plot/FillIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace korvelin {
namespace {

using plot::Area;
using plot::XY;

double cross(XY o, XY a, XY b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Every edge of every ring, one by one: a segment is inside when it crosses no edge away from its
// ends and five points along it lie inside (even-odd or non-zero) or within a unit of an edge.
bool insideByEveryEdge(const Area& area, XY a, XY b)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    for (const auto& ring : area.rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const XY c = ring[i], d = ring[(i + 1) % ring.size()];
            const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
                const double t = d1 / (d1 - d2);
                if (t * length > 2 && (1 - t) * length > 2)
                    return false;
            }
        }
    for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const XY p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        int winding = 0, crossings = 0;
        bool onEdge = false;
        for (const auto& ring : area.rings)
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const XY c = ring[i], d = ring[(i + 1) % ring.size()];
                if ((c.y <= p.y) != (d.y <= p.y) && c.x + (p.y - c.y) / (d.y - c.y) * (d.x - c.x) > p.x) {
                    ++crossings;
                    winding += d.y > c.y ? 1 : -1;
                }
                const double dx = d.x - c.x, dy = d.y - c.y;
                const double s = std::clamp(((p.x - c.x) * dx + (p.y - c.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                onEdge = onEdge || std::hypot(p.x - c.x - s * dx, p.y - c.y - s * dy) <= 1;
            }
        if (!(area.nonZero ? winding != 0 : crossings % 2 == 1) && !onEdge)
            return false;
    }
    return true;
}

// A circle of `points` corners, wobbling so that rows cross it many times.
std::vector<XY> wobblyRing(XY centre, double radius, int points, bool clockwise)
{
    std::vector<XY> ring;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * std::numbers::pi * i / points * (clockwise ? -1 : 1);
        const double r = radius * (1 + 0.15 * std::sin(37 * angle));
        ring.push_back({std::round(centre.x + r * std::cos(angle)), std::round(centre.y + r * std::sin(angle))});
    }
    return ring;
}

TEST(FillIndex, AnswersAsTestingEveryEdgeOfAZoneWithHoles)
{
    for (const bool nonZero : {false, true}) {
        Area zone;
        zone.nonZero = nonZero;
        zone.rings.push_back(wobblyRing({2000, 1500}, 1400, 3000, false));
        for (int i = 0; i < 12; ++i)  // holes round pads, turning the other way
            zone.rings.push_back(wobblyRing({1200.0 + 300 * (i % 6), 1100.0 + 700 * (i / 6)}, 90, 48, true));
        const plot::FillIndex index({zone});
        std::mt19937 random(7);
        std::uniform_real_distribution<double> place(400, 3600), step(-80, 80);
        int inside = 0, outside = 0;
        for (int n = 0; n < 20000; ++n) {
            // Whole units, as the ends of fill lines lie, and now and then on a corner of the zone.
            XY a{std::round(place(random)), std::round(place(random) * 0.75)};
            if (n % 10 == 0)
                a = zone.rings[std::size_t(n / 10) % zone.rings.size()][std::size_t(n) % 48];
            const XY b{a.x + std::round(step(random)), a.y + std::round(step(random))};
            const bool expected = insideByEveryEdge(zone, a, b);
            ASSERT_EQ(index.contains(a, b), expected) << a.x << "," << a.y << " - " << b.x << "," << b.y;
            ++(expected ? inside : outside);
        }
        EXPECT_GT(inside, 1000);
        EXPECT_GT(outside, 1000);
    }
}

}  // namespace
}  // namespace korvelin
