#include "hpgl/HpglEngine.h"

#include "hpgl/Arc.h"
#include "hpgl/FullHpgl.h"
#include "hpgl/LiftRecorder.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/WorkBudget.h"

#include <algorithm>
#include <string>

namespace korvelin {

// ---------------------------------------------------------------------------------------------
// Command reader

template <class Handler>
void HpglEngine::readCommands(Handler handle)
{
    ByteFile& file = s.InputIsMask ? s.MaskFile : s.SourceFile;
    s.CommandBuffer.clear();
    wholeText_.clear();
    wholeTextCut_ = false;
    quotedText_.clear();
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
            if (s.CommandBuffer.empty() && quotedText_.empty())
                commandStart_ = s.ReadCount - 2;
            s.CommandBuffer.push_back(char(s.CurrentChar));
        }
        // A stop shows the escape bytes among them, as \x1B.
        if ((s.CurrentChar > 31 || s.CurrentChar == HpglTokenizer::Esc) && quotedText_.size() < CommandLimit) {
            if (s.CurrentChar == HpglTokenizer::Esc && s.CommandBuffer.empty() && quotedText_.empty())
                commandStart_ = s.ReadCount - 2;
            quotedText_.push_back(char(s.CurrentChar));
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
            if (!quotedText_.empty() && quotedText_.back() == ' ')
                quotedText_.pop_back();
        }
        // Every byte is read: the last one completes whatever the buffer holds.
        const bool endOfFile = s.ReadCount > s.FileLength;
        if (s.CurrentChar != ';' && !endOfFile)
            continue;
        s.CommandText = s.CommandBuffer;
        s.Mnemonic = s.CommandBuffer.substr(0, 2);
        ++commandCount_;
        WorkBudget::reached(s.ReadCount - 1, s.FileLength);
        if (!handle())
            return;
        s.CommandBuffer.clear();
        wholeText_.clear();
        wholeTextCut_ = false;
        quotedText_.clear();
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
    // At scale 100 (divisor 1) the quotient is the number itself.
    const auto scaled = [this](std::int32_t v) {
        return s.ScaleDivisor == 1.0 ? v : roundHalfEven(static_cast<long double>(v) / s.ScaleDivisor);
    };
    s.TargetX = scaled(x);
    s.TargetY = scaled(y);
}

void HpglEngine::XYmax()
{
    s.CommandBuffer.clear();
    s.ReadCount = 1;
    s.ExtentX = 0;
    s.ExtentY = 0;
    if (s.FullHpglMode) {
        measureFull();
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
    s.NotDrawn.clear();
    if (s.FullHpglMode) {
        drawFull();
    } else {
        readCommands([this]() { return interpret(); });
    }
    if (s.OutputMode)
        liftPenAtEnd();
}

// An output cut short (at an unknown command, at a limit of the full mode) would leave the
// plotter's pen on the paper: it ends with the pen lifted. An output whose pen is already up
// (also after an IN), and one that reaches the source's end, get nothing more.
void HpglEngine::liftPenAtEnd()
{
    if (!s.StoppedAt || !s.PenDown || !s.OutputPenDown)
        return;
    s.CommandText = "PU;";
    writeLine(s.CommandText);
    s.OutputPenDown = false;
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
        s.StoppedAt = InterpretationStop{quotedText_, commandStart_, commandCount_};
        return false;
    }
    return true;
}

void HpglEngine::writeLine(std::string_view text)
{
    WorkBudget::charge(WorkBudget::Measure::OutputBytes, std::int64_t(text.size()) + 2);
    s.OutputFile->writeLine(text);
    if (s.OutputLines)
        s.OutputLines(text);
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
        writeLine(text);  // also after an IN left the output pen down
}

void HpglEngine::applyGeneralRule()
{
    // Written unless the pen is lifted over the mask; once, also after an IN left the output
    // pen down.
    if (!(s.PenDown && !s.OutputPenDown))
        writeLine(s.PendingCommand + s.CommandText);
    s.PendingCommand.clear();
}

}  // namespace korvelin
