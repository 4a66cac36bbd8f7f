// Polygon operations done in vertical strips give the area the same operation gives on the whole
// set: a ground plane with many holes is cut into strips, each strip's sides lie in its margin.
#include "gerber/PolygonOps.h"
#include "CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace korvelin::test {
namespace {

using ClipperLib::Path;
using ClipperLib::Paths;
using gerber::Coord;
using korvelin::test::PrintTo;

constexpr Coord Mm = 10000;

Path rectangle(Coord x0, Coord y0, Coord x1, Coord y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Path reversed(Path p)
{
    ClipperLib::ReversePath(p);
    return p;
}

// 60 x 40 mm of copper with a grid of round holes and slots 0.2 mm wide cut into its edge: some
// 20 000 vertices, so that the operations work in strips, and copper out of a 0.3 mm pen's reach.
Paths plane()
{
    Paths copper{rectangle(0, 0, 60 * Mm, 40 * Mm)};
    for (Coord x = 3 * Mm; x < 60 * Mm; x += 4 * Mm)
        for (Coord y = 3 * Mm; y < 40 * Mm; y += 4 * Mm)
            copper.push_back(reversed(gerber::circlePolygon(x, y, 12 * Mm / 10, gerber::ArcTolerance / 4)));
    Paths slots;
    for (Coord x = 5 * Mm; x < 60 * Mm; x += 4 * Mm)
        slots.push_back(rectangle(x, -Mm, x + 2 * Mm / 10, 2 * Mm));
    return gerber::subtract(copper, slots);
}

std::size_t vertices(const Paths& polygons)
{
    std::size_t n = 0;
    for (const Path& p : polygons)
        n += p.size();
    return n;
}

// The area that lies in one of the two sets but not in the other.
double areaApart(const Paths& a, const Paths& b)
{
    return std::fabs(gerber::totalArea(gerber::subtract(a, b))) + std::fabs(gerber::totalArea(gerber::subtract(b, a)));
}

struct Reach {
    const char* name;
    double inner;   // mm: the polygons grown are the copper shrunk by this
    double shrink;  // mm
    double delta;   // mm
};

const Reach Reaches[] = {
    {"CopperBeyondThePensReach", 0.15, 0, 0.155},  // the copper no pen centre reaches
    {"GapBetweenTwoLevels", 0.4, 0.15, 0.15},      // what lies inside one level and outside the next
};

class StripWise : public ::testing::TestWithParam<Reach> {};

TEST_P(StripWise, SameAreaAsOnTheWholeSet)
{
    const Reach& r = GetParam();
    const Paths copper = plane();
    const Paths inner = gerber::offsetPolygons(copper, -r.inner * Mm);
    ASSERT_GT(vertices(inner), 15'000u);
    const double shrink = r.shrink * Mm, delta = r.delta * Mm;
    const Paths whole = gerber::subtract(shrink > 0 ? gerber::offsetPolygons(copper, -shrink) : copper,
                                         gerber::offsetPolygons(inner, delta));
    const Paths strips = gerber::shrunkBeyondReach(copper, shrink, inner, delta);
    const double area = std::fabs(gerber::totalArea(whole));
    ASSERT_GT(area, 0.01 * Mm * Mm);  // the slots and the corners leave something
    EXPECT_LT(areaApart(strips, whole), area * 1e-6);
    EXPECT_NEAR(gerber::totalArea(strips), gerber::totalArea(whole), area * 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripWise, ::testing::ValuesIn(Reaches), CaseName());

// Below strips' size, with its two offsets made side by side, the result is exactly that of the
// two offsets and the subtraction one after the other.
TEST(BelowStripSize, SamePolygonsAsOneOffsetAfterTheOther)
{
    const Reach& r = Reaches[1];  // both offsets: the gap between two levels
    Paths copper{rectangle(0, 0, 20 * Mm, 16 * Mm)};
    for (Coord x = 2 * Mm; x < 20 * Mm; x += 4 * Mm)
        for (Coord y = 2 * Mm; y < 16 * Mm; y += 4 * Mm)
            copper.push_back(reversed(gerber::circlePolygon(x, y, 12 * Mm / 10, gerber::ArcTolerance / 4)));
    const Paths inner = gerber::offsetPolygons(copper, -r.inner * Mm);
    ASSERT_GT(vertices(inner), 1'000u);  // enough for the offsets side by side
    ASSERT_LT(vertices(inner), 6'000u);  // too few for strips
    const double shrink = r.shrink * Mm, delta = r.delta * Mm;
    const Paths expected = gerber::subtract(shrink > 0 ? gerber::offsetPolygons(copper, -shrink) : copper,
                                            gerber::offsetPolygons(inner, delta));
    ASSERT_GT(std::fabs(gerber::totalArea(expected)), 0.01 * Mm * Mm);
    EXPECT_EQ(gerber::shrunkBeyondReach(copper, shrink, inner, delta), expected);
}

// An offset made strip by strip covers what the offset of the whole set covers, shrinking and
// growing, out to the first and last strip's far side.
class OffsetInStrips : public ::testing::TestWithParam<double> {};

TEST_P(OffsetInStrips, SameAreaAsOnTheWholeSet)
{
    const Paths copper = plane();
    ASSERT_GT(vertices(copper), 6'000u);  // enough for strips
    const double delta = GetParam() * Mm;
    const Paths whole = gerber::offsetPolygons(copper, delta);
    const Paths strips = gerber::offsetInStrips(copper, delta);
    const double area = std::fabs(gerber::totalArea(whole));
    EXPECT_LT(areaApart(strips, whole), area * 1e-6);
    const ClipperLib::IntRect a = gerber::boundsOf(strips), b = gerber::boundsOf(whole);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

INSTANTIATE_TEST_SUITE_P(Deltas, OffsetInStrips, ::testing::Values(-0.15, 0.15));

// A shrunk set falls apart into its pieces: each an outer contour with its own holes, an island
// in a hole a piece of its own, and together the area of the plain offset.
TEST(OffsetPieces, EachPieceHoldsItsOwnHoles)
{
    const Paths shapes{
        rectangle(0, 0, 10 * Mm, 10 * Mm), reversed(rectangle(2 * Mm, 2 * Mm, 8 * Mm, 8 * Mm)),  // a frame
        rectangle(4 * Mm, 4 * Mm, 6 * Mm, 6 * Mm),                                               // in its hole
        rectangle(12 * Mm, 0, 20 * Mm, 4 * Mm),                                                  // beside it
    };
    const double delta = -Mm / 2.0;
    const std::vector<Paths> pieces = gerber::offsetPieces(shapes, delta);
    ASSERT_EQ(pieces.size(), 3u);
    std::vector<std::size_t> contours;
    Paths all;
    for (const Paths& piece : pieces) {
        contours.push_back(piece.size());
        EXPECT_TRUE(ClipperLib::Orientation(piece.front()));  // the outer contour first
        for (std::size_t i = 1; i < piece.size(); ++i)
            EXPECT_FALSE(ClipperLib::Orientation(piece[i]));
        all.insert(all.end(), piece.begin(), piece.end());
    }
    std::sort(contours.begin(), contours.end());
    EXPECT_EQ(contours, (std::vector<std::size_t>{1, 1, 2}));
    EXPECT_EQ(areaApart(all, gerber::offsetPolygons(shapes, delta)), 0);
    EXPECT_TRUE(gerber::offsetPieces(shapes, -3 * Mm).empty());
}

struct Strip {
    const char* name;
    Coord left, right;
};

// A U whose arms leave the strip and come back, and a square with a hole the strip cuts through.
const Paths U{{{0, 0}, {1000, 0}, {1000, 1000}, {700, 1000}, {700, 200}, {300, 200}, {300, 1000}, {0, 1000}}};
const Strip Strips[] = {
    {"ThroughBothArms", 100, 900},
    {"OneArm", 800, 2000},
    {"BetweenTheArms", 400, 600},
    {"BesideIt", 1200, 1500},
};

class ClipToStrip : public ::testing::TestWithParam<Strip> {};

TEST_P(ClipToStrip, KeepsTheAreaInsideTheStrip)
{
    const Strip& s = GetParam();
    const Paths withHole{rectangle(0, 0, 1000, 1000), reversed(rectangle(300, 300, 700, 700))};
    for (const Paths& shape : {U, withHole}) {
        const Paths box{rectangle(s.left, -10, s.right, 2000)};
        const Paths clipped = gerber::clipToStrip(shape, s.left, s.right);
        EXPECT_DOUBLE_EQ(gerber::totalArea(clipped), gerber::totalArea(gerber::intersect(shape, box)));
        EXPECT_EQ(areaApart(gerber::unite(clipped), gerber::intersect(shape, box)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipToStrip, ::testing::ValuesIn(Strips), CaseName());

}  // namespace
}  // namespace korvelin::test
