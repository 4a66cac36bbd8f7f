// Many shapes of one run are united in groups of neighbours on threads, and the groups' unions
// then at once: the copper is what one union of them all gives.
#include "gerber/Image.h"

#include <gtest/gtest.h>

namespace korvelin::gerber {
namespace {

double totalArea(const ClipperLib::Paths& paths)
{
    double area = 0;
    for (const ClipperLib::Path& path : paths)
        area += ClipperLib::Area(path);
    return area;
}

TEST(UniteShapes, ManyGroupsGiveWhatOneUnionGives)
{
    // 20 rows of 200 squares 10 wide, each overlapping the next by half: 16 000 points, several
    // groups side by side, every row crossing all of them.
    ClipperLib::Paths shapes;
    for (int row = 0; row < 20; ++row) {
        const ClipperLib::cInt y = row * 20;
        for (int k = 0; k < 200; ++k) {
            const ClipperLib::cInt x = k * 5;
            shapes.push_back({{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}});
        }
    }
    const ClipperLib::Paths united = uniteShapes(shapes);
    ClipperLib::Clipper once;
    once.AddPaths(shapes, ClipperLib::ptSubject, true);
    ClipperLib::Paths reference;
    once.Execute(ClipperLib::ctUnion, reference, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ASSERT_EQ(reference.size(), 20u);
    EXPECT_EQ(united.size(), reference.size());
    EXPECT_DOUBLE_EQ(totalArea(united), 20.0 * 1005 * 10);
    EXPECT_DOUBLE_EQ(totalArea(united), totalArea(reference));
}

TEST(UniteShapes, HolesOfTheShapesStayOpen)
{
    // 1500 rings (a square with a clockwise square hole) in a row, 10 apart, in several groups.
    ClipperLib::Paths shapes;
    for (int k = 0; k < 1500; ++k) {
        const ClipperLib::cInt x = k * 10;
        shapes.push_back({{x, 0}, {x + 8, 0}, {x + 8, 8}, {x, 8}});
        shapes.push_back({{x + 2, 2}, {x + 2, 6}, {x + 6, 6}, {x + 6, 2}});
    }
    const ClipperLib::Paths united = uniteShapes(shapes);
    EXPECT_EQ(united.size(), 3000u);
    EXPECT_DOUBLE_EQ(totalArea(united), 1500.0 * (64 - 16));
}

}  // namespace
}  // namespace korvelin::gerber
