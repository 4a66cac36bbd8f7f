// The declarations are scanned a byte at a time: a line past the header keeps only its start,
// and still reads as the word it is (or is not) however long it runs.
#include "CaseNames.h"
#include "drill/DrillFormat.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;

struct StreamCase {
    const char* name;
    std::string bytes;
    DrillUnit unit;
};

class StreamedFormat : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamedFormat, ReadsLongLinesPastTheHeaderByTheirStart)
{
    DrillFormatScanner scanner;
    for (const char c : GetParam().bytes)
        scanner.add(c);
    EXPECT_EQ(scanner.finish().unit, GetParam().unit);
    EXPECT_EQ(scanDrillFormat(GetParam().bytes).unit, GetParam().unit);
}

const std::string Holes = "M48\n%\nT1\nX100Y100\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamedFormat,
    ::testing::Values(
        StreamCase{"WordWithManyTrailingSpaces", Holes + "M71" + std::string(100000, ' ') + "\n",
                   DrillUnit::Millimetre},
        StreamCase{"WordWithManyLeadingSpaces", Holes + std::string(100000, ' ') + "M71\n", DrillUnit::Millimetre},
        StreamCase{"WordFollowedByMoreText", Holes + "M71" + std::string(100000, 'Z') + "\n", DrillUnit::Inch},
        StreamCase{"WordAfterALongLine", Holes + std::string(100000, 'Q') + "\nM71", DrillUnit::Millimetre},
        StreamCase{"TextAfterControlBytesAndSpaces",
                   Holes + "M71" + std::string(20, ' ') + std::string(50, '\r') + "x\n", DrillUnit::Inch},
        StreamCase{"ZerosOnly", std::string(1 << 20, '\0'), DrillUnit::Inch}),
    CaseName());

}  // namespace
}  // namespace korvelin::test
