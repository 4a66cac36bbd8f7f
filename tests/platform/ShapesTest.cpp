// The canvas's filled figures: which pixels a rectangle, an ellipse and a polygon cover, in which
// colour, and how they are clipped.
#include "platform/Canvas.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace korvelin {

// A polygon's corners print as "(5,5)" (a test's name and GoogleTest's messages show them).
static void PrintTo(const Point& p, std::ostream* out)
{
    *out << '(' << p.x << ',' << p.y << ')';
}

namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// Neither colour is White, so covered() sees both, and they differ, so a rim can be told from an
// inside.
constexpr Color Ink = 0x000000C8;
constexpr Color Fill = 0x00808000;

using PixelSet = std::set<std::pair<int, int>>;

// A pixel counts as covered when it is not White, whether the pen or the brush set it.
PixelSet covered(const Bitmap& raster)
{
    PixelSet pixels;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (raster.pixel(x, y) != White)
                pixels.insert({x, y});
    return pixels;
}

// Both ends belong to the block. With left greater than right the loops do not run and the set is
// empty, which is how the cases below say that nothing is drawn.
PixelSet block(int left, int top, int right, int bottom)  // inclusive
{
    PixelSet pixels;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            pixels.insert({x, y});
    return pixels;
}

// A white raster with a canvas on it. The raster is declared first because the canvas takes its
// address: it is then built before the canvas and destroyed after it. Pen and brush have the same
// colour unless told otherwise, so a test about coverage need not care which of them set a pixel.
struct Surface {
    Bitmap raster;
    Canvas canvas{&raster};

    Surface(int width, int height, Color pen = Ink, Color brush = Ink) : raster(width, height)
    {
        canvas.pen.color = pen;
        canvas.brush.color = brush;
    }
};

// ---------------------------------------------------------------------------------------------
// Rectangle

struct BoxCase {
    // The two corners as passed to rectangle(), in either order.
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // the block covered, inclusive; left > right for none
};

// Gives the corners as the case's text; the expected block is left out.
void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.x1 << ',' << c.y1 << ',' << c.x2 << ',' << c.y2;
}

class RectangleBlock : public ::testing::TestWithParam<BoxCase> {};

TEST_P(RectangleBlock, CoversTheBlockWithoutItsRightAndBottomEdges)
{
    const BoxCase& c = GetParam();
    // The raster ends at column and row 19, which is where the clipped cases stop.
    Surface s(20, 20);
    s.canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(covered(s.raster), block(c.left, c.top, c.right, c.bottom));
}

// Corners (2, 3) and (6, 8) cover columns 2 to 5 and rows 3 to 7. In the case from INT_MIN to
// INT_MAX the width itself does not fit an int, so clipping cannot rest on a plain x2 - x1.
INSTANTIATE_TEST_SUITE_P(Cases, RectangleBlock,
                         ::testing::Values(BoxCase{2, 3, 6, 8, 2, 3, 5, 7},
                                           BoxCase{6, 8, 2, 3, 2, 3, 5, 7},          // corners in reverse order
                                           BoxCase{5, 5, 6, 6, 5, 5, 5, 5},          // one pixel
                                           BoxCase{4, 3, 4, 8, 1, 0, 0, 0},          // width 0: nothing
                                           BoxCase{4, 3, 9, 3, 1, 0, 0, 0},          // height 0: nothing
                                           BoxCase{-5, -5, 3, 3, 0, 0, 2, 2},        // clipped top left
                                           BoxCase{17, 15, 30, 40, 17, 15, 19, 19},  // clipped bottom right
                                           BoxCase{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 19, 19},
                                           BoxCase{-10, 2, -1, 8, 1, 0, 0, 0}),
                         test::PrintedCaseName());  // wholly outside

TEST(CanvasRectangle, OutlineTakesThePenAndTheInsideTheBrush)
{
    Surface s(10, 10, Ink, Fill);
    s.canvas.rectangle(1, 2, 6, 8);
    for (int y = 2; y <= 7; ++y)
        for (int x = 1; x <= 5; ++x) {
            // The rectangle covers columns 1 to 5 and rows 2 to 7, and the outline is the
            // outermost pixel on each side.
            const bool rim = x == 1 || x == 5 || y == 2 || y == 7;
            EXPECT_EQ(s.raster.pixel(x, y), rim ? Ink : Fill) << x << "," << y;
        }
    s.canvas.brush.style = BrushStyle::Clear;
    // A clear brush leaves the inside as it finds it, so the colour from the first drawing has to
    // be wiped for (3, 4) to show that nothing was filled.
    s.raster.fill(White);
    s.canvas.rectangle(1, 2, 6, 8);
    EXPECT_EQ(s.raster.pixel(3, 4), White);
    EXPECT_EQ(s.raster.pixel(1, 4), Ink);
}

// ---------------------------------------------------------------------------------------------
// Ellipse

class EllipseBlock : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(EllipseBlock, IsInscribedSymmetricAndSolid)
{
    const auto [w, h] = GetParam();
    const int left = 3, top = 4;
    // The raster is larger than the box on every side, so a pixel drawn outside the box would be
    // seen and not clipped away.
    Surface s(w + 10, h + 10);
    s.canvas.ellipse(left, top, left + w, top + h);
    const PixelSet pixels = covered(s.raster);
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (auto [x, y] : pixels) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        // The box covers columns left to left + w - 1, and a column and its mirror add up to the
        // sum of those two. For w = 24 that is 3 + 26 = 29, so column 3 pairs with 26; the formula
        // holds for even and odd sizes.
        EXPECT_TRUE(pixels.count({2 * left + w - 1 - x, y})) << "mirror left-right of " << x << "," << y;
        EXPECT_TRUE(pixels.count({x, 2 * top + h - 1 - y})) << "mirror top-bottom of " << x << "," << y;
    }
    // Inside the block and touching its four sides.
    EXPECT_EQ(minX, left);
    EXPECT_EQ(maxX, left + w - 1);
    EXPECT_EQ(minY, top);
    EXPECT_EQ(maxY, top + h - 1);
    // Solid: every row and column holds one unbroken run.
    for (int y = minY; y <= maxY; ++y) {
        int first = INT_MAX, last = INT_MIN, count = 0;
        for (int x = minX; x <= maxX; ++x)
            if (pixels.count({x, y})) {
                first = std::min(first, x);
                last = std::max(last, x);
                ++count;
            }
        // The count equals the span from first to last only when there is no gap between them.
        EXPECT_EQ(count, last - first + 1) << "row " << y;
    }
    for (int x = minX; x <= maxX; ++x) {
        int first = INT_MAX, last = INT_MIN, count = 0;
        for (int y = minY; y <= maxY; ++y)
            if (pixels.count({x, y})) {
                first = std::min(first, y);
                last = std::max(last, y);
                ++count;
            }
        EXPECT_EQ(count, last - first + 1) << "column " << x;
    }
    // For 24 x 24 the area is about 452 and the tolerance 48, roughly the pixels a rim can gain or
    // lose. Smaller boxes are left out because their shape is mostly rounding.
    if (w >= 8 && h >= 8) {  // a real ellipse, not a box: its area is near pi w h / 4
        EXPECT_NEAR(double(pixels.size()), M_PI * w * h / 4, double(w + h));
    }
}

// Even and odd sizes, a single pixel, and boxes much longer one way than the other, where an
// ellipse most easily loses a side or gets a gap.
INSTANTIATE_TEST_SUITE_P(Sizes, EllipseBlock,
                         ::testing::Values(std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}, std::pair{1, 7},
                                           std::pair{5, 2}, std::pair{24, 24}, std::pair{40, 40}, std::pair{25, 25},
                                           std::pair{31, 17}, std::pair{100, 3}, std::pair{3, 100}, std::pair{64, 9}),
                         test::PrintedCaseName());

TEST(CanvasEllipse, RimTakesThePenAndTheInsideTheBrush)
{
    Surface s(40, 40, Ink, Fill);
    s.canvas.ellipse(5, 6, 29, 30);
    const PixelSet pixels = covered(s.raster);
    ASSERT_FALSE(pixels.empty());
    for (auto [x, y] : pixels) {
        // The rim is worked out from the drawn shape: a pixel belongs to it when one of its four
        // direct neighbours is not covered. A gap that is only diagonal does not count, so such a
        // pixel must have the brush's colour.
        const bool rim = !pixels.count({x - 1, y}) || !pixels.count({x + 1, y}) || !pixels.count({x, y - 1}) ||
                         !pixels.count({x, y + 1});
        EXPECT_EQ(s.raster.pixel(x, y), rim ? Ink : Fill) << x << "," << y;
    }
}

// Ellipses of one size share their rows; one that lies wholly above or below the raster, near or
// far, or one taller than those kept, reads no row it does not have.
TEST(CanvasEllipse, WhollyOutsideOrVeryTallEllipsesDrawOnlyWhatLiesInside)
{
    Surface s(40, 40, Ink, Fill);
    // Far above, just above, just below and far below the raster. The last one's bottom,
    // 2000000024, still fits an int, but little room is left for adding to it.
    s.canvas.ellipse(5, -1000000000, 29, -999999990);
    s.canvas.ellipse(5, -30, 29, -6);
    s.canvas.ellipse(5, 45, 29, 69);
    s.canvas.ellipse(5, 2000000000, 29, 2000000024);
    EXPECT_TRUE(covered(s.raster).empty());

    // A block of 9000 rows crossing the raster's middle: its rows there are full-width runs.
    s.canvas.ellipse(10, 20 - 4500, 30, 20 + 4500);
    // The ellipse's top is at row -4480, so the raster shows rows around the 4500th of 9000, its
    // widest part. All 20 columns, 10 to 29, are covered there, and the columns on either side
    // stay white.
    for (int y = 0; y < 40; ++y) {
        EXPECT_EQ(s.raster.pixel(9, y), White) << y;
        EXPECT_NE(s.raster.pixel(10, y), White) << y;
        EXPECT_NE(s.raster.pixel(29, y), White) << y;
        EXPECT_EQ(s.raster.pixel(30, y), White) << y;
    }
}

// A figure partly outside the raster covers exactly the part of it that lies inside.
struct ClipCase {
    const char* name;
    // Draws the figure moved by (dx, dy), so one case can be placed wholly inside a raster or
    // across its edges.
    std::function<void(Canvas&, int dx, int dy)> draw;
};

class ClippedFigure : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClippedFigure, MatchesTheUnclippedDrawing)
{
    // Far enough from the edges that the figure, at most 47 wide and 38 high, lies wholly inside
    // the 120 x 120 raster.
    const int shift = 40;
    Surface whole(120, 120);
    GetParam().draw(whole.canvas, shift, shift);
    // The first shift cuts the figure at the left and top, the second at the right and bottom, and
    // the third puts it wholly below the 50 rows, where nothing may be drawn.
    for (auto [dx, dy] : {std::pair{-25, -10}, {30, 35}, {-40, 50}}) {
        Surface part(60, 50);
        GetParam().draw(part.canvas, dx, dy);
        // Taking off the part's shift and adding the whole's finds the same point of the figure:
        // with dx = -25, column 0 corresponds to 0 + 25 + 40 = 65. Some of these columns lie past
        // the larger raster, where pixel() gives White, as does the undrawn part.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(part.raster.pixel(x, y), whole.raster.pixel(x - dx + shift, y - dy + shift))
                    << "shift " << dx << "," << dy << " pixel " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ClippedFigure,
    ::testing::Values(
        ClipCase{"ellipse", [](Canvas& c, int dx, int dy) { c.ellipse(dx, dy, dx + 47, dy + 33); }},
        ClipCase{
            "polygon",
            [](Canvas& c, int dx, int dy) {
                c.polygon({{dx + 3, dy}, {dx + 40, dy + 11}, {dx + 20, dy + 17}, {dx + 29, dy + 38}, {dx, dy + 25}});
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Polygon

TEST(CanvasPolygon, DiamondCoversItsInsideAndEdges)
{
    Surface s(30, 30);
    s.canvas.polygon({{12, 2}, {22, 12}, {12, 22}, {2, 12}});
    PixelSet expected;
    // The edges belong to the diamond: in row 7, five rows above the centre, the sum allows five
    // columns either way, so columns 7 to 17 are covered.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (std::abs(x - 12) + std::abs(y - 12) <= 10)
                expected.insert({x, y});
    EXPECT_EQ(covered(s.raster), expected);
}

TEST(CanvasPolygon, CoversTheRightColumnAndBottomRowUnlikeTheRectangle)
{
    Surface s(12, 12);
    // The same corners given to rectangle() would end at column 6 and row 8. Code that swaps one
    // call for the other has to allow for this pixel.
    s.canvas.polygon({{2, 3}, {7, 3}, {7, 9}, {2, 9}});
    EXPECT_EQ(covered(s.raster), block(2, 3, 7, 9));
}

// Any polygon: every pixel whose centre lies inside is covered, every vertex is covered, and no
// covered pixel lies a pixel or more away from the figure.
double distanceToSegment(double px, double py, Point a, Point b)
{
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    // t is how far along the edge the nearest point lies, 0 at a and 1 at b. An edge of no length
    // would divide by zero, so it takes t = 0 and the distance to a.
    double t = len2 == 0 ? 0 : ((px - a.x) * vx + (py - a.y) * vy) / len2;
    // Keeps the nearest point on the edge and not on its extension: from (13, 4) to the edge (0,
    // 0) to (10, 0), t = 1.3 becomes 1 and the distance is 5.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * vx), py - (a.y + t * vy));
}

// Counts the edges crossed on the way right from the point; an odd number means inside. An edge
// counts when exactly one of its ends lies below the point's row, so a vertex shared by two edges
// is not counted twice in passing, and a level edge is skipped before its zero height could be
// divided by. For a point exactly on an edge the answer may go either way, so the caller tests the
// distance as well.
bool insideEvenOdd(double px, double py, const std::vector<Point>& pts)
{
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        if ((pts[i].y > py) != (pts[j].y > py) &&
            px < double(pts[j].x - pts[i].x) * (py - pts[i].y) / double(pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    return in;
}

class PolygonShape : public ::testing::TestWithParam<std::vector<Point>> {};

TEST_P(PolygonShape, CoversInsideEdgesAndVerticesOnly)
{
    const std::vector<Point>& pts = GetParam();
    Surface s(60, 60);
    s.canvas.polygon(pts);
    const PixelSet pixels = covered(s.raster);
    for (const Point& p : pts)
        EXPECT_TRUE(pixels.count({p.x, p.y})) << "vertex " << p.x << "," << p.y;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            double nearest = 1e9;
            // The remainder joins the last corner back to the first, so the closing edge counts
            // too.
            for (std::size_t i = 0; i < pts.size(); ++i)
                nearest = std::min(nearest, distanceToSegment(x, y, pts[i], pts[(i + 1) % pts.size()]));
            const bool inside = insideEvenOdd(x, y, pts);
            // The small tolerance takes in pixels whose centre lies on an edge, where rounding may
            // leave a tiny distance.
            if (inside || nearest < 1e-9) {
                EXPECT_TRUE(pixels.count({x, y})) << "pixel inside or on an edge " << x << "," << y;
            }
            // Pixels outside but less than one away are not tested, because the outline may round
            // onto them.
            if (!inside && nearest >= 1.0) {
                EXPECT_FALSE(pixels.count({x, y})) << "stray pixel " << x << "," << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PolygonShape,
                         ::testing::Values(std::vector<Point>{{5, 5}, {50, 12}, {20, 40}},  // flat and steep edges
                                           std::vector<Point>{{5, 5}, {55, 5}, {55, 55}, {30, 20}, {5, 55}},  // concave
                                           std::vector<Point>{
                                               {30, 2}, {37, 50}, {4, 18}, {56, 18}, {23, 50}},  // star: even-odd
                                           std::vector<Point>{{10, 10}, {40, 10}, {10, 40}, {40, 40}},  // bow tie
                                           std::vector<Point>{{2, 30}, {57, 31}, {3, 32}}),             // thin sliver
                         test::PrintedCaseName());

TEST(CanvasPolygon, EvenOddLeavesTheCentreOfAStarEmpty)
{
    Surface s(60, 60);
    s.canvas.polygon({{30, 2}, {37, 50}, {4, 18}, {56, 18}, {23, 50}});
    // Going right from (30, 30) crosses two edges, near columns 34 and 44. Two is even, so the
    // centre counts as outside although the star surrounds it; (30, 10) lies in the top point and
    // is covered.
    EXPECT_EQ(s.raster.pixel(30, 30), White);
    EXPECT_EQ(s.raster.pixel(30, 10), Ink);
}

TEST(CanvasPolygon, OutlineTakesThePenAndTheInsideTheBrush)
{
    Surface s(30, 30, Ink, Fill);
    s.canvas.polygon({{12, 2}, {22, 12}, {12, 22}, {2, 12}});
    EXPECT_EQ(s.raster.pixel(12, 2), Ink);
    // (17, 7) lies on the edge from (12, 2) to (22, 12) and takes the pen; (16, 7), its left
    // neighbour, is already inside and takes the brush.
    EXPECT_EQ(s.raster.pixel(17, 7), Ink);
    EXPECT_EQ(s.raster.pixel(12, 12), Fill);
    EXPECT_EQ(s.raster.pixel(16, 7), Fill);
}

TEST(CanvasPolygon, PointsThatCoincideCoverOnePixel)
{
    Surface s(10, 10);
    s.canvas.polygon({{4, 5}, {4, 5}, {4, 5}, {4, 5}});
    EXPECT_EQ(covered(s.raster), block(4, 5, 4, 5));
    // No corners means nothing to draw, so the single pixel from before is still the only one.
    s.canvas.polygon({});
    EXPECT_EQ(covered(s.raster).size(), 1u);
}

TEST(CanvasPolygon, FarVerticesAreClippedNotWalked)
{
    Surface s(50, 40);
    // From -far to far is 2 to the power 31, one more than an int holds, so extents need a wider
    // type. Going along such an edge pixel by pixel would also take about a thousand million
    // steps.
    const int far = 1 << 30;
    s.canvas.polygon({{0, -far}, {far, 0}, {0, far}, {-far, 0}});
    // The diamond reaches far beyond the raster on all sides, so every pixel lies inside it.
    EXPECT_EQ(covered(s.raster), block(0, 0, 49, 39));
}

}  // namespace
}  // namespace korvelin
