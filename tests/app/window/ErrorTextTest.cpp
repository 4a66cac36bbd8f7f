/*
 * Pins how errorBoxText ends a message: a period is added only if the last character's code lies
 * above that of the period itself, 0x2E. Each row pairs a UTF-8 message with the text the box
 * should show, and one parameterized test compares them.
 */
#include "app/window/ErrorText.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

namespace korvelin::window {
namespace {

struct ErrorTextCase {
    const char* message;
    const char* shown;
};

void PrintTo(const ErrorTextCase& c, std::ostream* out)
{
    *out << '"' << c.message << '"';
}

class ErrorBoxText : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorBoxText, AppendsAPeriodOnlyAfterACharacterThatSortsAfterIt)
{
    EXPECT_EQ(errorBoxText(std::string(GetParam().message)), QString::fromUtf8(GetParam().shown));
}

// The rows lie on both sides of 0x2E: "!" (0x21) and ")" (0x29) add nothing, "/" (0x2F) does. "ž"
// ends in the byte 0xBE, which would sort below the period if compared as a signed char. An empty
// message stays empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxText,
    ::testing::Values(ErrorTextCase{"File does not exist.", "File does not exist."},
                      ErrorTextCase{"Read beyond end of file", "Read beyond end of file."},
                      ErrorTextCase{"I/O error 28", "I/O error 28."},
                      ErrorTextCase{"Není načten vstupní soubor HPGL!", "Není načten vstupní soubor HPGL!"},
                      ErrorTextCase{"'12x' is not a valid integer value", "'12x' is not a valid integer value."},
                      ErrorTextCase{"value '", "value '"},  // ' sorts before .
                      ErrorTextCase{"(see above)", "(see above)"},
                      ErrorTextCase{"folder a/", "folder a/."},  // / sorts after .
                      ErrorTextCase{"Chyba při čtení souboru", "Chyba při čtení souboru."},
                      ErrorTextCase{"Soubor je příliš velký: ž", "Soubor je příliš velký: ž."}, ErrorTextCase{"", ""}),
    ::korvelin::test::PrintedCaseName());

}  // namespace
}  // namespace korvelin::window
