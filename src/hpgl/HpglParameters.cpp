#include "hpgl/HpglParameters.h"

#include "platform/Convert.h"

#include <cctype>
#include <cmath>

namespace korvelin {

namespace {

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The length of the number at the start of `text`, or 0 when none starts there.
std::size_t numberLength(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    return digits == 0 ? 0 : i;
}

}  // namespace

std::optional<std::vector<long double>> readParameters(std::string_view text)
{
    if (!text.empty() && text.back() == ';')
        text.remove_suffix(1);
    std::vector<long double> numbers;
    std::size_t i = 0;
    const auto skipSpaces = [&]() {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipSpaces();
    while (i < text.size()) {
        const std::size_t length = numberLength(text.substr(i));
        if (length == 0)
            return std::nullopt;
        const RealResult r = valReal(text.substr(i, length));
        if (r.code != 0 || !std::isfinite(r.value))
            return std::nullopt;
        numbers.push_back(r.value);
        i += length;
        // A separator: spaces, a comma with spaces around it, or the end.
        const std::size_t before = i;
        skipSpaces();
        if (i < text.size() && text[i] == ',') {
            ++i;
            skipSpaces();
            if (i == text.size())
                return std::nullopt;  // a trailing comma
        } else if (i == before && i < text.size()) {
            return std::nullopt;  // a number running into other text
        }
    }
    return numbers;
}

}  // namespace korvelin
