#include "workflow/Notices.h"

namespace korvelin::notice {

namespace {

// "1700 of 1720 " when some holes reach the drawing, "1720 " when none does.
std::string countOf(std::int64_t outside, std::int64_t holes, const char* of)
{
    std::string text = std::to_string(outside) + ' ';
    if (outside != holes)
        text += std::string(of) + ' ' + std::to_string(holes) + ' ';
    return text;
}

}  // namespace

std::string holesOutside(std::int64_t outside, std::int64_t holes)
{
    const char* noun = holes == 1 ? "hole" : "holes";
    const char* verb = outside == 1 ? " lies" : " lie";
    return countOf(outside, holes, "of") + noun + verb + " outside the drawing";
}

std::string holesOutsideCzech(std::int64_t outside, std::int64_t holes)
{
    // The noun agrees with the last number said: 1 otvor, 2 to 4 otvory, 0 and 5 on otvorů.
    const std::int64_t n = holes;
    const char* noun = n == 1 ? "otvor leží" : n >= 2 && n <= 4 ? "otvory leží" : "otvorů leží";
    if (outside != holes)
        noun = "otvorů leží";  // "z 1720 otvorů": the genitive after "z"
    return countOf(outside, holes, "z") + noun + " mimo výkres.";
}

}  // namespace korvelin::notice
