#include "drill/DrillCoordinates.h"

#include "platform/Convert.h"

namespace korvelin {

namespace {

long double powerOfTen(int exponent)
{
    long double p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

CoordinateForm coordinateForm(const DrillFormat& format, bool olderVersionSwitch)
{
    const bool metric = format.unit == DrillUnit::Millimetre;
    CoordinateForm form;
    form.legacy = !metric && format.decimalDigits < 0 && !format.leadingZerosKept;
    form.decimals = format.decimalDigits >= 0 ? format.decimalDigits : metric ? 3 : olderVersionSwitch ? 4 : 5;
    // 25.4 mm to the inch: 254 x 10^(d-1) units is an exact integer for every d of 1 and more.
    form.unitsPerInch = metric ? 254 * powerOfTen(form.decimals) / 10 : powerOfTen(form.decimals);
    if (format.leadingZerosKept) {
        const int integerDigits = format.integerDigits >= 0 ? format.integerDigits : metric ? 3 : 2;
        form.paddedDigits = integerDigits + form.decimals;
    }
    return form;
}

CoordinateNumber readCoordinate(std::string_view text, const CoordinateForm& form)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // Integer and fraction digits together, as one whole number of 10^-fraction units; exact in
    // extended precision up to 19 digits, far beyond what a 32-bit coordinate holds.
    long double digits = 0;
    int integerCount = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++integerCount)
        digits = digits * 10 + (text[i] - '0');
    bool point = false;
    int fractionCount = 0;
    if (i < text.size() && text[i] == '.') {
        point = true;
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++fractionCount)
            digits = digits * 10 + (text[i] - '0');
    }

    long double units = digits;
    if (point) {
        // Scaled by whole powers of ten so that 12.5 mm is 12500 units exactly.
        units = fractionCount <= form.decimals ? digits * powerOfTen(form.decimals - fractionCount)
                                               : digits / powerOfTen(fractionCount - form.decimals);
    } else if (integerCount > 0 && integerCount < form.paddedDigits) {
        units = digits * powerOfTen(form.paddedDigits - integerCount);
    }
    return {roundHalfEven(negative ? -units : units), i};
}

}  // namespace korvelin
