// The stepper's minor axis, carried from step to step, against the formula it replaces,
// ((10 x i x minor) div major + 5) div 10 evaluated at every step: over random spans of every
// magnitude, at the extremes of the coordinate range, and over every segment of the sample plots.
#include "hpgl/MinorStepper.h"
#include "TestSupport.h"
#include "hpgl/ReferencePlotter.h"

#include <random>

namespace korvelin::test {
namespace {

using reference::Pos;

std::int64_t formula(std::int64_t major, std::int64_t minor, std::int64_t i)
{
    return std::int64_t(((reference::Wide(10) * i * minor) / major + 5) / 10);
}

// Steps `count` steps from step `from` and compares every one with the formula; returns the
// number of mismatches (and reports the first).
int mismatchesAlong(std::int64_t major, std::int64_t minor, std::int64_t from, std::int64_t count)
{
    MinorStepper stepper(major, minor, from);
    if (stepper.covered() != formula(major, minor, from)) {
        ADD_FAILURE() << "start: major " << major << " minor " << minor << " step " << from;
        return 1;
    }
    for (std::int64_t i = from + 1; i <= std::min(major, from + count); ++i) {
        const std::int64_t before = stepper.covered();
        const bool moved = stepper.next();
        if (stepper.covered() != formula(major, minor, i) || moved != (stepper.covered() != before)) {
            ADD_FAILURE() << "major " << major << " minor " << minor << " step " << i << ": " << stepper.covered()
                          << " instead of " << formula(major, minor, i);
            return 1;
        }
    }
    return 0;
}

TEST(MinorStepper, RandomSpansOfEveryMagnitudeFollowTheFormula)
{
    std::mt19937_64 random(20261215);
    for (int round = 0; round < 3000; ++round) {
        // Majors from a few units to 2^32 - 1, the longest span between 32-bit coordinates.
        const int bits = 1 + int(random() % 32);
        const std::int64_t major = 1 + std::int64_t(random() % ((std::uint64_t(1) << bits) - 1));
        const std::int64_t minor = std::int64_t(random() % std::uint64_t(major + 1));
        const std::int64_t from = round % 2 == 0 ? 0 : std::int64_t(random() % std::uint64_t(major));
        ASSERT_EQ(mismatchesAlong(major, minor, from, 2000), 0);
    }
}

TEST(MinorStepper, ExtremeSpansFollowTheFormulaAtTheirStartMiddleAndEnd)
{
    const std::int64_t longest = 4294967295;  // from -2^31 to 2^31 - 1
    for (std::int64_t major : {longest, longest - 1, std::int64_t(2147483648), std::int64_t(14651)}) {
        for (std::int64_t minor :
             {std::int64_t(0), std::int64_t(1), major / 2, major / 2 + 1, major / 3, major - 1, major}) {
            SCOPED_TRACE("major " + std::to_string(major) + " minor " + std::to_string(minor));
            EXPECT_EQ(mismatchesAlong(major, minor, 0, 5000), 0);
            EXPECT_EQ(mismatchesAlong(major, minor, major / 2 - 2500, 5000), 0);
            EXPECT_EQ(mismatchesAlong(major, minor, major - 5000, 5000), 0);
            EXPECT_EQ(MinorStepper(major, minor, major).covered(), minor) << "the pen ends on the target";
        }
    }
}

TEST(MinorStepper, FirstStepReachingIsWhereTheMinorCoordinateGetsThere)
{
    std::mt19937_64 random(7);
    for (int round = 0; round < 20000; ++round) {
        const bool huge = round % 4 == 0;
        const std::int64_t major = 1 + std::int64_t(random() % (huge ? 4294967295u : 300u));
        const std::int64_t minor = 1 + std::int64_t(random() % std::uint64_t(major));
        const std::int64_t k = 1 + std::int64_t(random() % std::uint64_t(minor));
        const std::int64_t i = MinorStepper::firstStepReaching(major, minor, k);
        ASSERT_GE(i, 1);
        ASSERT_LE(i, major);
        ASSERT_GE(formula(major, minor, i), k) << major << " " << minor << " " << k;
        ASSERT_LT(formula(major, minor, i - 1), k) << major << " " << minor << " " << k;
    }
    EXPECT_EQ(MinorStepper::firstStepReaching(10, 3, 0), 0);
}

// Every PA of a plot, pen up or down, from the pen left by the command before; IN sends it home.
std::vector<std::pair<Pos, Pos>> segmentsOf(const std::string& bytes)
{
    std::vector<std::pair<Pos, Pos>> out;
    Pos pen;
    for (const reference::ReadCommand& command : reference::readCommands(bytes)) {
        const std::string m = command.text.substr(0, 2);
        if (m == "IN") {
            pen = {};
        } else if (m == "PA") {
            const Pos to = reference::paTarget(command.text);
            out.push_back({pen, to});
            pen = to;
        }
    }
    return out;
}

TEST(MinorStepper, EverySegmentOfTheSamplePlotsFollowsTheFormula)
{
    KORVELIN_REQUIRE_SAMPLES();
    std::size_t segments = 0;
    for (const auto& entry : fs::recursive_directory_iterator(samplesDir())) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".hpgl" && ext != ".plt"))
            continue;
        SCOPED_TRACE(entry.path().string());
        for (const auto& [from, to] : segmentsOf(readFile(entry.path().string()))) {
            const std::int64_t spanX = from.x > to.x ? from.x - to.x : to.x - from.x;
            const std::int64_t spanY = from.y > to.y ? from.y - to.y : to.y - from.y;
            const std::int64_t major = std::max(spanX, spanY);
            if (major == 0)
                continue;
            ++segments;
            ASSERT_EQ(mismatchesAlong(major, std::min(spanX, spanY), 0, major), 0);
        }
    }
    EXPECT_GT(segments, 10000u) << "the sample plots hold many segments";
}

}  // namespace
}  // namespace korvelin::test
