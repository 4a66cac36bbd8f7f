// Name generators for parameterised tests: every test gets a readable name that stays the same
// from run to run, so that it can be run again by name (and ctest lists it by that name).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

namespace korvelin::test {

// GoogleTest shows a case it cannot print as raw bytes ("24-byte object <B8-26 ...>", a pointer
// among them, so different in every run), in `--gtest_list_tests` and the ctest names alike. A
// case with a `name` prints as that name; a test file's anonymous namespace, where its cases are,
// lets GoogleTest find this with `using korvelin::test::PrintTo;`.
template <class Case>
requires requires(const Case& c)
{
    std::string_view(c.name);
}
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// For cases that carry their own `name`.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return std::string(info.param.name);
    }
};

// For cases without a name: the case's place in the table, then the case as it prints (its
// PrintTo or operator<<) with one "_" for each run of anything but letters and digits, up to 40
// characters: "3_T257".
struct PrintedCaseName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        const std::string printed = ::testing::PrintToString(info.param);
        std::string name = std::to_string(info.index) + "_";
        for (const char c : printed) {
            if (name.size() >= 40)
                break;
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
            else if (name.back() != '_')
                name += '_';
        }
        while (name.back() == '_')
            name.pop_back();
        return name;
    }
};

}  // namespace korvelin::test
