// The wide pen paints exactly the union of its round footprint at every point of the line, also
// when strokes continue one another, reach past the edges, or something else draws in between.
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace korvelin {
namespace {

// The footprint stamped pixel by pixel at every Bresenham point from `from` to `to`, both ends
// included.
void referenceLine(Bitmap& b, Point from, Point to, int width, Color color)
{
    const std::vector<Point>& footprint = Canvas::roundFootprint(width);
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    for (Point p = from;;) {
        for (const Point& f : footprint)
            b.setPixel(p.x + f.x, p.y + f.y, color);
        if (p == to)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

// Draws the same thing on a canvas and by the reference, and compares after every step.
struct Twin {
    Bitmap drawn{60, 40};
    Bitmap expected{60, 40};
    Canvas canvas{&drawn};

    void line(Point from, Point to, int width, Color color)
    {
        canvas.pen.width = width;
        canvas.pen.color = color;
        canvas.moveTo(from.x, from.y);
        canvas.lineTo(to.x, to.y);
        referenceLine(expected, from, to, width, color);
    }
    // What the plotter does for one position: a one-unit stroke to the right.
    void position(Point p, int width, Color color) { line(p, {p.x + 1, p.y}, width, color); }
};

TEST(WideStroke, AStrokeOfNeighbouringPositionsEqualsTheFootprints)
{
    for (int width : {2, 3, 4, 5, 8, 15}) {
        Twin t;
        // A zigzag through all eight directions, crossing the edges of the raster.
        Point p{-3, 20};
        const Point moves[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {0, 0}};
        for (int i = 0; i < 400; ++i) {
            const Point m = moves[(i / 7 + i % 3) % 9];
            p = {p.x + m.x, p.y + m.y};
            if (p.x > 64 || p.x < -4)
                p.x = 30;
            if (p.y > 44 || p.y < -4)
                p.y = 20;
            t.position(p, width, Green);
            ASSERT_EQ(t.drawn, t.expected) << "width " << width << ", step " << i;
        }
    }
}

TEST(WideStroke, LongLinesEqualTheFootprints)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> x(-10, 70);
    std::uniform_int_distribution<int> y(-10, 50);
    for (int width : {2, 3, 6, 11}) {
        Twin t;
        for (int i = 0; i < 60; ++i) {
            const Point from{x(random), y(random)};
            const Point to{x(random), i % 2 ? from.y : y(random)};  // every other one horizontal
            t.line(from, to, width, i % 3 ? Black : Blue);
            ASSERT_EQ(t.drawn, t.expected) << "width " << width << ", line " << i;
        }
    }
}

TEST(WideStroke, PixelsChangedBetweenPositionsArePaintedAgain)
{
    Twin t;
    t.position({20, 20}, 7, Green);
    // Something else whitens a pixel the stroke covers, then the stroke moves on by one.
    t.drawn.setPixel(21, 21, White);
    t.expected.setPixel(21, 21, White);
    t.position({21, 20}, 7, Green);
    EXPECT_EQ(t.drawn, t.expected);
    EXPECT_EQ(t.drawn.pixel(21, 21), Green);
}

TEST(WideStroke, ANewRasterOrColourStartsAfresh)
{
    Twin t;
    t.position({20, 20}, 5, Green);
    t.position({21, 20}, 5, Black);  // another colour covers its whole footprint
    EXPECT_EQ(t.drawn, t.expected);

    // The same raster object given a new size and drawn again at the same place.
    t.drawn.setSize(60, 40);
    t.expected.setSize(60, 40);
    t.position({22, 20}, 5, Black);
    EXPECT_EQ(t.drawn, t.expected);

    // Another raster in between.
    Bitmap other(60, 40);
    Canvas second(&other);
    second.pen.width = 5;
    second.pen.color = Black;
    second.moveTo(23, 20);
    second.lineTo(24, 20);
    t.position({23, 20}, 5, Black);
    EXPECT_EQ(t.drawn, t.expected);
    EXPECT_EQ(other.pixel(23, 20), Black);
}

TEST(WideStroke, ACopyTakenBetweenPositionsKeepsWhatItHad)
{
    Twin t;
    t.position({10, 10}, 9, Green);
    const Bitmap copy = t.drawn;
    t.position({11, 10}, 9, Green);
    EXPECT_EQ(t.drawn, t.expected);
    EXPECT_EQ(copy.pixel(11 + 5, 10), White) << "the copy does not see the later position";
}

}  // namespace
}  // namespace korvelin
