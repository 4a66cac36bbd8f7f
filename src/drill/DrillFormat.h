// The units and number layout a drill file declares. Current CAD versions write metric files and
// say so in the header (METRIC,TZ,000.000 and M71); older ones write inches and declare nothing.
// A file that declares nothing is read the way it always was: inches, in 1/100000 or, with the
// older-version switch, 1/10000.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvelin {

enum class DrillUnit { Inch, Millimetre };

struct DrillFormat {
    DrillUnit unit = DrillUnit::Inch;
    bool leadingZerosKept = false;  // LZ: trailing zeros may be left out, so short numbers are padded
    int integerDigits = -1;         // digits before the point; -1 when not declared
    int decimalDigits = -1;         // digits after the point; -1 when not declared
    bool decimalPoints = false;     // the file says its coordinates carry a decimal point

    bool operator==(const DrillFormat&) const = default;
};

// The declarations of a whole drill file:
// - among the header lines (up to the first "%" or "M95" after "M48", and never past the first
//   coordinate line): METRIC or INCH, optionally followed by ",TZ" or ",LZ" and a digit pattern
//   such as ",000.000"; ";FILE_FORMAT=a:b" comments with the digits before and after the point;
//   "; FORMAT={2:4/ absolute / inch / suppress leading zeros}" comments, as KiCad writes them,
//   with the digits, the unit and the zeros ("-:-" and "decimal" for coordinates with a point).
//   The last digit count read wins.
// - anywhere: M71 (millimetres) and M72 (inches).
// The unit is the last one declared before the first coordinate line; a file that declares none
// there takes the first M71 or M72 after it.
DrillFormat scanDrillFormat(std::string_view fileBytes);

// The same, fed a byte at a time: a file of any size is scanned in the memory of its longest
// header line.
class DrillFormatScanner {
public:
    void add(char c);
    DrillFormat finish();  // after the last byte; the scanner is spent

private:
    static constexpr std::size_t KeptPastHeader = 8;
    DrillFormat format_;
    std::optional<DrillUnit> beforeHoles_;
    std::optional<DrillUnit> afterHoles_;
    bool inHeader_ = true;
    bool afterM48_ = false;
    bool holesSeen_ = false;
    std::string line_;
    bool cutShort_ = false;

    void endLine();
    void takeLine(const std::string& line);
};

// The unit a file was read in and the unit its diameters are shown in: "[mm → mil]" or
// "[inch → mil]".
std::string unitCaption(DrillUnit unit);

}  // namespace korvelin
