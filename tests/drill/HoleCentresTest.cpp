// The hole centres the drawing pass records: layer pixels, before clipping, with their radii.
#include "DrillHarness.h"

namespace korvelin::test {
namespace {

// Used inside EXPECT_TRUE, because EXPECT_EQ compares within gtest's own templates, where an
// operator from this unnamed namespace is not found.
bool operator==(const HoleCentre& a, const HoleCentre& b)
{
    return a.x == b.x && a.y == b.y && a.radius == b.radius;
}

TEST(HoleCentres, SitInTheMiddleOfTheHolesDrawn)
{
    DrillHarness h;
    h.withSource(913, 506);
    h.load(workedExample());
    ASSERT_EQ(h.reader.holeCentres().size(), 3u);
    const HoleCentre& first = h.reader.holeCentres()[0];
    // X 50000 / 98.425 = 508; Y 25000 / 98.425 = 254, flipped to 506 - 254 - 1 = 251.
    EXPECT_TRUE((first == HoleCentre{508, 251, 12}));
    const Box hole = boundsOf(h.layer(), DarkRed, {450, 200, 560, 300});
    // Only left and top are compared: the hole is an even 24 pixels wide, so its last column is
    // centre + 11.
    EXPECT_EQ(first.x - first.radius, hole.left);
    EXPECT_EQ(first.y - first.radius, hole.top);
    const HoleCentre& third = h.reader.holeCentres()[2];
    EXPECT_EQ(h.layer().pixel(int(third.x), int(third.y)), Teal);
    EXPECT_EQ(third.radius, 20);
}

TEST(HoleCentres, KeepHolesBeyondTheLayer)
{
    DrillHarness h;
    h.withSource(913, 506);
    h.load("T01C0.0236\nT01\nX-1000Y2000\nX50000Y-90000\n");
    ASSERT_EQ(h.reader.holeCentres().size(), 2u);
    // -1000 / 98.425 rounds to -10, and 2000 / 98.425 to 20, giving row 506 - 20 - 1 = 485.
    EXPECT_TRUE((h.reader.holeCentres()[0] == HoleCentre{-10, 485, 12}));
    EXPECT_EQ(h.reader.holeCentres()[1].y, 505 + 914);
}

TEST(HoleCentres, EveryDrawingPassStartsAFreshList)
{
    DrillHarness h;
    h.load(workedExample());
    // A list that was not restarted would hold six centres here.
    h.redraw();
    EXPECT_EQ(h.reader.holeCentres().size(), 3u);
}

TEST(HoleCentres, HoleTooSmallToDrawHasRadiusZero)
{
    DrillHarness h;
    h.withSource(913, 506);
    h.settings.Edit3 = "-30";  // the tolerance eats the whole 24 mil
    h.load(workedExample());
    EXPECT_EQ(h.reader.holeCentres()[0].radius, 0);
    EXPECT_EQ(h.reader.holeCentres()[2].radius, 5);  // 10 mil
}

}  // namespace
}  // namespace korvelin::test
