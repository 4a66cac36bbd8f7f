/*
 * Settles which digit layout a drill file's coordinates are taken to have, and words it for the
 * user. formatInUse fills a FormatInUse from the declared format and the switch; usual and
 * formatText work on such a result.
 */
#include "drill/FormatInUse.h"

namespace korvelin {

bool FormatInUse::usual() const
{
    const int usualDecimals = unit == DrillUnit::Millimetre ? 3 : 5;
    return !decimalPoints && decimalDigits == usualDecimals;
}

FormatInUse formatInUse(const DrillFormat& format, bool olderVersionSwitch)
{
    const bool metric = format.unit == DrillUnit::Millimetre;
    FormatInUse used;
    used.unit = format.unit;
    used.decimalPoints = format.decimalPoints;
    used.olderVersionSwitch = olderVersionSwitch;
    // Filled in on its own: a missing integer count has no effect on from.
    used.integerDigits = format.integerDigits >= 0 ? format.integerDigits : metric ? 3 : 2;
    // A declared count wins, then the metric default. The switch decides only for inch files that
    // give no decimals, so METRIC without digits means 3 decimals whether it is on or off.
    if (format.decimalDigits >= 0) {
        used.from = DigitsFrom::File;
        used.decimalDigits = format.decimalDigits;
    } else if (metric) {
        used.from = DigitsFrom::UnitDefault;
        used.decimalDigits = 3;
    } else {
        used.from = DigitsFrom::OlderVersionSwitch;
        used.decimalDigits = olderVersionSwitch ? 4 : 5;
    }
    return used;
}

std::string formatText(const FormatInUse& format, const FormatWords& words)
{
    const std::string unit = format.unit == DrillUnit::Millimetre ? "mm" : "inch";
    if (format.decimalPoints)
        return unit + words.decimalPoint;
    const std::string digits =
        unit + ' ' + std::to_string(format.integerDigits) + ':' + std::to_string(format.decimalDigits);
    switch (format.from) {
    case DigitsFrom::File:
        return digits + words.fromFile;
    case DigitsFrom::OlderVersionSwitch:
        return digits + (format.olderVersionSwitch ? words.olderOn : words.olderOff);
    case DigitsFrom::UnitDefault:
        break;
    }
    return digits + words.usualForMm;
}

}  // namespace korvelin
