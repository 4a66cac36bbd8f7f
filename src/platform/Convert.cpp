/*
 * Turns text into 32-bit integers and extended reals, and rounds reals back to integers. The val
 * functions walk an index over spaces, sign and digits, then hand the place where it stopped to
 * valCode, so malformed text yields a code instead of an exception. strToInt uses the same
 * scanning helpers but demands that the number reach the end of the text, and throws ConvertError
 * otherwise.
 */
#include "platform/Convert.h"

#include "platform/Errors.h"

#include <cfenv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace korvelin {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipSpaces(std::string_view text, std::size_t i)
{
    // Only the blank is skipped; a tab stops the number.
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

// Passes over an optional sign at `i`; true when it was a minus.
bool readSign(std::string_view text, std::size_t& i)
{
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return text[i++] == '-';
    return false;
}

// A conversion's code once the number ended at `i`: the 1-based position of the first character
// that is not part of it, or 0 when the whole text was the number; a text without a digit is
// wrong one past its end.
int valCode(std::string_view text, std::size_t i, bool anyDigit)
{
    // For "12a" the scan ends at index 2, so the code is 3.
    if (i < text.size())
        return int(i) + 1;
    // An empty text gives 1 and a lone "-" gives 2.
    return anyDigit ? 0 : int(text.size()) + 1;
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

locale_t cLocale()
{
    // Made on the first call and never freed, so the handle stays valid until the process ends.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

}  // namespace

ValResult valInt(std::string_view text)
{
    std::size_t i = skipSpaces(text, 0);
    const bool negative = readSign(text, i);
    // The negative side reaches one further, so "-2147483648" is read whole.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long value = 0;
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        const long long next = value * 10 + (text[i] - '0');
        // The check comes before the digit is taken: "2147483648" keeps 214748364 and stops at its
        // last digit with code 10.
        if (next > limit)
            break;
        value = next;
        anyDigit = true;
        ++i;
    }
    ValResult r;
    r.value = static_cast<std::int32_t>(negative ? -value : value);
    r.code = valCode(text, i, anyDigit);
    return r;
}

RealResult valReal(std::string_view text)
{
    std::size_t i = skipSpaces(text, 0);
    const std::size_t numberStart = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            anyDigit = true;
        }
    }
    // The exponent is taken only if a digit follows: "1e+" gives the value 1 and code 2, pointing
    // at the "e".
    if (anyDigit && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    RealResult r;
    if (anyDigit) {
        // strtold_l needs a terminated string and would also accept forms such as "inf" or
        // hexadecimal, so it sees only the characters scanned above.
        const std::string number(text.substr(numberStart, i - numberStart));
        r.value = strtold_l(number.c_str(), nullptr, cLocale());
        // A number too large for the type comes back infinite; the value becomes 0 while the code
        // still tells only where the scan ended.
        if (!std::isfinite(r.value))
            r.value = 0;
    }
    r.code = valCode(text, i, anyDigit);
    return r;
}

std::int32_t strToInt(const std::string& text)
{
    const auto fail = [&text]() { return ConvertError("'" + text + "' is not a valid integer value"); };
    std::size_t i = skipSpaces(text, 0);
    const bool negative = readSign(text, i);
    int base = 10;
    // The sign stands before the prefix: "-$10" is -16.
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Catches texts with no digits left to read, such as "", "-" or "0x".
    if (i == text.size())
        throw fail();
    unsigned long long value = 0;
    for (; i < text.size(); ++i) {
        const int digit = base == 16 ? hexValue(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0)
            throw fail();
        value = value * base + unsigned(digit);
        // Testing after each digit keeps the next multiplication far within 64 bits, however long
        // the text is.
        if (value > 0xFFFFFFFFULL)
            throw fail();
    }
    // So "$FFFFFFFF" is -1, and a minus sign negates modulo 2^32.
    if (base == 16)  // hexadecimal digits spell the 32-bit pattern
        return static_cast<std::int32_t>(negative ? -static_cast<std::uint32_t>(value)
                                                  : static_cast<std::uint32_t>(value));
    if (value > (negative ? 2147483648ULL : 2147483647ULL))
        throw fail();
    return static_cast<std::int32_t>(negative ? -static_cast<long long>(value) : static_cast<long long>(value));
}

std::int32_t roundHalfEven(long double value)
{
    if (std::isnan(value))
        return 0;
    // Both bounds are tested before the cast, which is undefined for values that do not fit;
    // infinities end here too.
    if (value >= 2147483647.0L)
        return INT32_MAX;
    if (value <= -2147483648.0L)
        return INT32_MIN;
    // rintl rounds in the current rounding mode, which is to-nearest-even: halves go to even.
    return static_cast<std::int32_t>(std::rintl(value));
}

}  // namespace korvelin
