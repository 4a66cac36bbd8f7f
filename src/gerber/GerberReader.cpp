/*
 * Reads the commands of a Gerber file in order and builds the layer's copper image. run() takes
 * commands from the scanner; command() passes %...% statements to extended(), which changes
 * settings, apertures and frames, and the others to data(), which splits them into words and calls
 * operation(). Draws, flashes and region contours then become polygons in target(): the innermost
 * open step-and-repeat or aperture block, else the layer. Settings last until changed, so a unit,
 * format or aperture counts from where it is read. StopReading ends the reading but keeps the
 * image so far, while a Fault becomes a GerberError.
 */
#include "gerber/GerberReader.h"

#include "gerber/Apertures.h"
#include "gerber/Fault.h"
#include "gerber/Geometry.h"
#include "gerber/Image.h"
#include "gerber/Macro.h"
#include "gerber/Scanner.h"
#include "gerber/Strokes.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace korvelin::gerber {

GerberError::GerberError(int line, const std::string& what)
    : Error("line " + std::to_string(line) + ": " + what), line_(line)
{
}

namespace {

// Thrown to end reading at a command that cannot be drawn.
struct StopReading {
    // Becomes Stop::reason; run() adds the line and the command as written.
    std::string reason;
};

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr() shortens itself to the text, so a text shorter than the prefix compares unequal
    // instead of throwing.
    return text.substr(0, prefix.size()) == prefix;
}

// How the file writes coordinates (%FS).
struct Format {
    // Set by T: coordinate() then fills missing digits with zeros on the right.
    bool trailingZerosOmitted = false;
    // Coordinates are relative when either this or G91 says so.
    bool incremental = false;
    int integerDigits[2] = {0, 0};  // X, Y
    int decimalDigits[2] = {0, 0};
};

Format parseFormat(std::string_view text)
{
    Format f;
    bool axes[2] = {false, false};
    // Starts behind "FS". "FSLAX36Y36" gives absolute coordinates with 3 integer and 6 decimal
    // digits on both axes.
    for (std::size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        if (c == 'L' || c == 'D')
            f.trailingZerosOmitted = false;
        else if (c == 'T')
            f.trailingZerosOmitted = true;
        else if (c == 'A')
            f.incremental = false;
        else if (c == 'I')
            f.incremental = true;
        else if ((c == 'X' || c == 'Y') && i + 2 < text.size() + 0 &&
                 std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
                 std::isdigit(static_cast<unsigned char>(text[i + 2]))) {
            // 0 for X, 1 for Y, the index used for the digit counts and by coordinate().
            const int axis = c == 'Y';
            f.integerDigits[axis] = text[i + 1] - '0';
            f.decimalDigits[axis] = text[i + 2] - '0';
            axes[axis] = true;
            i += 2;
        } else if ((c == 'N' || c == 'G' || c == 'M') && i + 1 < text.size() &&
                   std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            ++i;  // sequence number and code digit counts of old files
        } else {
            throw Fault("The format statement %" + std::string(text) + "% cannot be read");
        }
    }
    // Without both digit counts a coordinate without a decimal point could not be scaled.
    if (!axes[0] || !axes[1])
        throw Fault("The format statement %" + std::string(text) + "% gives no X and Y digits");
    return f;
}

double number(std::string_view text, const std::string& what)
{
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "5mm" is refused; from_chars also reads "inf" and "nan",
    // which isfinite() turns away.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        throw Fault(what + ": \"" + std::string(text) + "\" is not a number");
    return v;
}

// The values of letters in a text like "X3Y2I5.0J4.0".
std::map<char, std::string> letterValues(std::string_view text)
{
    std::map<char, std::string> out;
    char letter = 0;
    for (const char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            letter = c;
            // Creates the entry at once, so that a letter without a value is present with an empty
            // text, which number() refuses.
            out[letter];
        } else if (letter != 0) {
            out[letter] += c;
        } else {
            throw Fault("\"" + std::string(text) + "\" cannot be read");
        }
    }
    return out;
}

// Image settings of old files that leave the image as it is: positive polarity, no offset, no
// rotation, no mirroring, unit scale, the usual axes.
bool neutralImageSetting(const std::string& text)
{
    const std::string code = text.substr(0, 2);
    if (code == "IP")
        return text == "IPPOS";
    if (code == "AS")
        return text == "ASAXBY";
    if (code == "IR")
        return text.size() > 2 && number(std::string_view(text).substr(2), "Image rotation") == 0;
    // A scale factor is neutral at 1, offsets and mirroring at 0: "SFA1B1" and "OFA0B0" pass,
    // "MIA0B1" does not. A code with no letters after it counts as neutral.
    const double neutral = code == "SF" ? 1 : 0;
    for (const auto& [letter, value] : letterValues(std::string_view(text).substr(2)))
        if ((letter != 'A' && letter != 'B') || number(value, "Image setting") != neutral)
            return false;
    return true;
}

// An open step-and-repeat or aperture block. What is drawn while it is the innermost one gathers
// in its own image, until closeRepeat() copies that outwards or apertureBlock() makes an aperture
// of it.
struct Frame {
    enum class Kind { Repeat, Block };
    Kind kind;
    // Where the frame began, for the message about a block that is never closed.
    int line;
    Image image;
    // Copies and steps belong to a Repeat; a Block leaves them at their defaults.
    int copiesX = 1;
    int copiesY = 1;
    double stepX = 0;  // copper units
    double stepY = 0;
    int dcode = 0;  // of a block
};

class Reader {
public:
    // Members are made in the order of their declaration, so budget_ must stay declared before
    // layer_, which is handed it here.
    Reader(std::string_view bytes, std::size_t pointLimit) : scanner_(bytes), budget_(pointLimit), layer_(budget_, true)
    {
    }

    CopperLayer run();

private:
    void command(const Command& c);
    void extended(const std::vector<Block>& blocks);
    void data(const std::string& text);
    void operation(int op, std::optional<double> x, std::optional<double> y, std::optional<double> i,
                   std::optional<double> j);
    void draw(Point from, Point to, std::optional<Arc> arc);
    void flash(Point at);
    void defineAperture(std::string_view text);
    void stepAndRepeat(std::string_view text);
    void apertureBlock(std::string_view text);
    void closeRepeat();
    void closeContour();
    void endRegion();
    void finish(bool stopped);

    // Anything drawn has to go through here, or it would escape the repeat or block it stands in.
    Image& target() { return frames_.empty() ? layer_ : frames_.back()->image; }
    // An inch is 254,000 copper units. Lengths are converted when read, so a later change of unit
    // leaves earlier ones alone.
    double unitsPerFileUnit() const { return metric_ ? UnitsPerMm : 25.4 * UnitsPerMm; }
    double coordinate(const std::string& digits, int axis) const;
    const Aperture& currentAperture() const;
    // Takes mirroring, rotation and scale as they stand at the moment of the draw or flash, not at
    // the aperture's definition.
    Affine apertureMap(Point at) const { return Affine::aperture(mirrorX_, mirrorY_, rotation_, scale_, at); }

    Scanner scanner_;
    PointBudget budget_;
    Image layer_;
    CopperLayer out_;
    // The line errors are reported at; extended() moves it on to the statement it is working on.
    int line_ = 1;
    bool ended_ = false;

    std::optional<Format> format_;
    bool metric_ = true;
    bool incremental_ = false;  // G91
    // The current point in copper units, where the next draw begins.
    Point at_;
    // The number of the last G01, G02 or G03: straight, clockwise arc, counter-clockwise arc.
    int interpolation_ = 1;
    bool multiQuadrant_ = false;
    // 0 until the first D01, D02 or D03; repeated for coordinates that come without one.
    int lastOperation_ = 0;
    bool dark_ = true;
    bool mirrorX_ = false;
    bool mirrorY_ = false;
    double rotation_ = 0;
    double scale_ = 1;

    std::map<int, Aperture> apertures_;
    std::map<std::string, Macro> macros_;
    // 0 means none selected yet; real numbers begin at 10.
    int aperture_ = 0;

    bool inRegion_ = false;
    int regionLine_ = 0;
    // Counted over all contours of the region, not per contour, and reset by G36.
    std::size_t regionPoints_ = 0;
    std::vector<Point> contour_;

    // A stack with the innermost frame last.
    std::vector<std::unique_ptr<Frame>> frames_;
};

CopperLayer Reader::run()
{
    Command c;
    bool stopped = false;
    try {
        while (!ended_ && scanner_.next(c)) {
            line_ = c.line;
            // Caught per command, so that the command that stopped the reading is still at hand
            // for the report.
            try {
                command(c);
            } catch (const StopReading& stop) {
                // Puts back the asterisks that separate the blocks, so that two blocks "A" and "B"
                // read "A*B*".
                std::string written;
                for (const Block& b : c.blocks)
                    written += b.text + "*";
                out_.stop = Stop{line_, c.extended ? "%" + written + "%" : written, stop.reason};
                stopped = true;
                break;
            }
        }
        // Must come before flatten(): it copies the repeats still open into the layer.
        finish(stopped);
        out_.dark = layer_.flatten();
    } catch (const Fault& f) {
        // A fault that knows its own line keeps it; the others get the line being read.
        throw GerberError(f.line() > 0 ? f.line() : line_, f.what());
    } catch (const ClipperLib::clipperException&) {
        throw GerberError(line_, "A coordinate lies too far from the origin");
    }
    out_.metric = metric_;
    return out_;
}

// Closes whatever is open at the end, innermost first, so that a repeat inside a block lands in
// that block. After a stop, an open block is dropped and an open region's unfinished contour is
// left out; at a regular end both are faults.
void Reader::finish(bool stopped)
{
    if (inRegion_ && !stopped)
        throw Fault("Region started on line " + std::to_string(regionLine_) + " is never closed");
    while (!frames_.empty()) {
        if (frames_.back()->kind == Frame::Kind::Block) {
            if (!stopped)
                throw Fault("Aperture block started on line " + std::to_string(frames_.back()->line) +
                            " is never closed");
            frames_.pop_back();
        } else {
            closeRepeat();  // a step-and-repeat may run to the end of the file
        }
    }
}

void Reader::command(const Command& c)
{
    if (c.extended)
        extended(c.blocks);
    else if (!c.blocks.empty())
        data(c.blocks[0].text);
}

void Reader::extended(const std::vector<Block>& blocks)
{
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        const std::string& text = blocks[n].text;
        line_ = blocks[n].line;
        const std::string code = text.substr(0, 2);
        if (code == "AM") {
            std::vector<std::string> statements;
            std::vector<int> lines;
            // All remaining blocks are the macro's statements, hence the return below. Their lines
            // go along so that parseMacro() can tell where each one stands.
            for (std::size_t k = n + 1; k < blocks.size(); ++k) {
                statements.push_back(blocks[k].text);
                lines.push_back(blocks[k].line);
            }
            const std::string name = text.substr(2);
            // A later macro of the same name replaces this one for the %AD statements that follow.
            macros_[name] = parseMacro(name, statements, lines);
            return;
        }
        if (code == "FS") {
            format_ = parseFormat(text);
        } else if (code == "MO") {
            if (text == "MOMM")
                metric_ = true;
            else if (text == "MOIN")
                metric_ = false;
            else
                throw StopReading{"unknown unit"};
        } else if (code == "AD") {
            defineAperture(std::string_view(text).substr(2));
        } else if (code == "AB") {
            apertureBlock(std::string_view(text).substr(2));
        } else if (code == "LP") {
            if (text != "LPD" && text != "LPC")
                throw StopReading{"unknown polarity"};
            dark_ = text == "LPD";
        } else if (code == "LM") {
            // "N" contains neither X nor Y and so switches both mirrorings off.
            const std::string m = text.substr(2);
            if (m != "N" && m != "X" && m != "Y" && m != "XY")
                throw StopReading{"unknown mirroring"};
            mirrorX_ = m.find('X') != std::string::npos;
            mirrorY_ = m.find('Y') != std::string::npos;
        } else if (code == "LR") {
            rotation_ = number(std::string_view(text).substr(2), "Rotation");
        } else if (code == "LS") {
            scale_ = number(std::string_view(text).substr(2), "Scale");
            // Zero and negative scales are refused here; mirroring has its own command.
            if (!(scale_ > 0 && scale_ <= 1e6))
                throw Fault("The aperture scale " + text.substr(2) + " is out of range");
        } else if (code == "SR") {
            stepAndRepeat(std::string_view(text).substr(2));
        } else if (code == "TF" || code == "TA" || code == "TO" || code == "TD" || code == "IN" || code == "LN" ||
                   code == "IC" || text.empty()) {
            // Attributes, names and the input code: nothing to draw.
        } else if (code == "IP" || code == "OF" || code == "IR" || code == "MI" || code == "SF" || code == "AS") {
            // Old settings pass if they change nothing; any other would put the copper in the
            // wrong place, so reading stops.
            if (!neutralImageSetting(text))
                throw StopReading{"image transformations of old files are not supported"};
        } else {
            throw StopReading{"unknown command"};
        }
    }
}

// Splits a definition such as "D10C,0.5": the digits give 10, the text up to the comma the name
// "C", the rest the values. Sizes are converted with the unit in force here. A number defined
// again replaces the earlier aperture.
void Reader::defineAperture(std::string_view text)
{
    if (text.empty() || text[0] != 'D')
        throw Fault("The aperture definition %AD" + std::string(text) + "% has no D number");
    std::size_t i = 1;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    int d = 0;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + i, d);
    // Numbers below 10 are refused because data() takes D01 to D03 as operations.
    if (ec != std::errc() || d < 10)
        throw Fault("The aperture definition %AD" + std::string(text) + "% has no valid D number (10 or more)");
    const std::size_t comma = text.find(',', i);
    const std::string name(text.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
    const std::string_view valueText = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const std::string label = "Aperture D" + std::to_string(d);
    std::vector<double> values;
    try {
        values = apertureValues(valueText);
    } catch (const Fault& f) {
        // Raised anew to name the aperture; the new fault carries no line, so run() reports the
        // current one.
        throw Fault(label + ": " + f.what());
    }
    // The standard letters are tested first, so a macro with one of these names is not reached.
    if (name == "C" || name == "R" || name == "O" || name == "P") {
        try {
            apertures_[d] = standardAperture(name[0], values, unitsPerFileUnit());
        } catch (const Fault& f) {
            throw Fault(label + ": " + f.what());
        }
        return;
    }
    // The macro must have been defined earlier in the file, as it is drawn right here with this
    // aperture's values.
    const auto macro = macros_.find(name);
    if (macro == macros_.end())
        throw Fault(label + " uses the macro \"" + name + "\", which is not defined");
    apertures_[d] = shapeAperture(name, drawMacro(macro->second, values, unitsPerFileUnit(), budget_.limit()));
}

void Reader::stepAndRepeat(std::string_view text)
{
    // A new statement ends the repeat before it, so repeats do not nest directly; one inside a
    // block inside another repeat does.
    if (!frames_.empty() && frames_.back()->kind == Frame::Kind::Repeat)
        closeRepeat();
    if (text.empty())
        return;
    // In millimetres "X3Y2I5.0J4.0" asks for 6 copies with steps of 50,000 and 40,000 units.
    // Missing counts are 1, missing steps 0.
    auto values = letterValues(text);
    const double nx = values.count('X') ? number(values['X'], "Step and repeat") : 1;
    const double ny = values.count('Y') ? number(values['Y'], "Step and repeat") : 1;
    // Multiplied as doubles and tested before the casts below, so that huge counts cannot overflow
    // an int.
    if (!(nx >= 1 && ny >= 1 && nx * ny <= MaxRepeatCopies) || nx != std::floor(nx) || ny != std::floor(ny))
        throw Fault("Step and repeat " + std::string(text) + " asks for a bad number of copies (1 to " +
                    std::to_string(MaxRepeatCopies) + " in all)");
    // A single copy needs no frame: what follows goes straight to the enclosing image.
    if (nx == 1 && ny == 1)
        return;
    if (frames_.size() >= MaxBlockDepth)
        throw Fault("Blocks are nested too deeply");
    auto frame = std::make_unique<Frame>(Frame{Frame::Kind::Repeat, line_, Image(budget_, false)});
    frame->copiesX = static_cast<int>(nx);
    frame->copiesY = static_cast<int>(ny);
    const double k = unitsPerFileUnit();
    frame->stepX = values.count('I') ? number(values['I'], "Step and repeat") * k : 0;
    frame->stepY = values.count('J') ? number(values['J'], "Step and repeat") * k : 0;
    frames_.push_back(std::move(frame));
}

void Reader::closeRepeat()
{
    // Taken off the stack first, because target() must now mean the enclosing image and not the
    // repeat itself.
    std::unique_ptr<Frame> frame = std::move(frames_.back());
    frames_.pop_back();
    const std::vector<Run> runs = frame->image.takeRuns();
    std::size_t points = 0;
    for (const Run& run : runs)
        for (const Path& path : run.shapes)
            points += path.size();
    // The points of all copies are checked against the budget before the first copy is made.
    budget_.check(points, static_cast<std::size_t>(frame->copiesX) * frame->copiesY);
    for (int iy = 0; iy < frame->copiesY; ++iy)
        for (int ix = 0; ix < frame->copiesX; ++ix) {
            // With 3 by 2 copies and steps of 50,000 and 40,000 the last one is moved by (100,000,
            // 40,000).
            Affine shift;
            shift.tx = ix * frame->stepX;
            shift.ty = iy * frame->stepY;
            // Each copy replays its runs in their order, so that clear shapes keep their place
            // after the dark ones they follow. An unmoved copy skips the mapping.
            for (const Run& run : runs)
                target().add(run.dark, shift.identity() ? run.shapes : transformed(run.shapes, shift));
        }
}

// A D number opens a block, an empty text closes the innermost one. Blocks may nest, up to
// MaxBlockDepth frames together with the repeats.
void Reader::apertureBlock(std::string_view text)
{
    if (!text.empty()) {
        int d = 0;
        const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), d);
        if (text[0] != 'D' || ec != std::errc() || end != text.data() + text.size() || d < 10)
            throw Fault("The aperture block %AB" + std::string(text) + "% has no valid D number (10 or more)");
        if (frames_.size() >= MaxBlockDepth)
            throw Fault("Blocks are nested too deeply");
        auto frame = std::make_unique<Frame>(Frame{Frame::Kind::Block, line_, Image(budget_, false)});
        frame->dcode = d;
        frames_.push_back(std::move(frame));
        return;
    }
    // A repeat begun inside the block has to be ended before this, since the block must be the
    // innermost frame.
    if (frames_.empty() || frames_.back()->kind != Frame::Kind::Block)
        throw Fault("%AB% ends an aperture block that was never started");
    std::unique_ptr<Frame> frame = std::move(frames_.back());
    frames_.pop_back();
    Aperture block;
    block.kindName = "block";
    // The runs keep their polarity, which flash() combines with the one in force then.
    block.image = frame->image.takeRuns();
    // Entered under its number at the end, so a flash of that number within the block finds an
    // earlier definition or none.
    apertures_[frame->dcode] = std::move(block);
}

// Converts a coordinate to copper units. With 3 and 6 digits in millimetres, "1500000" is 1.5 mm
// or 15,000 units; with trailing zeros omitted, "15" is first filled up to "150000000", which is
// 150 mm.
double Reader::coordinate(const std::string& text, int axis) const
{
    if (!format_)
        throw Fault("Coordinates come before the format statement (%FS)");
    double value = 0;
    // A number with a decimal point is taken as written and the digit counts play no part.
    if (text.find('.') != std::string::npos) {
        value = number(text, "Coordinate");
    } else {
        std::string_view digits = text;
        // The sign comes off first, so that it does not count as a digit when zeros are filled in.
        const bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+'))
            digits.remove_prefix(1);
        // 18 digits fit a 64-bit integer. The fill cannot exceed that either, as two one-digit
        // counts add up to 18 at most.
        if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            throw Fault("The coordinate \"" + text + "\" cannot be read");
        std::string padded(digits);
        const std::size_t width = format_->integerDigits[axis] + format_->decimalDigits[axis];
        if (format_->trailingZerosOmitted && padded.size() < width)
            padded.append(width - padded.size(), '0');
        value = static_cast<double>(std::stoll(padded)) / std::pow(10.0, format_->decimalDigits[axis]);
        if (negative)
            value = -value;
    }
    value *= unitsPerFileUnit();
    if (!(std::fabs(value) <= MaxCoordinate))
        throw Fault("The coordinate \"" + text + "\" lies too far from the origin");
    return value;
}

// Splits a command into letter and number pairs. Modes take effect as they are met, while
// coordinates are collected and used once at the end: "G01X100Y200D01" sets straight lines, then
// draws to the point.
void Reader::data(const std::string& text)
{
    // Tested before the splitting, since a comment may hold any text. "G4" followed by another
    // digit is a different code.
    if (startsWith(text, "G04") || (startsWith(text, "G4") && (text.size() == 2 || !std::isdigit(text[2]))))
        return;  // a comment
    std::optional<double> x, y, i, j;
    std::optional<int> op;
    std::size_t p = 0;
    while (p < text.size()) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[p++])));
        const std::size_t start = p;
        while (p < text.size() && (std::isdigit(static_cast<unsigned char>(text[p])) || text[p] == '-' ||
                                   text[p] == '+' || text[p] == '.'))
            ++p;
        const std::string value = text.substr(start, p - start);
        if (letter == 'X' || letter == 'Y' || letter == 'I' || letter == 'J') {
            const double v = coordinate(value, letter == 'Y' || letter == 'J');
            (letter == 'X' ? x : letter == 'Y' ? y : letter == 'I' ? i : j) = v;
            continue;
        }
        int code = -1;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), code);
        // The number must be a whole one, so "G1.5" or a bare letter stops the reading.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size())
            throw StopReading{"unknown command"};
        if (letter == 'G') {
            switch (code) {
            case 1:
            case 2:
            case 3:
                interpolation_ = code;
                break;
            case 36:
                // A second G36 inside an open region is ignored and the contour begun goes on.
                if (!inRegion_) {
                    inRegion_ = true;
                    regionLine_ = line_;
                    regionPoints_ = 0;
                    contour_.clear();
                }
                break;
            case 37:
                endRegion();
                break;
            case 70:
            case 71:
                // G71 means millimetres, G70 inches, as %MO does.
                metric_ = code == 71;
                break;
            case 74:
            case 75:
                multiQuadrant_ = code == 75;
                break;
            case 90:
            case 91:
                incremental_ = code == 91;
                break;
            case 54:
            case 55:
                break;  // "select aperture" and "prepare flash" of old files: the D code does it
            default:
                throw StopReading{"unknown G code"};
            }
        } else if (letter == 'D') {
            if (code >= 1 && code <= 3)
                op = code;
            else if (code >= 10)
                aperture_ = code;
            else
                throw StopReading{"unknown D code"};
        } else if (letter == 'M') {
            // run() ends after this command; an operation in the same text is still carried out.
            if (code == 0 || code == 2)
                ended_ = true;
            else if (code != 1)
                throw StopReading{"unknown M code"};
        } else if (letter == 'N') {
            // a sequence number of old files
        } else {
            throw StopReading{"unknown command"};
        }
    }
    const bool moves = x || y || i || j;
    if (!op && moves) {
        op = lastOperation_ != 0 ? lastOperation_ : 2;  // older files: the last operation, at first a move
    }
    // An operation needs no coordinates: a bare D03 flashes at the current point. Selecting an
    // aperture alone does nothing here.
    if (op)
        operation(*op, x, y, i, j);
}

void Reader::operation(int op, std::optional<double> x, std::optional<double> y, std::optional<double> i,
                       std::optional<double> j)
{
    lastOperation_ = op;
    const bool relative = incremental_ || (format_ && format_->incremental);
    // A coordinate that is not given keeps its value. From (10,000, 20,000) an incremental X of
    // 5,000 leads to (15,000, 20,000).
    Point to = at_;
    if (x)
        to.x = relative ? at_.x + *x : *x;
    if (y)
        to.y = relative ? at_.y + *y : *y;
    // Checked again because increments that are each in range can add up beyond it.
    if (!(std::fabs(to.x) <= MaxCoordinate && std::fabs(to.y) <= MaxCoordinate))
        throw Fault("A coordinate lies too far from the origin");
    const Point from = at_;
    std::optional<Arc> arc;
    if (op == 1 && interpolation_ != 1) {
        const Point offset{i.value_or(0), j.value_or(0)};
        const bool clockwise = interpolation_ == 2;
        arc = multiQuadrant_ ? multiQuadrantArc(from, to, offset, clockwise)
                             : singleQuadrantArc(from, to, offset, clockwise);
    }
    if (inRegion_) {
        // Inside a region no aperture is used: draws extend the contour and a move closes it.
        if (op == 3)
            throw StopReading{"a flash inside a region"};
        if (op == 2) {
            closeContour();
        } else {
            // The first draw of a contour also records where it starts; later draws start at the
            // point already stored.
            if (contour_.empty())
                contour_.push_back(from);
            if (arc)
                appendArcTo(contour_, *arc, to);
            else
                contour_.push_back(to);
            // An arc is counted by its chords, so that a few long arcs cannot slip past the limit.
            regionPoints_ += arc ? static_cast<std::size_t>(arcSegments(std::max(arc->r0, arc->r1), arc->sweep)) : 1;
            if (regionPoints_ > MaxRegionPoints)
                throw Fault("Region started on line " + std::to_string(regionLine_) + " has more than " +
                            std::to_string(MaxRegionPoints) + " points");
        }
    } else if (op == 1) {
        draw(from, to, arc);
    } else if (op == 3) {
        flash(to);
    }
    // Moved on last, as the draw and the arc above need the old point.
    at_ = to;
}

const Aperture& Reader::currentAperture() const
{
    if (aperture_ == 0)
        throw Fault("A draw or flash comes before any aperture is selected");
    // Looked up at use, so selecting an undefined number matters only once something is drawn with
    // it.
    const auto found = apertures_.find(aperture_);
    if (found == apertures_.end())
        throw Fault("Aperture D" + std::to_string(aperture_) + " is used but never defined");
    return found->second;
}

void Reader::draw(Point from, Point to, std::optional<Arc> arc)
{
    const Aperture& ap = currentAperture();
    // Counts commands, not shapes: the copies of a repeat add nothing.
    ++out_.commands;
    if (ap.kind == Aperture::Kind::Circle) {
        // A circle looks the same however it is mirrored or turned, so the scale alone matters.
        const double w = ap.width * scale_;
        target().add(dark_, arc ? sweepCircle(*arc, from, to, w) : sweepCircle(from, to, w));
        return;
    }
    const std::string which = "D" + std::to_string(aperture_) + " (" + ap.kindName + ")";
    if (ap.kind == Aperture::Kind::Rectangle && !arc) {
        // The outline is mapped around the origin; sweepConvex() then takes it along the line.
        const Paths shape = transformed(ap.image.empty() ? Paths{} : ap.image[0].shapes, apertureMap({0, 0}));
        if (!shape.empty())
            target().add(dark_, sweepConvex(shape[0], from, to));
        return;
    }
    // Takes back the count, since nothing was drawn.
    --out_.commands;
    throw StopReading{arc ? "an arc drawn with aperture " + which + ": only round apertures can draw arcs"
                          : "a line drawn with aperture " + which + ": only round and rectangular apertures can draw"};
}

// Places the aperture's runs at the point with the current mirroring, rotation and scale. A flash
// counts as one command however many runs it has.
void Reader::flash(Point at)
{
    const Aperture& ap = currentAperture();
    ++out_.commands;
    const Affine map = apertureMap(at);
    // Under clear polarity the aperture is inverted: its dark runs are added as clear and its
    // clear runs as dark.
    for (const Run& run : ap.image)
        target().add(run.dark == dark_, transformed(run.shapes, map));
}

// Adds the contour collected so far, in the polarity in force now. Fewer than three points enclose
// nothing and are dropped.
void Reader::closeContour()
{
    if (contour_.size() >= 3) {
        Path path = toPath(contour_);
        // Rounding may flatten a thin contour to no area; such a one is skipped. The file may draw
        // contours in either direction, so the rest are turned the same way.
        if (ClipperLib::Area(path) != 0) {
            makePositive(path);
            target().add(dark_, std::move(path));
        }
    }
    // Emptied even when nothing was added, so that the next draw begins a new contour at its own
    // start.
    contour_.clear();
}

void Reader::endRegion()
{
    // A G37 without an open region is ignored.
    if (!inRegion_)
        return;
    closeContour();
    inRegion_ = false;
    // The whole region is one command, whatever the number of its contours.
    ++out_.commands;
}

}  // namespace

// Accepts a text whose first statement, after any %TF and %MO statements, is %FS or a G04 comment.
// "%MOMM*%" followed by "%FS" passes.
bool looksLikeGerber(std::string_view head)
{
    std::size_t p = 0;
    const auto skipSpace = [&] {
        while (p < head.size() && std::isspace(static_cast<unsigned char>(head[p])))
            ++p;
    };
    for (;;) {
        skipSpace();
        const std::string_view rest = head.substr(p);
        if (startsWith(rest, "%FS") || startsWith(rest, "G04"))
            return true;
        if (!startsWith(rest, "%TF") && !startsWith(rest, "%MO"))
            return false;
        const std::size_t close = head.find('%', p + 1);
        // A statement cut off at the end of `head` gives no answer and counts as no.
        if (close == std::string_view::npos)
            return false;
        // Goes on behind the closing percent sign, so each round moves forward and the loop ends.
        p = close + 1;
    }
}

CopperLayer readGerber([[maybe_unused]] const std::string& name, std::string_view bytes, std::size_t pointLimit)
{
    // A Reader carries the state of one file, so each call makes its own and runs it once.
    return Reader(bytes, pointLimit).run();
}

}  // namespace korvelin::gerber
