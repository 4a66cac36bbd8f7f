// Joining strokes with the pen down: only where the move between them stays inside the ground
// both lie in (a region with notches and holes), give or take the slack.
#include "gerber/PathOrder.h"
#include "CaseNames.h"
#include "gerber/PolygonOps.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

using ClipperLib::Path;
using ClipperLib::Paths;

// A U of 10 x 10 with a notch 4 wide and 8 deep in the middle of its top; and a square with a
// square hole. Outer contours counter-clockwise, holes clockwise, as the planner's regions are.
const Paths U{{{0, 0}, {1000, 0}, {1000, 1000}, {700, 1000}, {700, 200}, {300, 200}, {300, 1000}, {0, 1000}}};
const Paths Ring{{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {{300, 300}, {300, 700}, {700, 700}, {700, 300}}};

// A square with a round hole of many edges: a move is tested against the edges of the bands
// of height it spans.
const Paths Washer = [] {
    Paths washer{{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, gerber::circlePolygon(500, 500, 300, 0.5)};
    ClipperLib::ReversePath(washer[1]);
    return washer;
}();

struct Move {
    const char* name;
    Paths region;
    Path first;  // drawn first (it starts nearest the origin)
    Path second;
    std::size_t paths;  // 1: joined
};

const Move Moves[] = {
    {"AlongTheFoot", U, {{100, 50}, {100, 100}}, {{900, 100}, {900, 150}}, 1},
    {"AcrossTheNotch", U, {{100, 50}, {100, 900}}, {{900, 900}, {900, 950}}, 2},
    {"DownOneArm", U, {{100, 50}, {150, 50}}, {{150, 900}, {150, 950}}, 1},
    {"AcrossTheHole", Ring, {{100, 50}, {100, 500}}, {{900, 500}, {900, 950}}, 2},
    {"BesideTheHole", Ring, {{100, 50}, {100, 150}}, {{900, 150}, {900, 950}}, 1},
    {"AcrossTheRoundHole", Washer, {{100, 50}, {100, 500}}, {{900, 500}, {900, 950}}, 2},
    {"UnderTheRoundHole", Washer, {{20, 20}, {100, 100}}, {{900, 120}, {900, 950}}, 1},
    {"UpBesideTheRoundHole", Washer, {{20, 20}, {50, 900}}, {{150, 120}, {150, 110}}, 1},
    {"BetweenTheRoundHolesEdges", Washer, {{20, 20}, {150, 150}}, {{850, 850}, {860, 860}}, 2},
    // The slack (20) lets a move graze a corner: 14 of its length lies in the notch.
    {"GrazingTheNotchsCorner", U, {{100, 50}, {290, 190}}, {{310, 210}, {310, 220}}, 1},
};

class PathOrderJoins : public ::testing::TestWithParam<Move> {};

TEST_P(PathOrderJoins, OnlyInsideTheRegion)
{
    const Move& m = GetParam();
    std::vector<gerber::Stroke> strokes{{m.second, false, 0, 0}, {m.first, false, 0, 0}};
    const std::vector<Path> drawn = gerber::orderStrokes(strokes, {m.region}, 20);
    ASSERT_EQ(drawn.size(), m.paths);
    EXPECT_EQ(drawn.front().front(), m.first.front());
}

INSTANTIATE_TEST_SUITE_P(Cases, PathOrderJoins, ::testing::ValuesIn(Moves), CaseName());

}  // namespace
}  // namespace korvelin::test
