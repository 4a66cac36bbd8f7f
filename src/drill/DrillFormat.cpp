#include "drill/DrillFormat.h"

#include <optional>
#include <vector>

namespace korvelin {

namespace {

// Digit counts beyond this would carry coordinates and radii past 32 bits.
constexpr int MaxDigits = 6;

std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos)
            return fields;
        line.remove_prefix(comma + 1);
    }
}

bool isZeros(std::string_view text)
{
    return text.find_first_not_of('0') == std::string_view::npos;
}

// A digit pattern such as "000.000": zeros, a point, zeros.
bool readPattern(std::string_view field, DrillFormat& format)
{
    const auto point = field.find('.');
    if (point == std::string_view::npos || field.size() < 2)
        return false;
    const std::string_view before = field.substr(0, point);
    const std::string_view after = field.substr(point + 1);
    if (!isZeros(before) || !isZeros(after) || int(before.size()) > MaxDigits || int(after.size()) > MaxDigits)
        return false;
    format.integerDigits = int(before.size());
    format.decimalDigits = int(after.size());
    return true;
}

// "METRIC", "INCH,TZ", "METRIC,LZ,000.000" and the like; fields it does not know are passed over.
std::optional<DrillUnit> readUnitLine(std::string_view line, DrillFormat& format)
{
    const std::vector<std::string_view> fields = fieldsOf(line);
    std::optional<DrillUnit> unit;
    if (fields[0] == "METRIC")
        unit = DrillUnit::Millimetre;
    else if (fields[0] == "INCH")
        unit = DrillUnit::Inch;
    else
        return std::nullopt;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (fields[i] == "TZ")
            format.leadingZerosKept = false;
        else if (fields[i] == "LZ")
            format.leadingZerosKept = true;
        else
            readPattern(fields[i], format);
    }
    return unit;
}

// ";FILE_FORMAT=2:4": two digits before the point, four after.
void readFileFormatComment(std::string_view line, DrillFormat& format)
{
    constexpr std::string_view Prefix = ";FILE_FORMAT=";
    if (line.substr(0, Prefix.size()) != Prefix)
        return;
    const std::string_view counts = line.substr(Prefix.size());
    if (counts.size() != 3 || counts[1] != ':')
        return;
    const int before = counts[0] - '0';
    const int after = counts[2] - '0';
    if (before < 0 || before > MaxDigits || after < 0 || after > MaxDigits)
        return;
    format.integerDigits = before;
    format.decimalDigits = after;
}

// The words of a "{2:4/ absolute / inch / suppress leading zeros}" comment, without their spaces.
std::vector<std::string_view> slashFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const auto slash = text.find('/');
        std::string_view field = text.substr(0, slash);
        while (!field.empty() && field.front() == ' ')
            field.remove_prefix(1);
        while (!field.empty() && field.back() == ' ')
            field.remove_suffix(1);
        fields.push_back(field);
        if (slash == std::string_view::npos)
            return fields;
        text.remove_prefix(slash + 1);
    }
}

// KiCad's "; FORMAT={2:4/ absolute / inch / suppress leading zeros}". It gives the unit as well:
// KiCad writes a bare INCH or METRIC line beside it, but "keep zeros" files need the digits.
std::optional<DrillUnit> readFormatComment(std::string_view line, DrillFormat& format)
{
    if (line.empty() || line.front() != ';')
        return std::nullopt;
    line.remove_prefix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    constexpr std::string_view Prefix = "FORMAT={";
    if (line.substr(0, Prefix.size()) != Prefix || line.back() != '}')
        return std::nullopt;
    const std::vector<std::string_view> fields =
        slashFields(line.substr(Prefix.size(), line.size() - Prefix.size() - 1));
    if (fields.size() != 4 || fields[0].size() != 3 || fields[0][1] != ':')
        return std::nullopt;
    std::optional<DrillUnit> unit;
    if (fields[2] == "inch")
        unit = DrillUnit::Inch;
    else if (fields[2] == "metric")
        unit = DrillUnit::Millimetre;
    else
        return std::nullopt;

    const std::string_view zeros = fields[3];
    if (zeros == "decimal" && fields[0] == "-:-") {
        format.decimalPoints = true;
        return unit;
    }
    const int before = fields[0][0] - '0';
    const int after = fields[0][2] - '0';
    if (before < 0 || before > MaxDigits || after < 0 || after > MaxDigits)
        return std::nullopt;
    if (zeros == "suppress leading zeros")
        format.leadingZerosKept = false;
    else if (zeros == "suppress trailing zeros")
        format.leadingZerosKept = true;
    else if (zeros != "keep zeros")  // every digit written: read either way alike
        return std::nullopt;
    format.integerDigits = before;
    format.decimalDigits = after;
    return unit;
}

}  // namespace

// Lines are taken as the reader sees them: without control characters (CR, TAB) and without
// the spaces around them. A header line is kept whole, however long, for its declarations; past
// the header only a line's start counts (M71, M72, X), so no more of it is kept.
void DrillFormatScanner::add(char c)
{
    if (c == '\n') {
        endLine();
        return;
    }
    if (static_cast<unsigned char>(c) < 32 || (c == ' ' && line_.empty()))
        return;
    if (inHeader_ || line_.size() < KeptPastHeader)
        line_.push_back(c);
    else if (c != ' ')
        cutShort_ = true;
}

void DrillFormatScanner::endLine()
{
    const auto last = line_.find_last_not_of(' ');
    line_.resize(last == std::string::npos ? 0 : last + 1);
    if (cutShort_)
        line_.push_back('\x01');  // never in a line read whole: the line is none of the words
    takeLine(line_);
    line_.clear();
    cutShort_ = false;
}

void DrillFormatScanner::takeLine(const std::string& line)
{
    if (line == "M71" || line == "M72") {
        const DrillUnit unit = line == "M71" ? DrillUnit::Millimetre : DrillUnit::Inch;
        if (!holesSeen_)
            beforeHoles_ = unit;
        else if (!afterHoles_)
            afterHoles_ = unit;
    } else if (!line.empty() && line[0] == 'X') {
        holesSeen_ = true;
        inHeader_ = false;
    } else if (!inHeader_) {
        return;
    } else if (line == "M48") {
        afterM48_ = true;
    } else if (line == "%" || line == "M95") {
        // A "%" before M48 (the first line of many files) opens the header rather than ending it.
        inHeader_ = !afterM48_;
    } else if (const auto unit = readUnitLine(line, format_)) {
        beforeHoles_ = unit;
    } else if (const auto stated = readFormatComment(line, format_)) {
        beforeHoles_ = stated;
    } else {
        readFileFormatComment(line, format_);
    }
}

DrillFormat DrillFormatScanner::finish()
{
    endLine();  // the last line, ended by the file rather than a line feed
    DrillFormat format = format_;
    format.unit = beforeHoles_.value_or(afterHoles_.value_or(DrillUnit::Inch));
    return format;
}

DrillFormat scanDrillFormat(std::string_view fileBytes)
{
    DrillFormatScanner scanner;
    for (const char c : fileBytes)
        scanner.add(c);
    return scanner.finish();
}

std::string unitCaption(DrillUnit unit)
{
    return unit == DrillUnit::Millimetre ? "[mm → mil]" : "[inch → mil]";
}

}  // namespace korvelin
