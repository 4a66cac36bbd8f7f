// The Excellon reader: the load and redraw of the drill layer, its passes and its line handlers.
#include "drill/DrillReader.h"

#include "drill/ToolColors.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/WorkBudget.h"
#include "state/MaskScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvelin {

void DrillReader::fillToolColors()
{
    for (int n = 1; n <= 255; ++n)
        s.ToolColors[std::size_t(n)] = toolColor(n);
}

void DrillReader::Excellon()
{
    s.WorkBitmap = Bitmap();
    img.Image4.setAutoSize(true);

    s.ScaleDivisor = maskScaleDivisor(settings_.Edit1);
    s.ExtentX = 0;
    s.ExtentY = 0;
    s.ToolRow = 1;

    // With a source loaded the layer takes the drawing's size and one drawing pass does.
    const bool sourceLoaded = !s.SourceName.empty();
    if (sourceLoaded) {
        s.ExtentX = img.Image1.width();
        s.ExtentY = img.Image1.height();
        s.WorkBitmap.setSize(s.ExtentX, s.ExtentY);
        img.Image4.assign(s.WorkBitmap);
    }
    s.DrawTarget = &img.Image4;
    Canvas& canvas = img.Image4.canvas();
    canvas.setPenWidth(0);
    canvas.brush.style = BrushStyle::Solid;
    s.Tolerance = boxInt(settings_.Edit3, box::Tolerance);
    readFormat();

    if (!sourceLoaded) {
        runPass(Pass::Sizing);
        s.DrillLoaded = true;
        sizeWorkBitmapWithMargin(s);  // a margin of 100 pixels beyond the farthest hole centre
        img.Image4.assign(s.WorkBitmap);
    }
    runPass(Pass::Drawing);
    s.DrillLoaded = true;
    s.DrillFile.reset();  // a redraw reads the file from the start
}

void DrillReader::readFormat()
{
    // The declarations are read from the file on every run, load or redraw, so the units always
    // match the bytes the passes read.
    if (!s.DrillFile.isOpen() || s.DrillFile.position() != 0)
        s.DrillFile.reset();
    // Streamed: a drill file of any size costs the memory of its longest header line.
    DrillFormatScanner scanner;
    for (std::int64_t n = s.DrillFile.size(); n > 0; --n)
        scanner.add(char(s.DrillFile.readByte()));
    s.DrillFile.reset();
    format_ = scanner.finish();
    olderVersionSwitch_ = settings_.CheckBox4;
    form_ = coordinateForm(format_, olderVersionSwitch_);
    // One layer pixel is 1/1016 inch at scale 100, whatever the file's unit.
    s.DrillUnitFactor = form_.unitsPerInch * static_cast<long double>(s.ScaleDivisor) / 1016.0L;
}

void DrillReader::runPass(Pass pass)
{
    // A pass that stopped at an error left the file where it was; every pass reads it whole.
    if (!s.DrillFile.isOpen() || s.DrillFile.position() != 0)
        s.DrillFile.reset();
    s.CommandBuffer.clear();
    s.ReadCount = 1;
    previousY_ = 0;
    if (pass == Pass::Drawing) {
        holesDrawn_ = holesOnLayer_ = 0;
        holeCentres_.clear();
    }
    do {
        s.FileLength = s.DrillFile.size();
        readLine();
        s.CommandText = s.CommandBuffer;
        s.Mnemonic = s.CommandBuffer.substr(0, 1);
        if (s.Mnemonic == "T")
            toolLine();
        else if (s.Mnemonic == "X")
            coordinateLine(pass);
        s.CommandBuffer.clear();
    } while (s.ReadCount <= s.DrillFile.size());  // ReadCount - 1 bytes have been read
}

void DrillReader::readLine()
{
    for (;;) {
        s.CurrentChar = s.DrillFile.readByte();  // past the end: "Read beyond end of file"
        ++s.ReadCount;
        // Control characters (CR, TAB, LF) never enter a line; it keeps its first 20 characters.
        if (s.CurrentChar >= 32 && s.CommandBuffer.size() < LineLimit)
            s.CommandBuffer.push_back(char(s.CurrentChar));
        // Spaces before a line's first other character are dropped.
        if (s.CommandBuffer == " ")
            s.CommandBuffer.clear();
        // Every byte is read: the last one ends the last line whether or not it is a line feed.
        if (s.CurrentChar == '\n' || s.ReadCount > s.FileLength) {
            WorkBudget::reached(s.ReadCount - 1, s.FileLength);
            return;
        }
    }
}

void DrillReader::toolLine()
{
    std::string rest = s.CommandBuffer.substr(1);
    const ValResult number = valInt(rest);
    refuseOversizedTool(rest, number);
    s.ToolNumber = static_cast<std::uint8_t>(number.value);  // modulo 256
    s.ValCode = number.code;
    if (s.ValCode == 0) {  // "T01", "T1": nothing but the number
        if (number.value == 0 && s.ToolEdits[0] == nullptr)
            unloadTool();
        else
            selectTool();
        return;
    }
    // "T01C0.0236" defines a tool, on a load only; "T01F200S55", "T1 " and the like are ignored.
    rest.erase(0, std::size_t(s.ValCode - 1));
    if (!rest.empty() && rest[0] == 'C' && !s.DrillLoaded)
        defineTool(rest.substr(1));
}

// A number stops before a digit only when that digit would carry it beyond 32 bits. Taking the
// shorter number would select or define another tool than the file names.
void DrillReader::refuseOversizedTool(const std::string& rest, const ValResult& number)
{
    const std::size_t stop = std::size_t(number.code) - 1;
    if (number.code == 0 || stop >= rest.size() || rest[stop] < '0' || rest[stop] > '9')
        return;
    const std::size_t digits = rest.find_first_not_of("+- 0123456789");
    throw Error("Tool T" + rest.substr(0, digits) + " is out of range");
}

void DrillReader::selectTool()
{
    const ToolTable::Row* row = s.ToolEdits[s.ToolNumber];
    if (row == nullptr) {
        char name[8];
        std::snprintf(name, sizeof name, "T%02d", int(s.ToolNumber));
        throw Error(std::string("Tool ") + name + " has no diameter");
    }
    const std::int64_t diameter =
        withSubject(ErrorSubject::Kind::Tool, row->label, [&] { return strToInt(row->editText); });
    // One mil of diameter is one plotter unit; 64 bits and extended precision hold the product of
    // any diameter with the units per inch exactly.
    const long double product =
        (static_cast<long double>(diameter + s.Tolerance) + penWidthUnits()) * form_.unitsPerInch;
    s.HoleRadius = roundHalfEven(product / 2032.0L);
    cutDiameterMil_ = static_cast<long double>(diameter + s.Tolerance);
    Canvas& canvas = s.DrawTarget->canvas();
    canvas.pen.color = s.ToolColors[s.ToolNumber];
    canvas.brush.color = s.ToolColors[s.ToolNumber];
}

// The pen's width in plotter units, 40 to the millimetre, plus a margin. A hole drawn that much
// wider leaves, after the pen's ink spreads by half its width on each side of a lift point, a
// hole of the diameter asked for. The margin, 2 units (0.05 mm) on each side, keeps rounding out
// of the hole: a mil of diameter counts as a unit (1.6 % small, and whole mils), and hole centres
// and lift points fall on whole pixels. Without it, half the holes of a real board close again
// by a unit or two.
long double DrillReader::penWidthUnits() const
{
    constexpr long double MarginUnits = 4;
    if (!(settings_.PenWidthMm > 0))
        return 0;
    return 40.0L * static_cast<long double>(settings_.PenWidthMm) + MarginUnits;
}

// "T0" puts the tool away, as CAD programs write before the end of the file: holes after it, if
// any, have no size. A file that gives tool 0 a diameter selects it instead.
void DrillReader::unloadTool()
{
    s.HoleRadius = 0;
    cutDiameterMil_ = 0;
}

void DrillReader::defineTool(const std::string& diameterText)
{
    // The leading number counts; anything after it (as in "T01C0.0236F200") is passed over.
    const long double diameter = valReal(diameterText).value;
    s.DefinedDiameter = format_.unit == DrillUnit::Millimetre ? diameter / 25.4L : diameter;  // inches
    const std::uint8_t n = s.ToolNumber;
    s.ToolDiameters[n] = roundHalfEven(s.DefinedDiameter * 1000.0L);
    ToolTable::Row& row = tools_.add(s.ToolRow, s.ToolDiameters[n], s.CommandText, s.ToolColors[n]);
    s.ToolEdits[n] = &row;  // and so ToolLabels, the same array
    ++s.ToolRow;
}

void DrillReader::coordinateLine(Pass pass)
{
    if (form_.legacy)
        readLegacyCoordinates(s.CommandBuffer.substr(1));
    else
        readDeclaredCoordinates(std::string_view(s.CommandBuffer).substr(1));
    previousY_ = s.TargetY;

    if (pass == Pass::Sizing) {
        s.TargetX = roundHalfEven(s.TargetX / s.DrillUnitFactor);
        s.TargetY = roundHalfEven(s.TargetY / s.DrillUnitFactor);
        s.ExtentX = std::max(s.ExtentX, s.TargetX);
        s.ExtentY = std::max(s.ExtentY, s.TargetY);
        return;
    }
    if (settings_.RadioButton2) {
        // The own diameter, read for every hole: o / 2 pixels at every scale, no tolerance.
        const std::int32_t own = boxInt(settings_.Edit4, box::OwnDiameter);
        const long double pen = penWidthUnits() * form_.unitsPerInch / 1016;  // scaled as tool diameters are
        s.HoleRadius = roundHalfEven((own * s.DrillUnitFactor + pen) / 2);
        cutDiameterMil_ = own;
    }
    Vrtej();
    recordHoleCentre();
    ++holesDrawn_;
    if (holeReachesLayer())
        ++holesOnLayer_;
}

// Whether the hole just drawn lies at least partly on the layer.
bool DrillReader::holeReachesLayer() const
{
    const long double x = s.TargetX / s.DrillUnitFactor + holeShiftX_;
    const long double row = s.ExtentY - 1 - s.TargetY / s.DrillUnitFactor + holeShiftY_;
    const long double r = std::abs(static_cast<long double>(s.HoleRadius)) / s.DrillUnitFactor + 1;
    return x + r >= 0 && x - r < s.ExtentX && row + r >= 0 && row - r < s.ExtentY;
}

// The centre of the hole just drawn, rounded to layer pixels as Vrtej rounds the shape's corners.
void DrillReader::recordHoleCentre()
{
    const long double f = s.DrillUnitFactor;
    const std::int64_t radius = s.HoleRadius > 0 ? roundHalfEven(s.HoleRadius / f) : 0;
    const std::int64_t row = std::int64_t(roundHalfEven(s.HoleFlippedY / f)) - 1;  // Vrtej set HoleFlippedY
    const long double cut = s.HoleRadius > 0 ? std::max<long double>(cutDiameterMil_, 0) / 1000 : 0;
    holeCentres_.push_back({roundHalfEven(s.TargetX / f), row, radius, s.TargetX / form_.unitsPerInch,
                            s.TargetY / form_.unitsPerInch, cut});
}

// A file that declares nothing: integers, the Y number after the one character that ends the X.
void DrillReader::readLegacyCoordinates(std::string rest)
{
    // A number with a decimal point is a value in the file's unit, however the digits are set.
    if (rest.find('.') != std::string::npos) {
        readDeclaredCoordinates(rest);
        return;
    }
    const ValResult x = valInt(rest);
    s.TargetX = x.value;
    s.ValCode = x.code;
    if (s.ValCode == 0) {
        s.TargetY = previousY_;  // X alone: Y stays as it was, as Excellon coordinates are modal
    } else {
        rest.erase(0, std::size_t(s.ValCode));  // the X number and the "Y"
        const ValResult y = valInt(rest);
        s.TargetY = y.value;
        s.ValCode = y.code;
    }
}

// A file that declares its unit or digits: numbers in the declared layout, X then an optional Y.
void DrillReader::readDeclaredCoordinates(std::string_view rest)
{
    const CoordinateNumber x = readCoordinate(rest, form_);
    s.TargetX = x.value;
    rest.remove_prefix(x.length);
    if (!rest.empty() && rest.front() == 'Y')
        s.TargetY = readCoordinate(rest.substr(1), form_).value;
    else
        s.TargetY = previousY_;  // X alone: Y stays as it was, as Excellon coordinates are modal
}

void DrillReader::restoreFindings(const DrillReader& kept)
{
    previousY_ = kept.previousY_;
    holesDrawn_ = kept.holesDrawn_;
    holesOnLayer_ = kept.holesOnLayer_;
    holeShiftX_ = kept.holeShiftX_;
    holeShiftY_ = kept.holeShiftY_;
    holeCentres_ = kept.holeCentres_;
    cutDiameterMil_ = kept.cutDiameterMil_;
    format_ = kept.format_;
    form_ = kept.form_;
    olderVersionSwitch_ = kept.olderVersionSwitch_;
}

}  // namespace korvelin
