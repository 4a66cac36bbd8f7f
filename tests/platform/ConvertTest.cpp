// Number conversions of the readers and of the setting boxes.
#include "platform/Convert.h"
#include "platform/Errors.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

namespace korvelin {
namespace {

// A text, the number read from its start, and a code: 0 when the whole text was used, otherwise
// the position, counted from 1, of the first character that does not fit. "1234,5678;" gives 1234
// and code 5, the comma.
struct ValCase {
    const char* text;
    int value;
    int code;
};

// The quotes keep the empty text and the one of blanks visible in messages.
void PrintTo(const ValCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class ValIntTest : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValIntTest, ReadsTheLeadingNumber)
{
    const ValCase& c = GetParam();
    const ValResult r = valInt(c.text);
    EXPECT_EQ(r.value, c.value) << c.text;
    EXPECT_EQ(r.code, c.code) << c.text;
}

// A text that ends too early is reported one past its end: "" gives 1, "-" gives 2 and three
// blanks give 4. "$10" stops at 1, since valInt reads no hexadecimal, unlike strToInt.
INSTANTIATE_TEST_SUITE_P(Cases, ValIntTest,
                         ::testing::Values(ValCase{"1234", 1234, 0}, ValCase{"1234,5678;", 1234, 5},
                                           ValCase{"  -20", -20, 0}, ValCase{"+7;", 7, 3}, ValCase{"", 0, 1},
                                           ValCase{"   ", 0, 4}, ValCase{"-", 0, 2}, ValCase{";", 0, 1},
                                           ValCase{"0,20;", 0, 2}, ValCase{"2147483647", 2147483647, 0},
                                           ValCase{"-2147483648", -2147483647 - 1, 0},
                                           // the digit that would overflow stops the number
                                           ValCase{"2147483648", 214748364, 10}, ValCase{"$10", 0, 1}),
                         test::PrintedCaseName());

TEST(ValReal, ReadsDecimalsAndExponents)
{
    // Compared as long double: where that type is wider than double, a plain 0.0236 would not be
    // equal.
    EXPECT_EQ(valReal("0.0236").value, 0.0236L);
    EXPECT_EQ(valReal("0.0236").code, 0);
    EXPECT_EQ(valReal("-1.5e2").value, -150.0L);
    EXPECT_EQ(valReal("0.0236F200").code, 7);
    EXPECT_EQ(valReal("abc").code, 1);
    EXPECT_EQ(valReal("1e").code, 2);  // an exponent without digits is not part of the number
}

TEST(StrToInt, ReadsDecimalAndHexadecimal)
{
    // Blanks may come before the number, and "$", "0x" and "X" each introduce hexadecimal digits.
    EXPECT_EQ(strToInt("100"), 100);
    EXPECT_EQ(strToInt("  -5"), -5);
    EXPECT_EQ(strToInt("$1F"), 31);
    EXPECT_EQ(strToInt("0x10"), 16);
    EXPECT_EQ(strToInt("X10"), 16);
}

TEST(StrToInt, RejectsAnythingElseWithTheTextInTheMessage)
{
    // Unlike valInt, strToInt gives no partial result: a trailing blank, a value one above the int
    // range and a prefix without digits all throw.
    for (const char* bad : {"abc", "", "12 ", "1.5", "2147483648", "$"}) {
        try {
            strToInt(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + bad + "' is not a valid integer value");
        }
    }
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(roundHalfEven(1.5L), 2);
    // 2.5 lies midway between 2 and 3 and goes to the even 2, as 1.5 did from below. Values that
    // are not halves go to the nearest, and those too large stop at the largest int.
    EXPECT_EQ(roundHalfEven(2.5L), 2);
    EXPECT_EQ(roundHalfEven(-2.5L), -2);
    EXPECT_EQ(roundHalfEven(609.6L), 610);
    EXPECT_EQ(roundHalfEven(1e30L), 2147483647);
}

}  // namespace
}  // namespace korvelin
