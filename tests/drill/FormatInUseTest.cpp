// What the texts say about the format a drill file was read in, and when they say nothing more
// than the unit.
#include "drill/FormatInUse.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

struct TextCase {
    const char* name;
    const char* file;
    // The switch chooses the digits only for inches without stated digits: 2:5 when off, 2:4 when
    // on. Two cases turn it on for a metric and a decimal-point file, whose texts must not mention
    // it.
    bool olderVersionSwitch;
    const char* text;
    // True for inch 2:5 and mm 3:3 even where the file itself states those digits, so it describes
    // the result and not its source; 2:4, 4:2 and a decimal point give false.
    bool usual;
};

class FormatInUseOf : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormatInUseOf, File)
{
    const TextCase& c = GetParam();
    const FormatInUse format = formatInUse(scanDrillFormat(c.file), c.olderVersionSwitch);
    EXPECT_EQ(formatText(format), c.text);
    EXPECT_EQ(format.usual(), c.usual);
}

// The case name becomes part of the test's name, where gtest accepts only letters, digits and
// underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatInUseOf,
    ::testing::Values(
        TextCase{"NothingStated", "%\nM48\nM72\nT1C0.02\n%\n", false, "inch 2:5, 10x off", true},
        TextCase{"NothingStatedSwitchOn", "%\nM48\nM72\nT1C0.02\n%\n", true, "inch 2:4, 10x on", false},
        TextCase{"InchWithoutDigits", "M48\nINCH,TZ\n%\n", true, "inch 2:4, 10x on", false},
        TextCase{"MetricWithoutDigits", "M48\nMETRIC\n%\n", true, "mm 3:3, usual for mm", true},
        TextCase{"MetricPattern", "M48\nMETRIC,TZ,000.000\n%\n", false, "mm 3:3, from the file", true},
        TextCase{"MetricOtherPattern", "M48\nMETRIC,TZ,0000.00\n%\n", false, "mm 4:2, from the file", false},
        TextCase{"KicadInch", "M48\n; FORMAT={2:4/ absolute / inch / suppress leading zeros}\nINCH,TZ\n%\n", false,
                 "inch 2:4, from the file", false},
        TextCase{"KicadDecimal", "M48\n; FORMAT={-:-/ absolute / inch / decimal}\nINCH\n%\n", true,
                 "inch, decimal point, from the file", false},
        TextCase{"FileFormat", "M48\n;FILE_FORMAT=2:5\nINCH,TZ\n%\n", false, "inch 2:5, from the file", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::test
