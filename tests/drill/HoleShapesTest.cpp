// One hole of the drill layer in each shape: the first hole of the reader's worked example
// (X 50000, Y 25000, radius 1181 drill units, 98.425... drill units per pixel, layer 913 x 506).
#include "CaseNames.h"
#include "DrillHarness.h"

#include <cmath>
#include <functional>

namespace korvelin {

// A shape prints as its name (in the tests' names too).
static void PrintTo(HoleShape shape, std::ostream* out)
{
    // Indexed by the enumerator's numeric value, so the names must follow the enum's order, and a
    // shape added there needs a name here, or the index runs past the array.
    constexpr const char* names[] = {"Circle", "Square", "Octagon", "Diamond"};
    *out << names[static_cast<int>(shape)];
}

}  // namespace korvelin

namespace korvelin::test {
namespace {

// Draws single holes without loading a file: SetUp and placeHole fill in the state that the
// reader's drawing step works from, and drill runs that step alone.
class HoleFixture : public ::testing::Test {
protected:
    DrillHarness h;

    void SetUp() override
    {
        // Must equal the bitmap's height below, since Y is flipped against it.
        h.s.ExtentY = 506;
        // 100000 drill units to the inch over 1016 layer pixels to the inch.
        h.s.DrillUnitFactor = 100000.0L / 1016.0L;
        h.img.Image4.assign(Bitmap(913, 506));
        h.s.DrawTarget = &h.img.Image4;
        Canvas& canvas = h.img.Image4.canvas();
        canvas.setPenWidth(0);
        canvas.brush.style = BrushStyle::Solid;
        // Pen and brush share one colour, so outline and filling both count as hole when pixels
        // are compared.
        canvas.pen.color = DarkRed;
        canvas.brush.color = DarkRed;
        placeHole(50000, 25000, 1181);
    }

    // Takes drill units with Y upwards, not pixels. The radius goes in unchecked, so that tests
    // can pass zero and negative values.
    void placeHole(int x, int y, int radius)
    {
        h.s.TargetX = x;
        h.s.TargetY = y;
        h.s.HoleRadius = radius;
    }

    // The position, radius and colours must be set beforehand; only the shape is chosen here.
    void drill(HoleShape shape)
    {
        h.settings.Shape = shape;
        h.reader.Vrtej();
    }

    const Bitmap& layer() const { return h.layer(); }
};

struct ShapeCase {
    const char* name;
    HoleShape shape;
    std::vector<Point> vertices;                 // empty for the box shapes
    std::function<bool(int dx, int dy)> covers;  // offsets from the centre pixel (508, 251)
};

std::ostream& operator<<(std::ostream& out, const ShapeCase& c)
{
    return out << c.name;
}

class HoleShapeExample : public HoleFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(HoleShapeExample, CoversExactlyTheExamplePixels)
{
    const ShapeCase& c = GetParam();
    drill(c.shape);
    // The flip is done in drill units before any rounding: 506 x 98.4252 - 25000 = 24803.1496.
    // Divided by the factor that is 252, and one less gives the centre row, 251.
    EXPECT_NEAR(h.s.HoleFlippedY, 24803.1496, 1e-4);
    if (!c.vertices.empty()) {
        EXPECT_EQ(h.s.HolePoints, c.vertices);
    }
    // Every pixel of the layer is compared, so stray paint far from the hole fails too. All
    // mismatches are counted, but only the first five are reported one by one.
    long long wrong = 0;
    for (int y = 0; y < layer().height(); ++y)
        for (int x = 0; x < layer().width(); ++x) {
            const bool expected = c.covers(x - 508, y - 251);
            const Color got = layer().pixel(x, y);
            if (got != (expected ? DarkRed : White)) {
                if (++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ")" << (expected ? " not covered" : " covered");
            }
        }
    EXPECT_EQ(wrong, 0);
}

// The square spans offsets -12 to 11, 24 pixels, as its right and bottom edges are exclusive. The
// two polygons include their vertices on both sides and so span -12 to 12, 25 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoleShapeExample,
    ::testing::Values(
        ShapeCase{"square",
                  HoleShape::Square,
                  {},
                  [](int dx, int dy) { return dx >= -12 && dx <= 11 && dy >= -12 && dy <= 11; }},
        ShapeCase{"diamond",
                  HoleShape::Diamond,
                  {{508, 239}, {520, 251}, {508, 263}, {496, 251}},
                  [](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= 12; }},
        ShapeCase{"octagon",
                  HoleShape::Octagon,
                  {{513, 239}, {520, 246}, {520, 256}, {513, 263}, {503, 263}, {496, 256}, {496, 246}, {503, 239}},
                  [](int dx, int dy) {
                      // The slanted sides join vertices such as (5, -12) and (12, -5), where the
                      // offsets add up to 17. The 5 is 12 x tan 22.5 degrees = 4.97, rounded.
                      return std::abs(dx) <= 12 && std::abs(dy) <= 12 && std::abs(dx) + std::abs(dy) <= 17;
                  }}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST_F(HoleFixture, CircleIsInscribedInTheHolesBox)
{
    drill(HoleShape::Circle);
    // Both corners are inclusive, so the block is 24 pixels each way, with its middle between
    // pixels 507 and 508 and between rows 250 and 251.
    const Box block{496, 239, 519, 262};
    EXPECT_EQ(boundsOf(layer(), DarkRed), block);  // inside the block and touching its four sides
    long long area = 0;
    for (int y = block.top; y <= block.bottom; ++y)
        for (int x = block.left; x <= block.right; ++x) {
            const bool in = layer().pixel(x, y) == DarkRed;
            area += in;
            // Mirrored left to right, then top to bottom, then with rows and columns exchanged;
            // the last works only because the block is square.
            EXPECT_EQ(in, layer().pixel(block.left + block.right - x, y) == DarkRed) << x << "," << y;
            EXPECT_EQ(in, layer().pixel(x, block.top + block.bottom - y) == DarkRed) << x << "," << y;
            EXPECT_EQ(in, layer().pixel(block.left + (y - block.top), block.top + (x - block.left)) == DarkRed)
                << "a circle in a square block is symmetric about the diagonal: " << x << "," << y;
        }
    // The ideal area is 452.4 pixels, so 429 to 476 pass, which leaves room for the stepped edge.
    EXPECT_NEAR(double(area), M_PI * 12 * 12, 24.0);
    // A solid disc: the centre and the middle of each side are covered, the corners are not.
    for (auto [x, y] : {std::pair{507, 250}, {496, 250}, {519, 251}, {507, 239}, {508, 262}})
        EXPECT_EQ(layer().pixel(x, y), DarkRed) << x << "," << y;
    for (auto [x, y] : {std::pair{496, 239}, {519, 239}, {496, 262}, {519, 262}})
        EXPECT_EQ(layer().pixel(x, y), White) << x << "," << y;
}

// A radius of 0 or below (a tolerance that eats the whole diameter) draws nothing in any shape.
class HoleWithoutRadius : public HoleFixture, public ::testing::WithParamInterface<std::tuple<HoleShape, int>> {};

TEST_P(HoleWithoutRadius, DrawsNothing)
{
    placeHole(50000, 25000, std::get<1>(GetParam()));
    drill(std::get<0>(GetParam()));
    EXPECT_EQ(countNonWhite(layer()), 0);
}

// Four shapes by three radii make twelve tests.
INSTANTIATE_TEST_SUITE_P(Cases, HoleWithoutRadius,
                         ::testing::Combine(::testing::Values(HoleShape::Circle, HoleShape::Square, HoleShape::Octagon,
                                                              HoleShape::Diamond),
                                            ::testing::Values(0, -1, -1181)),
                         ::korvelin::test::PrintedCaseName());

TEST_F(HoleFixture, RadiusBelowHalfAPixelGivesAtMostOnePixel)
{
    // Half a pixel is 49.2 drill units, so 49 is the largest whole radius below it. Its edges lie
    // at 507.502 and 508.498 pixels, and both round to 508.
    for (HoleShape shape : {HoleShape::Square, HoleShape::Circle})
        for (int radius : {1, 40, 49}) {
            // A new bitmap for each run, or pixels left by earlier radii would add up in the
            // count.
            h.img.Image4.assign(Bitmap(913, 506));
            placeHole(50000, 25000, radius);
            drill(shape);
            EXPECT_LE(countNonWhite(layer()), 1) << "radius " << radius;
        }
}

TEST_F(HoleFixture, PixelsRoundHalvesToTheEvenNeighbour)
{
    h.s.DrillUnitFactor = 2;
    h.s.ExtentY = 10;
    placeHole(3, 13, 2);  // columns 1 / 2 = 0.5 -> 0 and 5 / 2 = 2.5 -> 2; rows (7 +/- 2) / 2 - 1
    drill(HoleShape::Square);
    // The far edges are exclusive: columns 0 to 2 cover 0 and 1. The flipped Y is 10 x 2 - 13 = 7,
    // so the rows run from 2 - 1 = 1 to 4 - 1 = 3 and cover 1 and 2. Rounding halves up would move
    // the box to {1, 2, 2, 3}.
    EXPECT_EQ(boundsOf(layer(), DarkRed), (Box{0, 1, 1, 2}));
}

TEST_F(HoleFixture, LaterHoleWinsWhereHolesOverlap)
{
    drill(HoleShape::Square);
    h.img.Image4.canvas().pen.color = Teal;
    h.img.Image4.canvas().brush.color = Teal;
    // The second square covers columns 506 to 529 and the first 496 to 519, so the checks below
    // sit on both sides of the border at 506 and at the end of the overlap, 519.
    placeHole(51000, 25000, 1181);  // ten pixels to the right
    drill(HoleShape::Square);
    EXPECT_EQ(layer().pixel(496, 251), DarkRed);
    EXPECT_EQ(layer().pixel(505, 251), DarkRed);
    EXPECT_EQ(layer().pixel(506, 251), Teal);
    EXPECT_EQ(layer().pixel(519, 251), Teal);
    EXPECT_EQ(layer().pixel(529, 251), Teal);
}

}  // namespace
}  // namespace korvelin::test
