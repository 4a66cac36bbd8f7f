// The automatic alignment: the move that puts the most points on ink, found exactly on small
// drawings (one transform of single pixels) and on larger ones (coarse cells refined), the
// shortest of equal moves, and no move when nothing can meet ink.
#include "masks/Alignment.h"
#include "masks/Correlation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace korvelin::test {
namespace {

// A drawing of square pads (3 x 3 pixels of ink) at random places, and the pads' centres.
struct Board {
    Bitmap drawing;
    std::vector<PixelPoint> centres;
};

Board padBoard(int width, int height, int pads, unsigned seed)
{
    Board board{Bitmap(width, height), {}};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(2, width - 3), y(2, height - 3);
    for (int i = 0; i < pads; ++i) {
        const PixelPoint centre{x(random), y(random)};
        board.centres.push_back(centre);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                board.drawing.setPixel(int(centre.x + dx), int(centre.y + dy), Blue);
    }
    return board;
}

std::vector<PixelPoint> moved(std::vector<PixelPoint> points, std::int64_t dx, std::int64_t dy)
{
    for (PixelPoint& p : points) {
        p.x += dx;
        p.y += dy;
    }
    return points;
}

struct KnownMove {
    const char* name;
    int width;
    int height;
    int pads;
    std::int64_t dx;  // where the points lie from their pads
    std::int64_t dy;
    int strays;  // points that no pad meets after the move
};

void PrintTo(const KnownMove& c, std::ostream* out)
{
    *out << c.name;
}

class AlignmentOf : public ::testing::TestWithParam<KnownMove> {};

TEST_P(AlignmentOf, FindsTheMoveBackOntoThePads)
{
    const KnownMove& c = GetParam();
    Board board = padBoard(c.width, c.height, c.pads, 7);
    std::vector<PixelPoint> points = moved(board.centres, c.dx, c.dy);
    // Strays lie beyond the drawing's right edge once moved back.
    for (int i = 0; i < c.strays; ++i)
        points.push_back({c.width + 5 + c.dx, 10 * i + c.dy});

    const AlignmentResult found = alignToInk(points, board.drawing);
    EXPECT_EQ(found.dx, -c.dx);
    EXPECT_EQ(found.dy, -c.dy);
    EXPECT_EQ(found.total, std::int64_t(points.size()));
    EXPECT_EQ(found.onInk, c.pads);
    EXPECT_EQ(found.onInk, pointsOnInk(points, board.drawing, found.dx, found.dy));
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignmentOf,
                         ::testing::Values(
                             // Small enough for one transform of single pixels.
                             KnownMove{"SmallDrawingPointsLeftAndDown", 200, 150, 40, -37, 21, 0},
                             KnownMove{"SmallDrawingPointsFarOutside", 200, 150, 40, 0, 600, 0},
                             KnownMove{"SmallDrawingWithStrays", 200, 150, 40, 13, -8, 2},
                             // Large enough that the coarse cells of 4 pixels and more are searched first.
                             KnownMove{"LargeDrawingPointsBelow", 1500, 1200, 300, 0, 1900, 0},
                             KnownMove{"LargeDrawingPointsUpAndRight", 1500, 1200, 300, 731, -417, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Alignment, PointsAlreadyOnInkStay)
{
    const Board board = padBoard(300, 200, 30, 3);
    const AlignmentResult found = alignToInk(board.centres, board.drawing);
    EXPECT_FALSE(found.moved());
    EXPECT_EQ(found.onInk, 30);
}

// Two dots, and a point between them: either move scores one, the shorter wins.
TEST(Alignment, OfTwoEquallyGoodPlacesTheNearerWins)
{
    Bitmap drawing(200, 80);
    drawing.setPixel(50, 50, Blue);
    drawing.setPixel(150, 50, Blue);
    const AlignmentResult found = alignToInk({{90, 45}}, drawing);
    EXPECT_EQ(found.dx, -40);
    EXPECT_EQ(found.dy, 5);
    EXPECT_EQ(found.onInk, 1);
}

// Points in pads wider than one pixel stay on ink over a patch of moves: the middle of it wins,
// also against a shorter move of the patch.
TEST(Alignment, OfAPatchOfEqualMovesTheMiddleWins)
{
    Bitmap drawing(300, 200);
    const std::vector<PixelPoint> centres{{60, 40}, {200, 150}, {120, 90}};
    for (const PixelPoint& c : centres)
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                drawing.setPixel(int(c.x + dx), int(c.y + dy), Blue);
    const AlignmentResult found = alignToInk(moved(centres, 3, -2), drawing);
    EXPECT_EQ(found.dx, -3);
    EXPECT_EQ(found.dy, 2);
    EXPECT_EQ(found.onInk, 3);
}

TEST(Alignment, WithoutInkNothingMoves)
{
    Bitmap untouched(300, 200);
    Bitmap paintedWhite(300, 200);
    paintedWhite.setPixel(5, 5, White);  // has bytes, all of them white
    Bitmap lightInk(300, 200);
    lightInk.setPixel(5, 5, rgb(250, 0, 0));  // red 250 is not ink
    const std::vector<PixelPoint> points{{10, 10}, {50, 70}, {-20, 400}};
    for (const Bitmap* drawing : {&untouched, &paintedWhite, &lightInk}) {
        const AlignmentResult found = alignToInk(points, *drawing);
        EXPECT_FALSE(found.moved());
        EXPECT_EQ(found.onInk, 0);
        EXPECT_EQ(found.total, 3);
    }
    EXPECT_EQ(alignToInk({}, paintedWhite).total, 0);
}

TEST(Alignment, InkPointsAreThePixelsWithRedBelow250)
{
    Bitmap raster(4, 3);
    raster.setPixel(1, 0, Green);
    raster.setPixel(3, 2, rgb(249, 255, 255));
    raster.setPixel(2, 1, rgb(250, 0, 0));
    EXPECT_EQ(inkPoints(raster), (std::vector<PixelPoint>{{1, 0}, {3, 2}}));
}

TEST(Correlation, MatchesTheSumsCountedOneByOne)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> value(0, 3);
    ValueGrid a(5, 3), b(7, 6);
    for (float& v : a.values)
        v = float(value(random));
    for (float& v : b.values)
        v = float(value(random));
    const ValueGrid c = crossCorrelation(a, b);
    ASSERT_EQ(c.width, 11);
    ASSERT_EQ(c.height, 8);
    for (std::int64_t ty = -2; ty < 6; ++ty) {
        for (std::int64_t tx = -4; tx < 7; ++tx) {
            float expected = 0;
            for (std::int64_t y = 0; y < 3; ++y)
                for (std::int64_t x = 0; x < 5; ++x)
                    if (x + tx >= 0 && x + tx < 7 && y + ty >= 0 && y + ty < 6)
                        expected += a.at(x, y) * b.at(x + tx, y + ty);
            EXPECT_NEAR(c.at(tx + 4, ty + 2), expected, 1e-3) << "shift " << tx << "," << ty;
        }
    }
}

}  // namespace
}  // namespace korvelin::test
