// Number conversions of the readers and of the setting boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvelin {

// Result of reading a leading number: the value and the stop code. The code is 0 when the whole
// text is the number, else the 1-based position of the first character that does not belong to
// it; the text's length + 1 when it ends before any digit. The value is the number spelled before
// the stop (0 when that holds no digit).
struct ValResult {
    std::int32_t value = 0;
    int code = 0;
};

// Leading spaces, one optional "+" or "-", decimal digits. A digit that would carry the value
// beyond 32 bits stops the number there, like any other character that does not fit.
ValResult valInt(std::string_view text);

struct RealResult {
    long double value = 0;
    int code = 0;
};

// As valInt, with an optional "." and digits and an optional exponent ("E" or "e", a sign,
// digits). The decimal separator is always "." whatever the locale. The value is the extended
// real nearest to the text.
RealResult valReal(std::string_view text);

// The integer of a setting box: leading spaces, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x", "X", "0x" or "0X". Anything else, an empty text or a value
// beyond 32 bits raises ConvertError("'<text>' is not a valid integer value").
std::int32_t strToInt(const std::string& text);

// Rounds to the nearest integer, halves to the even neighbour, clamped to 32 bits.
std::int32_t roundHalfEven(long double value);

}  // namespace korvelin
