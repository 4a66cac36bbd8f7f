#include "hpgl/HpglEngine.h"

#include "hpgl/Arc.h"
#include "hpgl/FullHpgl.h"
#include "hpgl/LiftRecorder.h"
#include "platform/Convert.h"
#include "platform/Errors.h"

#include <algorithm>
#include <string>

namespace korvelin {

namespace {
// The stepper's products 10 x i x span reach 10 x 2^64 between the extremes of 32-bit coordinates.
__extension__ typedef __int128 WideInt;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Command reader

template <class Handler>
void HpglEngine::readCommands(Handler handle)
{
    ByteFile& file = s.InputIsMask ? s.MaskFile : s.SourceFile;
    s.CommandBuffer.clear();
    wholeText_.clear();
    wholeTextCut_ = false;
    const std::size_t textLimit = s.FullHpglMode ? FullTextLimit : ArcTextLimit;
    s.ReadCount = 1;
    commandCount_ = 0;
    if (s.FileLength <= 0)
        throw IoError(IoError::ReadBeyondEnd);  // nothing to read: the first read fails
    for (;;) {
        s.CurrentChar = file.readByte();
        ++s.ReadCount;
        // Control characters never enter a command; the buffer keeps its first 20 characters.
        if (s.CurrentChar > 31 && s.CommandBuffer.size() < CommandLimit) {
            if (s.CommandBuffer.empty())
                commandStart_ = s.ReadCount - 2;
            s.CommandBuffer.push_back(char(s.CurrentChar));
        }
        // The same characters for an arc's parameters (or, in the full mode, any command's),
        // which may not fit in 20.
        if (s.CurrentChar > 31) {
            if (wholeText_.size() < textLimit)
                wholeText_.push_back(char(s.CurrentChar));
            else
                wholeTextCut_ = true;
        }
        // Spaces before a command's first other character are dropped.
        if (s.CommandBuffer.size() == 1 && s.CommandBuffer[0] == ' ') {
            s.CommandBuffer.clear();
            wholeText_.clear();
        }
        // Every byte is read: the last one completes whatever the buffer holds.
        const bool endOfFile = s.ReadCount > s.FileLength;
        if (s.CurrentChar != ';' && !endOfFile)
            continue;
        s.CommandText = s.CommandBuffer;
        s.Mnemonic = s.CommandBuffer.substr(0, 2);
        ++commandCount_;
        if (!handle())
            return;
        s.CommandBuffer.clear();
        wholeText_.clear();
        wholeTextCut_ = false;
        if (endOfFile)
            return;
    }
}

void HpglEngine::Parametry()
{
    auto readNumber = [this]() {
        const ValResult r = valInt(s.CommandBuffer);
        s.ValCode = r.code;
        s.NumberText = s.ValCode == 0 ? s.CommandBuffer : s.CommandBuffer.substr(0, std::size_t(s.ValCode - 1));
        s.NumberText.resize(std::min(s.NumberText.size(), CommandLimit));
        return r.value;
    };
    std::int32_t x = readNumber();
    if (s.ValCode != 0)
        s.CommandBuffer.erase(0, std::min<std::size_t>(std::size_t(s.ValCode), s.CommandBuffer.size()));
    std::int32_t y = readNumber();
    s.TargetX = roundHalfEven(static_cast<long double>(x) / s.ScaleDivisor);
    s.TargetY = roundHalfEven(static_cast<long double>(y) / s.ScaleDivisor);
}

void HpglEngine::XYmax()
{
    s.CommandBuffer.clear();
    s.ReadCount = 1;
    s.ExtentX = 0;
    s.ExtentY = 0;
    if (s.FullHpglMode) {
        ExtentsPen measure(s);
        FullHpgl full(measure, s.ScaleDivisor);
        readCommands([this, &full]() {
            if (!wholeTextCut_)
                full.command(wholeText_);  // every command is measured, as in the default mode
            return true;
        });
        sizeWorkBitmapWithMargin(s);
        return;
    }
    Point pen;
    readCommands([this, &pen]() {
        if (s.Mnemonic == "PA") {
            s.CommandBuffer.erase(0, 3);
            Parametry();
            s.ExtentX = std::max(s.ExtentX, s.TargetX);
            s.ExtentY = std::max(s.ExtentY, s.TargetY);
            pen = {s.TargetX, s.TargetY};
        } else if (s.ArcMode) {
            followPen(pen);
        }
        return true;
    });
    sizeWorkBitmapWithMargin(s);
}

// An arc starts at the pen, so the extents pass moves a pen of its own as the interpreter does.
void HpglEngine::followPen(Point& pen)
{
    if (s.Mnemonic == "IN") {
        pen = {};
    } else if (s.Mnemonic == "AA" && cutArc(pen)) {
        for (const Point& end : arcEnds_) {
            s.ExtentX = std::max(s.ExtentX, end.x);
            s.ExtentY = std::max(s.ExtentY, end.y);
        }
        pen = arcEnds_.back();
    }
}

// ---------------------------------------------------------------------------------------------
// Arcs

bool HpglEngine::cutArc(Point start)
{
    // A text cut at ArcTextLimit may have lost digits: such an arc counts as malformed.
    const std::optional<ArcParameters> arc = wholeTextCut_ ? std::nullopt : readArc(wholeText_);
    if (!arc)
        return false;
    // The centre is scaled and rounded like a PA target.
    const Point centre{roundHalfEven(arc->centreX / s.ScaleDivisor), roundHalfEven(arc->centreY / s.ScaleDivisor)};
    chordEnds(start, centre, arc->sweep, arc->chord, arcEnds_);
    return true;
}

void HpglEngine::drawArc()
{
    // Every chord is a PA segment to its end: stepped, plotted, masked and written like one.
    for (const Point& end : arcEnds_) {
        s.TargetX = end.x;
        s.TargetY = end.y;
        Pohyb();
        if (s.OutputMode)
            applyPaRule("PA " + std::to_string(end.x) + "," + std::to_string(end.y) + ";");
    }
}

// ---------------------------------------------------------------------------------------------
// Interpreter and output rules

void HpglEngine::Kresleni()
{
    s.PenX = s.TargetX = s.PenY = s.TargetY = 0;
    s.PenDown = false;
    s.OutputPenDown = false;
    s.PendingCommand.clear();  // a pen-up move held by an earlier run never leaks into this one
    s.StoppedAt.reset();
    if (s.FullHpglMode) {
        StrokePen pen(*this);
        FullHpgl full(pen, s.ScaleDivisor);
        readCommands([this, &full]() { return interpretFull(full); });
        return;
    }
    readCommands([this]() { return interpret(); });
}

bool HpglEngine::interpret()
{
    const std::string& m = s.Mnemonic;
    if (m == "PA") {
        s.CommandBuffer.erase(0, 3);
        Parametry();
        Pohyb();
        if (s.OutputMode)
            applyPaRule(s.CommandText);
    } else if (s.ArcMode && m == "AA") {
        if (cutArc({s.PenX, s.PenY}))
            drawArc();  // a malformed arc is passed over: the pen stays
    } else if (m == "IN") {
        s.PenX = s.PenY = s.TargetX = s.TargetY = 0;
        s.PenDown = false;
        if (s.OutputMode)
            applyGeneralRule();
    } else if (m == "PU") {
        s.PenDown = false;
        if (s.OutputMode)
            applyPuRule();
    } else if (m == "PD") {
        s.PenDown = true;
        s.OutputPenDown = true;
        Plotting();
        if (s.OutputMode)
            applyGeneralRule();
    } else if (m == "SP" || m == "IP" || m == "SC" || m.empty() || (s.ArcMode && m == "VS")) {
        if (s.OutputMode)
            applyGeneralRule();
    } else {
        s.StoppedAt = InterpretationStop{s.CommandText, commandStart_, commandCount_};
        return false;
    }
    return true;
}

void HpglEngine::writeLine(const std::string& text)
{
    s.OutputFile->writeLine(text);
    if (s.Recorder)
        s.Recorder->written(text, Point{s.PenX, s.PenY});
}

void HpglEngine::applyPuRule()
{
    if (s.OutputPenDown)
        writeLine(s.CommandText);
    s.OutputPenDown = false;
}

void HpglEngine::applyPaRule(const std::string& text)
{
    if (!s.PenDown && !s.OutputPenDown)
        s.PendingCommand = text;  // a run of pen-up moves collapses into its last one
    else if (s.OutputPenDown)
        writeLine(text);          // also after an IN left the output pen down
}

void HpglEngine::applyGeneralRule()
{
    // Written unless the pen is lifted over the mask; once, also after an IN left the output
    // pen down.
    if (!(s.PenDown && !s.OutputPenDown))
        writeLine(s.PendingCommand + s.CommandText);
    s.PendingCommand.clear();
}

// ---------------------------------------------------------------------------------------------
// Pen stepper and plotter

void HpglEngine::Pohyb()
{
    s.SignX = s.TargetX < s.PenX ? -1 : 1;
    s.SignY = s.TargetY < s.PenY ? -1 : 1;
    s.SpanX = std::abs(static_cast<std::int64_t>(s.PenX) - s.TargetX);
    s.SpanY = std::abs(static_cast<std::int64_t>(s.PenY) - s.TargetY);
    if (!s.PenDown) {
        // A pen-up move plots nothing and tests nothing: the pen goes straight to the target.
        s.PenX = s.TargetX;
        s.PenY = s.TargetY;
        return;
    }
    const SegmentNote note(s.OutputMode ? s.Recorder : nullptr, Point{s.PenX, s.PenY}, Point{s.TargetX, s.TargetY});
    if (s.SpanX < s.SpanY)
        Krokujy();
    else if (s.SpanX + s.SpanY != 0)
        Krokujx();
}

void HpglEngine::Krokujx()
{
    stepSegment(true);
}

void HpglEngine::Krokujy()
{
    stepSegment(false);
}

std::int64_t HpglEngine::minorAt(bool alongX, std::int64_t i) const
{
    // i x span(minor) / span(major), rounded with halves up, from the segment's start.
    const std::int64_t spanMajor = alongX ? s.SpanX : s.SpanY;
    const std::int64_t spanMinor = alongX ? s.SpanY : s.SpanX;
    const WideInt product = static_cast<WideInt>(10) * i * spanMinor;
    return static_cast<std::int64_t>((product / spanMajor + 5) / 10);
}

void HpglEngine::stepSegment(bool alongX)
{
    std::int64_t& covered = alongX ? s.CoveredY : s.CoveredX;
    std::int64_t& indexMajor = alongX ? s.StepIndexX : s.StepIndexY;
    std::int64_t& indexMinor = alongX ? s.StepIndexY : s.StepIndexX;
    const std::int64_t span = alongX ? s.SpanX : s.SpanY;
    const std::int32_t signMajor = alongX ? s.SignX : s.SignY;
    const std::int32_t signMinor = alongX ? s.SignY : s.SignX;
    covered = 0;
    if (span <= 0)
        return;

    // The steps whose major coordinate can touch a raster; outside them nothing is drawn and
    // every mask test is clear, so those runs are passed over in one move.
    const std::int64_t start = alongX ? s.PenX : s.PenY;
    const int reach = s.DrawTarget ? std::max(1, s.DrawTarget->canvas().pen.width) : 1;
    std::int64_t low = 0;
    std::int64_t high = 0;  // exclusive
    if (alongX) {
        high = s.DrawTarget ? s.DrawTarget->picture().width() : 0;
        if (s.OutputMode)
            high = std::max<std::int64_t>(high, img.Image3.picture().width());
    } else {
        high = s.DrawTarget ? s.DrawTarget->height() : 0;
        if (s.OutputMode) {
            low = std::min<std::int64_t>(0, img.Image1.height() - img.Image3.picture().height());
            high = std::max<std::int64_t>(high, img.Image1.height());
        }
    }
    low -= reach;
    high += reach;
    std::int64_t first = signMajor > 0 ? low - start : start - high + 1;
    std::int64_t last = signMajor > 0 ? high - 1 - start : start - low;
    first = std::max<std::int64_t>(first, 1);
    last = std::min<std::int64_t>(last, span);

    if (first > last) {
        skipOutsideRun(alongX, 1, span);
        return;
    }
    if (first > 1)
        skipOutsideRun(alongX, 1, first - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t c = minorAt(alongX, i);
        indexMajor = i;
        indexMinor = c - covered;
        covered = c;
        if (alongX) {
            s.StepX = s.SignX;
            s.StepY = std::int32_t(s.SignY * indexMinor);
        } else {
            s.StepY = s.SignY;
            s.StepX = std::int32_t(s.SignX * indexMinor);
        }
        Vystup();
    }
    if (last < span)
        skipOutsideRun(alongX, last + 1, span);
    (void)signMinor;
}

void HpglEngine::skipOutsideRun(bool alongX, std::int64_t first, std::int64_t last)
{
    std::int64_t& covered = alongX ? s.CoveredY : s.CoveredX;
    std::int32_t& major = alongX ? s.PenX : s.PenY;
    std::int32_t& minor = alongX ? s.PenY : s.PenX;
    const std::int32_t signMajor = alongX ? s.SignX : s.SignY;
    const std::int32_t signMinor = alongX ? s.SignY : s.SignX;
    const std::int64_t minorStart = minor - static_cast<std::int64_t>(signMinor) * covered;
    const std::int64_t majorBefore = major;

    if (s.OutputMode && s.PenDown) {
        // The first position of the run is clear: an output pen that is up goes down there.
        major = std::int32_t(majorBefore + signMajor);
        minor = std::int32_t(minorStart + signMinor * minorAt(alongX, first));
        s.PixelClear = true;
        s.Transition = s.OutputPenDown ? 0 : 2;
        if (s.Transition == 2)
            writeLine("PA " + std::to_string(s.PenX) + "," + std::to_string(s.PenY) + ";PD;");
        s.OutputPenDown = true;
    }
    covered = minorAt(alongX, last);
    major = std::int32_t(majorBefore + signMajor * (last - first + 1));
    minor = std::int32_t(minorStart + signMinor * covered);
}

void HpglEngine::Vystup()
{
    s.PenX += s.StepX;
    s.PenY += s.StepY;
    Plotting();
}

void HpglEngine::Plotting()
{
    if (!s.PenDown)
        return;  // a pen-up position only moves the canvas's current position
    if (s.OutputMode)
        plotMaskHalf();
    plotDrawHalf();
}

void HpglEngine::plotMaskHalf()
{
    const std::int64_t row = static_cast<std::int64_t>(img.Image1.height()) - s.PenY - 1;
    const Bitmap& work = img.Image3.picture();
    // A position outside the work raster counts as clear.
    bool clear = true;
    if (row >= 0 && row < work.height() && s.PenX >= 0 && s.PenX < work.width())
        clear = work.row(int(row))[3 * std::size_t(s.PenX) + 2] >= 250;
    s.PixelClear = clear;
    s.Transition = std::uint8_t((s.OutputPenDown != s.PixelClear) * (s.PixelClear + 1));
    if (s.Mnemonic == "PD")
        s.Transition = 0;
    if (s.Transition != 0)
        writeLine("PA " + std::to_string(s.PenX) + "," + std::to_string(s.PenY) + ";" +
                  (s.Transition == 1 ? "PU;" : "PD;"));
    s.OutputPenDown = s.PixelClear;
}

void HpglEngine::plotDrawHalf()
{
    LayerImage& target = *s.DrawTarget;
    Canvas& canvas = target.canvas();
    canvas.pen.color = s.PenColor;
    const std::int64_t row = static_cast<std::int64_t>(target.height()) - s.PenY - 1;
    if (canvas.pen.width <= 1) {
        if (row >= 0 && row < target.picture().height())
            target.picture().setPixel(s.PenX, int(row), s.PenColor);
        return;
    }
    const int reach = canvas.pen.width;
    if (row < -reach || row > target.picture().height() + reach || s.PenX < -reach ||
        s.PenX > target.picture().width() + reach)
        return;
    canvas.moveTo(s.PenX, int(row));
    canvas.lineTo(s.PenX + 1, int(row));
    canvas.moveTo(s.PenX, int(row));
}

}  // namespace korvelin
