// The declarations a drill file's header makes about its units and digits, and how a coordinate
// number is read under them.
#include "drill/DrillFormat.h"
#include "CaseNames.h"
#include "drill/DrillCoordinates.h"

#include <gtest/gtest.h>

#include <ostream>

namespace korvelin {

// Follows a coordinate through three stages, each with its own table of cases: scanDrillFormat
// turns file text into a DrillFormat, coordinateForm turns that and the older-version switch into
// a scale and a padding width, and readCoordinate applies these to a number. The operator stands
// in korvelin, beside DrillFormat, because GoogleTest finds a printer through the argument's
// namespace; it makes a failed comparison show the format as text.
std::ostream& operator<<(std::ostream& out, const DrillFormat& f)
{
    return out << (f.unit == DrillUnit::Millimetre ? "mm" : "inch") << (f.leadingZerosKept ? ",LZ" : ",TZ") << ","
               << f.integerDigits << ":" << f.decimalDigits << (f.decimalPoints ? ",decimal" : "");
}

namespace test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

constexpr DrillUnit Mm = DrillUnit::Millimetre;
constexpr DrillUnit Inch = DrillUnit::Inch;
// What the scan gives when no declaration counts, and what puts coordinateForm into its legacy
// form.
constexpr DrillFormat Undeclared{};

struct ScanCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* file;
    // In order: unit, leading zeros kept, integer digits, decimal digits, decimal points. -1
    // stands for digits that were not declared.
    DrillFormat expected;
};

class DrillHeader : public ::testing::TestWithParam<ScanCase> {};

TEST_P(DrillHeader, DeclaresWhatItStates)
{
    // In a FORMAT comment one unknown word, a missing brace or too many digits voids the whole
    // comment, while a METRIC line with a bad pattern loses only its digits and keeps its unit.
    EXPECT_EQ(scanDrillFormat(GetParam().file), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrillHeader,
    ::testing::Values(
        ScanCase{"CurrentMetric",
                 "M48\n;GenerationSoftware,Autodesk,EAGLE,9.6.2*%\nFMAT,2\nICI,OFF\nMETRIC,TZ,000.000\nT5C0.813\n%\n"
                 "G90\nM71\nT5\nX71120Y5105\nM30",
                 {Mm, false, 3, 3}},
        ScanCase{"OlderInch", "%\nM48\nM72\nT01C0.0236\n%\nT01\nX50000Y25000\nM30\n", Undeclared},
        ScanCase{"NothingAtAll", "T01C0.0236\nT01\nX50000Y25000\n", Undeclared},
        ScanCase{"InchWithoutDigits", "%\nM48\nM72\nINCH,TZ\nT01C0.0236\n%\n", Undeclared},
        ScanCase{"InchBeforeTheOpeningPercent", "INCH,LZ\n%\nM48\nM72\nT01C0.0236\n%\n", {Inch, true, -1, -1}},
        ScanCase{"FileFormatComment", "%\nM48\nM72\n;FILE_FORMAT=2:4\nINCH,TZ\nT01C0.0236\n%\n", {Inch, false, 2, 4}},
        ScanCase{"PatternAfterComment", "M48\n;FILE_FORMAT=2:4\nINCH,TZ,00.00000\n%\n", {Inch, false, 2, 5}},
        ScanCase{"MetricLeadingZeros", "M48\nMETRIC,LZ\n%\n", {Mm, true, -1, -1}},
        ScanCase{"MetricPattern", "M48\nMETRIC,LZ,0000.00\n%\n", {Mm, true, 4, 2}},
        ScanCase{"M71InTheBody", "M48\nT1C0.813\n%\nM71\nT1\nX25400Y12700\n", {Mm, false, -1, -1}},
        ScanCase{"M71OverridesTheHeader", "M48\nINCH\n%\nM71\nX1Y1\n", {Mm, false, -1, -1}},
        ScanCase{"M71AfterTheHoles", "M48\n%\nX1Y1\nM71\n", {Mm, false, -1, -1}},
        ScanCase{"M72BeforeTheHolesWins", "M48\n%\nM72\nX1Y1\nM71\n", Undeclared},
        ScanCase{"CarriageReturnsAndSpaces", "M48\r\n  METRIC,TZ,000.000  \r\n%\r\n", {Mm, false, 3, 3}},
        // Declarations outside the header are not read.
        ScanCase{"MetricAfterTheHeader", "%\nM48\nM72\n%\nMETRIC,TZ,000.000\nX1Y1\n", Undeclared},
        ScanCase{"MetricAfterTheFirstHole", "T1C0.1\nX1Y1\nMETRIC\n", Undeclared},
        ScanCase{"FileFormatAfterTheHeader", "M48\n%\n;FILE_FORMAT=2:4\nX1Y1\n", Undeclared},
        // Lines that only look like declarations.
        ScanCase{"LowerCase", "M48\nmetric\n%\n", Undeclared}, ScanCase{"LongerWord", "M48\nMETRICS\n%\n", Undeclared},
        ScanCase{"PatternTooLong", "M48\nMETRIC,TZ,000.0000000\n%\n", {Mm, false, -1, -1}},
        ScanCase{"PatternNotZeros", "M48\nMETRIC,TZ,123.456\n%\n", {Mm, false, -1, -1}},
        ScanCase{"FileFormatNotDigits", "M48\n;FILE_FORMAT=a:b\n%\n", Undeclared}, ScanCase{"Empty", "", Undeclared}),
    [](const auto& info) { return std::string(info.param.name); });

// KiCad's comment "; FORMAT={digits/ absolute / unit / zeros}".
INSTANTIATE_TEST_SUITE_P(
    FormatComment, DrillHeader,
    ::testing::Values(
        ScanCase{"SuppressLeading",
                 "M48\n; FORMAT={2:4/ absolute / inch / suppress leading zeros}\nINCH,TZ\n%\n",
                 {Inch, false, 2, 4}},
        ScanCase{"SuppressTrailing",
                 "M48\n; FORMAT={2:4/ absolute / inch / suppress trailing zeros}\nINCH,LZ\n%\n",
                 {Inch, true, 2, 4}},
        ScanCase{"KeepZerosMetric", "M48\n; FORMAT={3:3/ absolute / metric / keep zeros}\n%\n", {Mm, false, 3, 3}},
        ScanCase{"Decimal", "M48\n; FORMAT={-:-/ absolute / metric / decimal}\nMETRIC\n%\n", {Mm, false, -1, -1, true}},
        ScanCase{"WithoutSpace", "M48\n;FORMAT={2:4/ absolute / inch / keep zeros}\n%\n", {Inch, false, 2, 4}},
        ScanCase{"UnknownUnit", "M48\n; FORMAT={2:4/ absolute / furlong / keep zeros}\n%\n", Undeclared},
        ScanCase{"UnknownZeros", "M48\n; FORMAT={2:4/ absolute / inch / some zeros}\n%\n", Undeclared},
        ScanCase{"TooManyDigits", "M48\n; FORMAT={2:9/ absolute / inch / keep zeros}\n%\n", Undeclared},
        ScanCase{"Unclosed", "M48\n; FORMAT={2:4/ absolute / inch / keep zeros\n%\n", Undeclared},
        ScanCase{"AfterTheFirstHole", "M48\n%\nX1Y1\n; FORMAT={2:4/ absolute / inch / keep zeros}\n", Undeclared}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitCaption, NamesTheFileUnitAndTheDiameterUnit)
{
    // Diameters are captioned in mil whatever the file's unit; only the left side changes.
    EXPECT_EQ(unitCaption(DrillUnit::Millimetre), "[mm → mil]");
    EXPECT_EQ(unitCaption(DrillUnit::Inch), "[inch → mil]");
}

// The form a declaration gives: drill units per inch and the padding of LZ numbers.
struct FormCase {
    const char* name;
    DrillFormat format;
    bool olderVersionSwitch;
    bool legacy;
    // Ten to the power of the decimals for inches, 25.4 times that for millimetres: three decimals
    // give 25400, two give 2540.
    long double unitsPerInch;
    // Integer and decimal digits together when leading zeros are kept, as in 4 + 2 = 6; 0 means
    // that numbers are not padded.
    int paddedDigits;
};

class CoordinateFormOf : public ::testing::TestWithParam<FormCase> {};

TEST_P(CoordinateFormOf, Declaration)
{
    const FormCase& c = GetParam();
    const CoordinateForm form = coordinateForm(c.format, c.olderVersionSwitch);
    EXPECT_EQ(form.legacy, c.legacy);
    EXPECT_EQ(form.unitsPerInch, c.unitsPerInch);
    EXPECT_EQ(form.paddedDigits, c.paddedDigits);
}

// Without declared digits metric counts as 3:3 and inch as 2:5, or as 2:4 with the switch on,
// which takes the padding from 7 to 6 and the scale from 100000 to 10000. Declared digits and
// millimetres ignore the switch.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoordinateFormOf,
    ::testing::Values(FormCase{"Undeclared", Undeclared, false, true, 100000, 0},
                      FormCase{"UndeclaredOlderVersion", Undeclared, true, true, 10000, 0},
                      FormCase{"Metric", {Mm, false, -1, -1}, false, false, 25400, 0},
                      FormCase{"MetricIgnoresTheSwitch", {Mm, false, -1, -1}, true, false, 25400, 0},
                      FormCase{"MetricFourDecimals", {Mm, false, 3, 4}, false, false, 254000, 0},
                      FormCase{"MetricLeadingZeros", {Mm, true, -1, -1}, false, false, 25400, 6},
                      FormCase{"MetricLeadingZerosPattern", {Mm, true, 4, 2}, false, false, 2540, 6},
                      FormCase{"InchDigits", {Inch, false, 2, 4}, false, false, 10000, 0},
                      FormCase{"InchDigitsIgnoreTheSwitch", {Inch, false, 2, 5}, true, false, 100000, 0},
                      FormCase{"InchLeadingZeros", {Inch, true, -1, -1}, false, false, 100000, 7},
                      FormCase{"InchLeadingZerosOlderVersion", {Inch, true, -1, -1}, true, false, 10000, 6}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* text;
    DrillFormat format;
    std::int32_t value;
    // Characters used up, counting blanks, sign and point, so two blanks and 12 take 4. A length
    // of 0 means there was no number, which a value of 0 alone cannot tell.
    std::size_t length;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c)
{
    return out << '"' << c.text << "\" " << c.format;
}

class CoordinateNumberOf : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CoordinateNumberOf, Text)
{
    const NumberCase& c = GetParam();
    // The switch can stay false: each format in the table declares its digits, and then it has no
    // effect.
    const CoordinateNumber n = readCoordinate(c.text, coordinateForm(c.format, false));
    EXPECT_EQ(n.value, c.value);
    EXPECT_EQ(n.length, c.length);
}

// The two differ only in the zeros, so a different value for the same digits comes from the
// padding alone.
constexpr DrillFormat MetricTz{Mm, false, 3, 3};
constexpr DrillFormat MetricLz{Mm, true, 3, 3};

// Padding adds zeros on the right and does not count the sign: +0254 is read as 025400, yet its
// length stays 5. A written point rules out padding and the decimals set the scale: 1.5 with 2:4
// is 15000. A number too large stops at the 32-bit maximum, but its 11 digits are still used up,
// so none is left over to be read as something else.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoordinateNumberOf,
    ::testing::Values(NumberCase{"71120Y5105", MetricTz, 71120, 5},  // as it stands
                      NumberCase{"5105", MetricTz, 5105, 4}, NumberCase{"-0254", MetricTz, -254, 5},
                      NumberCase{"0254Y0127", MetricLz, 25400, 4},  // padded to six digits: 025400
                      NumberCase{"+0254", MetricLz, 25400, 5},
                      NumberCase{"-000001", MetricLz, -1, 7},  // six digits or more: as they stand
                      NumberCase{"0254001", MetricLz, 254001, 7},
                      NumberCase{"25.4Y12.7", MetricTz, 25400, 4},  // a point: millimetres
                      NumberCase{"25.4", MetricLz, 25400, 4},       // not padded
                      NumberCase{".5", MetricTz, 500, 2},
                      NumberCase{"1.23456", MetricTz, 1235, 7},  // 1234.56 units, rounded
                      NumberCase{"1.23450", MetricTz, 1234, 7},  // 1234.5: the even neighbour
                      NumberCase{"1.5", {Inch, false, 2, 4}, 15000, 3}, NumberCase{"  12", MetricTz, 12, 4},
                      NumberCase{"Y5", MetricTz, 0, 0},  // no number
                      NumberCase{"", MetricLz, 0, 0}, NumberCase{"99999999999", MetricTz, 2147483647, 11}),
    ::korvelin::test::PrintedCaseName());  // held to 32 bits

}  // namespace
}  // namespace test
}  // namespace korvelin
