// Pen paths judged by their ink: copper and strokes are rasterised at half a plotter unit and
// compared, so the tests hold for any way of laying the strokes that inks the copper well.
#include "gerber/PenPaths.h"
#include "CaseNames.h"
#include "gerber/InkRaster.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace korvelin::test {
namespace {

using ClipperLib::Path;
using ClipperLib::Paths;
using gerber::CopperHole;
using korvelin::test::PrintTo;

constexpr Coord Mm = 10000;
constexpr Coord Pen = 3 * Mm / 10;
constexpr Coord Pixel = gerber::UnitsPerPlotterUnit / 2;

Path rectangle(double x0, double y0, double x1, double y1)
{
    auto c = [](double mm) { return static_cast<Coord>(std::llround(mm * Mm)); };
    return {{c(x0), c(y0)}, {c(x1), c(y0)}, {c(x1), c(y1)}, {c(x0), c(y1)}};
}

Path disc(double x, double y, double radius)
{
    Path circle;
    for (int i = 0; i < 512; ++i) {
        const double a = 2 * std::numbers::pi * i / 512;
        circle.emplace_back(std::llround((x + radius * std::cos(a)) * Mm),
                            std::llround((y + radius * std::sin(a)) * Mm));
    }
    return circle;
}

// A track of the given width from (x0, y0) to (x1, y1), with round ends.
Path track(double x0, double y0, double x1, double y1, double width)
{
    ClipperLib::ClipperOffset offset;
    offset.ArcTolerance = 25;
    offset.AddPath({{std::llround(x0 * Mm), std::llround(y0 * Mm)}, {std::llround(x1 * Mm), std::llround(y1 * Mm)}},
                   ClipperLib::jtRound, ClipperLib::etOpenRound);
    Paths out;
    offset.Execute(out, width * Mm / 2);
    return out.at(0);
}

// Copper as a layer holds it: united, outer contours counter-clockwise.
Paths united(const Paths& shapes)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(shapes, ClipperLib::ptSubject, true);
    Paths result;
    clipper.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

CopperHole hole(double x, double y, double radius)
{
    return {std::llround(x * Mm), std::llround(y * Mm), std::llround(radius * Mm)};
}

struct Board {
    const char* name;
    Paths shapes;
    std::vector<CopperHole> holes;
    int narrowPlaces;
    // How far ink may reach beyond the copper: where the copper is narrower than the pen, a
    // centre line inks up to half a pen beyond it.
    double spillAllowance;
    std::size_t penDownPaths;  // at most
    // A centre line as wide as its copper inks all of it only when it runs exactly in the middle;
    // the skeleton's pixel (half a plotter unit) leaves a sliver along one side.
    double coverage = 0.99;
};

constexpr double Tight = gerber::UnitsPerPlotterUnit;
constexpr double Narrow = Pen / 2.0 + gerber::UnitsPerPlotterUnit;

const Board Boards[] = {
    // Both leave a strip in the middle that the last ring does not ink.
    {"SquarePad", {rectangle(1, 1, 3.23, 3.23)}, {}, 0, Tight, 1},
    {"OblongPad", {rectangle(1, 1, 6, 2.23)}, {}, 0, Tight, 1},
    {"RoundPad", {disc(3, 3, 1.2)}, {}, 0, Tight, 1},
    {"RoundPadWithHole", {disc(3, 3, 1)}, {hole(3, 3, 0.4)}, 0, Tight, 1},
    {"TrackNarrowerThanPen", {rectangle(1, 1, 7, 1.2)}, {}, 1, Narrow, 1},
    {"TouchingPads", {rectangle(1, 1, 2.5, 2.5), rectangle(2.5, 1.5, 4, 3)}, {}, 0, Tight, 1},
    {"ThinAnnularRing", {disc(3, 3, 0.6)}, {hole(3, 3, 0.42)}, 1, Narrow, 1},
    {"PadSmallerThanPen", {rectangle(2, 2, 2.2, 2.2)}, {}, 1, Narrow, 1},
    // A pad as wide as the pen, at 45 degrees: the pen's own width shrinks it to nothing.
    {"DiagonalPadAsWideAsThePen", {track(2, 1.5, 3, 2.5, 0.3)}, {}, 1, Narrow, 1, 0.95},
    {"DiagonalTrackNarrowerThanPen", {track(1, 1, 4, 4, 0.2)}, {}, 1, Narrow, 1},
    {"DiagonalTrackALittleWiderThanThePen", {track(1, 1, 4, 4, 0.35)}, {}, 0, Tight, 1},
    // The inside of the bend leaves the pen a speck of room: one centre line runs through it.
    {"BentTrackAsWideAsThePen",
     {track(1, 1, 3, 1, 0.3), track(3, 1, 4.5, 2.5, 0.3), track(4.5, 2.5, 7, 2.5, 0.3)},
     {},
     1,
     Tight,
     1,
     0.95},
    {"BentTrackAHairWiderThanThePen",
     {track(1, 1, 3, 1, 0.3032), track(3, 1, 4.5, 2.5, 0.3032), track(4.5, 2.5, 7, 2.5, 0.3032)},
     {},
     0,
     Tight,
     1},
    {"BentTrackALittleWiderThanThePen",
     {track(1, 1, 3, 1, 0.35), track(3, 1, 4.5, 2.5, 0.35), track(4.5, 2.5, 7, 2.5, 0.35)},
     {},
     0,
     Tight,
     1},
    // A track as wide as the pen ends hollow where a pad's rings take over (the rings keep half a
    // pen off the track's corners); its centre line must not fork into that end's horns, which
    // ink half a pen beside the track. Oblique or off-centre, the line ends outside the rings'
    // ground and the pen lifts once more.
    {"TrackAsWideAsThePenIntoAPad", {track(1, 2, 4.5, 2, 0.3), rectangle(4, 1.2, 5.6, 2.8)}, {}, 1, Tight, 2, 0.95},
    {"ObliqueTrackAsWideAsThePenIntoAPad",
     {track(1, 0.5, 3.2, 2.7, 0.3), rectangle(3, 2.2, 4.6, 3.8)},
     {},
     1,
     Tight,
     3,
     0.95},
    {"TrackAsWideAsThePenIntoAPadsCorner",
     {track(1, 1.35, 4.5, 1.35, 0.3), rectangle(4, 1.2, 5.6, 2.8)},
     {},
     1,
     Tight,
     3,
     0.95},
    {"TrackAsWideAsThePenIntoARoundPad", {track(1, 1.7, 4, 1.7, 0.3), disc(4.2, 2.2, 0.8)}, {}, 1, Tight, 3, 0.95},
    // Rings split at the neck between the pads: the pen lifts to cross the gap above it.
    {"PadsJoinedByANeck",
     {rectangle(1, 1, 3, 3), rectangle(3.6, 1, 5.6, 3), rectangle(3, 1, 3.6, 1.4)},
     {},
     0,
     Tight,
     2},
};

// The copper as the planner sees it: the layer less its drill holes.
Paths copperOf(const Board& b)
{
    Paths cut = united(b.shapes);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(cut, ClipperLib::ptSubject, true);
    for (const CopperHole& h : b.holes)
        clipper.AddPath(
            disc(static_cast<double>(h.x) / Mm, static_cast<double>(h.y) / Mm, static_cast<double>(h.radius) / Mm),
            ClipperLib::ptClip, true);
    Paths copper;
    clipper.Execute(ClipperLib::ctDifference, copper, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return copper;
}

InkRaster inked(const Paths& copper, const gerber::PenPlan& plan)
{
    InkRaster raster(0, 0, 10 * Mm, 5 * Mm, Pixel);
    raster.fillCopper(copper);
    raster.drawInk(plan.paths, Pen / 2.0);
    return raster;
}

class PenPathsOf : public ::testing::TestWithParam<Board> {};

TEST_P(PenPathsOf, InkCoverTheCopperAndStayInIt)
{
    const Board& b = GetParam();
    const gerber::PenPlan plan = gerber::planPenPaths(united(b.shapes), b.holes, Pen);
    const InkRaster raster = inked(copperOf(b), plan);
    EXPECT_GE(raster.coverage(), b.coverage);
    EXPECT_LE(raster.spill(b.spillAllowance), 0.005);
    EXPECT_EQ(plan.narrowPlaces, b.narrowPlaces);
    for (const CopperHole& h : b.holes)
        EXPECT_EQ(raster.inkWithin(h.x, h.y, static_cast<double>(h.radius - Pixel)), 0) << "the drill centre is inked";
    for (const Path& path : plan.paths)
        EXPECT_GE(path.size(), 2u);
    // Rings lead into each other with the pen down (the spill above holds the moves between
    // them to the copper), a centre line is one line.
    EXPECT_LE(plan.paths.size(), b.penDownPaths);
}

INSTANTIATE_TEST_SUITE_P(Boards, PenPathsOf, ::testing::ValuesIn(Boards), CaseName());

double length(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b)
{
    return std::hypot(static_cast<double>(a.X - b.X), static_cast<double>(a.Y - b.Y));
}

TEST(PenPaths, PenUpTravelAlongARowOfPadsIsAboutTheRowsLength)
{
    Paths pads;
    std::vector<CopperHole> holes;
    for (int i = 0; i < 12; ++i) {
        pads.push_back(disc(1 + 2.54 * i, 2, 0.8));
        holes.push_back(hole(1 + 2.54 * i, 2, 0.4));
    }
    const gerber::PenPlan plan = gerber::planPenPaths(united(pads), holes, Pen);
    double travel = 0;
    for (std::size_t i = 1; i < plan.paths.size(); ++i)
        travel += length(plan.paths[i - 1].back(), plan.paths[i].front());
    const double row = 11 * 2.54 * Mm;
    EXPECT_GT(travel, 0.5 * row);
    EXPECT_LT(travel, 1.25 * row);
}

// Rings around a hole in a plane are offsets of offsets: they must not gather vertices level by
// level (each round offset doubles those of a convex arc), or a ground plane takes minutes.
TEST(PenPaths, RingsAroundHolesInAPlaneKeepFewVertices)
{
    const Paths plane{rectangle(0.5, 0.5, 9.5, 4.5)};
    const std::vector<CopperHole> holes{hole(3, 2.5, 0.4), hole(7, 2.5, 0.4)};
    const gerber::PenPlan plan = gerber::planPenPaths(plane, holes, Pen);
    std::size_t points = 0;
    double drawn = 0;
    for (const Path& path : plan.paths) {
        points += path.size();
        for (std::size_t i = 1; i < path.size(); ++i)
            drawn += length(path[i - 1], path[i]);
    }
    // Within the arc tolerance a ring of 0.5 mm radius needs a vertex every 0.1 mm or so.
    EXPECT_GT(drawn / static_cast<double>(points), 0.1 * Mm) << points << " points";
    Board b{"Plane", plane, holes, 0, Tight, 1};
    const InkRaster raster = inked(copperOf(b), plan);
    EXPECT_GE(raster.coverage(), b.coverage);
    EXPECT_LE(raster.spill(Tight), 0.005);
}

// A plane deep enough for many levels of rings finds its gaps on threads while its rings are
// made, and the centre line of its narrow track on another: the ink is as good, and the plan is
// the same every time (the strokes are gathered in a fixed order).
TEST(PenPaths, APlanePlannedOnThreadsInksWellAndTheSameEveryTime)
{
    const Paths copper = united({rectangle(0.2, 0.2, 7, 4.8), track(6.8, 2.5, 9.8, 2.5, 0.2)});
    const std::vector<CopperHole> holes{hole(1, 1, 0.4), hole(1, 4, 0.4)};  // the middle stays deep
    const gerber::PenPlan plan = gerber::planPenPaths(copper, holes, Pen);
    const Board b{"PlaneWithATrack", {copper}, holes, 1, Narrow, 0};
    const InkRaster raster = inked(copperOf(b), plan);
    EXPECT_GE(raster.coverage(), 0.99);
    EXPECT_LE(raster.spill(Narrow), 0.005);
    EXPECT_EQ(plan.narrowPlaces, 1);
    for (const CopperHole& h : holes)
        EXPECT_EQ(raster.inkWithin(h.x, h.y, static_cast<double>(h.radius - Pixel)), 0) << "the drill centre is inked";
    for (int again = 0; again < 3; ++again)
        EXPECT_EQ(gerber::planPenPaths(copper, holes, Pen).paths, plan.paths);
}

// A row of holes across a plane splits its levels of rings in two after the first few: each half
// goes on as a chain of its own on the threads, and the ink and the plan are as for one chain,
// the same every time.
TEST(PenPaths, APlaneWhoseLevelsFallApartInksWellAndTheSameEveryTime)
{
    const Paths plane{rectangle(0.2, 0.2, 9.8, 4.8)};
    std::vector<CopperHole> holes;
    for (const double y : {0.9, 1.95, 3.0, 4.05})  // copper 0.4 to 0.45 mm wide between them
        holes.push_back(hole(5, y, 0.3));
    const gerber::PenPlan plan = gerber::planPenPaths(plane, holes, Pen);
    EXPECT_EQ(plan.narrowPlaces, 0);
    const Board b{"PlaneSplitByHoles", plane, holes, 0, Tight, 0};
    const InkRaster raster = inked(copperOf(b), plan);
    EXPECT_GE(raster.coverage(), 0.99);
    EXPECT_LE(raster.spill(Tight), 0.005);
    for (const CopperHole& h : holes)
        EXPECT_EQ(raster.inkWithin(h.x, h.y, static_cast<double>(h.radius - Pixel)), 0) << "the drill centre is inked";
    for (int again = 0; again < 5; ++again)
        EXPECT_EQ(gerber::planPenPaths(plane, holes, Pen).paths, plan.paths);
}

// The plotter draws whole units: every point of the plan moves up to 0.7 unit. Judged as the
// plot will be, at one pixel per plotter unit, the copper's edge pixels must stay inked (a plan
// whose outline ran exactly half a pen inside left some 1.5 % of the edge pixels of small pads
// bare), without ink reaching past the pixel beside the copper, and the drill centre open.
struct RoundedCase {
    const char* name;
    Paths shapes;
    std::vector<CopperHole> holes;
    Coord pen;
};

Path oval(double x, double y, double length, double width, double degrees)
{
    const double a = degrees * std::numbers::pi / 180, dx = std::cos(a) * length / 2, dy = std::sin(a) * length / 2;
    return track(x - dx, y - dy, x + dx, y + dy, width);
}

// Off the plotter's grid by a fraction of a unit, as a board's pads usually are.
constexpr double Off = 0.37 / 40;

const RoundedCase RoundedCases[] = {
    {"SquarePad", {rectangle(1 + Off, 1 + Off, 2.7 + Off, 2.7 + Off)}, {}, Pen},
    {"RoundPad", {disc(2 + Off, 2 + Off, 0.8)}, {}, Pen},
    {"RoundPadWithHole", {disc(2 + Off, 2 + Off, 1.2)}, {hole(2 + Off, 2 + Off, 0.4)}, Pen},
    {"ObliqueOval", {oval(3 + Off, 2 + Off, 1.2, 1.6, 36)}, {}, Pen},
    {"ObliqueOvalFinePen", {oval(3 + Off, 2 + Off, 1.2, 1.6, 36)}, {}, 2 * Mm / 10},
    {"SquarePadFinePen", {rectangle(1 + Off, 1 + Off, 2.7 + Off, 2.7 + Off)}, {}, 2 * Mm / 10},
    // Copper exactly as wide as the pen is inked whole only by a line in its very middle; the
    // skeleton's pixels put it up to half a pixel off, which left one edge row bare.
    {"TrackAsWideAsThePen", {track(1, 2 + Off, 5, 2 + Off, 0.3)}, {}, Pen},
    {"FineTrackAsWideAsThePen", {track(1, 2 + Off, 5, 2 + Off, 0.2)}, {}, 2 * Mm / 10},
};

class PenPathsRounded : public ::testing::TestWithParam<RoundedCase> {};

TEST_P(PenPathsRounded, KeepTheCopperEdgeInkedAndTheHoleOpen)
{
    const RoundedCase& c = GetParam();
    gerber::PenPlan plan = gerber::planPenPaths(united(c.shapes), c.holes, c.pen);
    constexpr Coord Unit = gerber::UnitsPerPlotterUnit;
    for (Path& path : plan.paths)
        for (ClipperLib::IntPoint& p : path)
            p = {std::llround(static_cast<double>(p.X) / Unit) * Unit,
                 std::llround(static_cast<double>(p.Y) / Unit) * Unit};
    const Board b{c.name, c.shapes, c.holes, 0, 0, 0};
    InkRaster raster(0, 0, 6 * Mm, 5 * Mm, Unit);
    raster.fillCopper(copperOf(b));
    raster.drawInk(plan.paths, static_cast<double>(c.pen) / 2);
    EXPECT_GE(raster.coverage(), 0.995);
    EXPECT_EQ(raster.spill(1.5 * Unit), 0);
    for (const CopperHole& h : c.holes)
        EXPECT_EQ(raster.inkWithin(h.x, h.y, static_cast<double>(h.radius - Unit)), 0) << "the drill centre is inked";
}

INSTANTIATE_TEST_SUITE_P(Cases, PenPathsRounded, ::testing::ValuesIn(RoundedCases), CaseName());

struct Refusal {
    const char* name;
    Paths dark;
    std::vector<CopperHole> holes;
    Coord penWidth;
    const char* says;
};

const Refusal Refusals[] = {
    {"NoPenWidth", {rectangle(0, 0, 1, 1)}, {}, 0, "greater than zero"},
    // A 1 µm pen would need some 200 000 rings in a 400 mm plane.
    {"PenTooFine", {rectangle(0, 0, 400, 400)}, {}, 10, "pen width 0.0010 mm is too fine"},
    {"CopperOutOfReach", {rectangle(0, 0, 1.5e6, 1)}, {}, Pen, "from the origin"},
    {"HoleOutOfReach", {rectangle(0, 0, 1, 1)}, {hole(-5e6, 0, 1)}, Pen, "from the origin"},
    {"CopperAtTheEndOfTheRange",
     {{{0, 0}, {std::numeric_limits<Coord>::min(), 0}, {0, std::numeric_limits<Coord>::max()}}},
     {},
     Pen,
     "from the origin"},
    {"PenWiderThanAMetre", {rectangle(0, 0, 1, 1)}, {}, std::numeric_limits<Coord>::max(), "wider than 1000 mm"},
};

class PenPathsRefuse : public ::testing::TestWithParam<Refusal> {};

TEST_P(PenPathsRefuse, WithAMessage)
{
    const Refusal& r = GetParam();
    try {
        gerber::planPenPaths(r.dark, r.holes, r.penWidth);
        FAIL() << "planned";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PenPathsRefuse, ::testing::ValuesIn(Refusals), CaseName());

}  // namespace
}  // namespace korvelin::test
