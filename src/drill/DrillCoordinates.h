// How the numbers of a drill file's coordinate lines turn into drill units, the integer unit the
// reader positions and sizes holes in.
#pragma once

#include "drill/DrillFormat.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvelin {

struct CoordinateForm {
    // The file declares nothing: the coordinate line is read as it always was, and the
    // older-version switch picks 1/100000 or 1/10000 inch.
    bool legacy = true;
    int decimals = 5;                   // a drill unit is 10^-decimals of the file's unit
    long double unitsPerInch = 100000;  // drill units in one inch
    int paddedDigits = 0;               // LZ: shorter numbers get zeros on the right up to this; 0: none
};

// The form of a file's coordinates. Digits the file does not state are 3 after the point for
// millimetres, and for inches the switch's 5 or 4; with LZ, 3 (mm) or 2 (inch) before it.
CoordinateForm coordinateForm(const DrillFormat& format, bool olderVersionSwitch);

struct CoordinateNumber {
    std::int32_t value = 0;  // drill units, rounded half to even and held to 32 bits
    std::size_t length = 0;  // characters of the text it was read from
};

// Reads the number at the start of `text` (leading spaces, an optional sign, digits, optionally a
// point and more digits): an integer in drill units, padded as the form says, or, with a point, a
// value in the file's unit.
CoordinateNumber readCoordinate(std::string_view text, const CoordinateForm& form);

}  // namespace korvelin
