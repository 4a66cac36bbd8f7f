// The numbers of a written plot's moves as the general number reader reads them: whole numbers
// (read on a shorter way), and whatever else a copied command may hold.
#include "plot/PlotReader.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvelin::test {
namespace {

using plot::XY;

std::vector<XY> movesOf(const char* text)
{
    struct Listener : plot::PlotListener {
        std::vector<XY> to;
        void move(XY, XY at, bool) override { to.push_back(at); }
        void penChange(bool, XY) override {}
        void command(std::string_view, bool, XY) override {}
    } listener;
    plot::readPlot(text, listener);
    return listener.to;
}

struct NumberCase {
    const char* name;
    const char* plot;
    std::vector<XY> moves;
};

const NumberCase NumberCases[] = {
    {"Whole", "PA 12,-34;", {{12, -34}}},
    {"LeadingZerosAndPlus", "PA 007,+8;", {{7, 8}}},
    {"FifteenDigits", "PA 123456789012345,1;", {{123456789012345.0, 1}}},
    {"TwentyDigits", "PA 12345678901234567890,1;", {{12345678901234567890.0, 1}}},
    {"Fractions", "PA 12.5,-0.25;", {{12.5, -0.25}}},
    {"Exponents", "PA 1e3,2E-1;", {{1000, 0.2}}},
    {"BlanksAndLowerCase", "pa\t5 6;PA 1,\v2;", {{5, 6}, {1, 2}}},
    {"AnEmptyExponent", "PA 1e,2;", {}},
    {"ALetterEndsTheList", "PA 3,4,5x,6;", {{3, 4}}},
    {"ALoneSign", "PA -,4;", {}},
};

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

INSTANTIATE_TEST_SUITE_P(Plots, NumberTest, ::testing::ValuesIn(NumberCases), CaseName());

TEST_P(NumberTest, ReadsAsTheGeneralReader)
{
    EXPECT_EQ(movesOf(GetParam().plot), GetParam().moves);
}

}  // namespace
}  // namespace korvelin::test
