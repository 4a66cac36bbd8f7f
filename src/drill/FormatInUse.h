// The number format a drill file's coordinates were read in and what settled it, for the texts
// that tell the user: the file's own statement, the older-version switch, or the unit's usual
// digits.
#pragma once

#include "drill/DrillFormat.h"

#include <string>

namespace korvelin {

enum class DigitsFrom { File, OlderVersionSwitch, UnitDefault };

struct FormatInUse {
    DrillUnit unit = DrillUnit::Inch;
    int integerDigits = 2;
    int decimalDigits = 5;
    bool decimalPoints = false;  // the file says its coordinates carry a decimal point
    DigitsFrom from = DigitsFrom::OlderVersionSwitch;
    bool olderVersionSwitch = false;

    // The format every file was read in before files could state theirs: 1/100000 inch with the
    // switch off, 1/1000 mm. Texts that have always named only the unit stay so for it.
    bool usual() const;

    bool operator==(const FormatInUse&) const = default;
};

FormatInUse formatInUse(const DrillFormat& format, bool olderVersionSwitch);

// The words of the format's description, so that a front end can give it in its own language.
struct FormatWords {
    const char* decimalPoint = ", decimal point, from the file";
    const char* fromFile = ", from the file";
    const char* olderOn = ", 10x on";
    const char* olderOff = ", 10x off";
    const char* usualForMm = ", usual for mm";
};
// "inch 2:4, from the file", "inch 2:4, 10x on", "mm, decimal point, from the file".
std::string formatText(const FormatInUse& format, const FormatWords& words = {});

}  // namespace korvelin
