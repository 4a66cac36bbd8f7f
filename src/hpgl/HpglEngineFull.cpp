// The full HPGL mode's side of the engine: the pens through which FullHpgl measures, draws and
// writes. Every move is a PA segment and every pen change a PU or PD, stepped, masked and written
// by the same rules as those commands in the default mode.
#include "hpgl/FillAreas.h"
#include "hpgl/FullHpgl.h"
#include "hpgl/HpglEngine.h"

#include "platform/Errors.h"
#include "platform/WorkBudget.h"

#include <algorithm>

namespace korvelin {

void HpglEngine::ExtentsPen::moveTo(Point target)
{
    s.ExtentX = std::max(s.ExtentX, target.x);
    s.ExtentY = std::max(s.ExtentY, target.y);
}

void HpglEngine::StrokePen::moveTo(Point target)
{
    WorkState& s = e.s;
    s.Mnemonic = "PA";
    s.TargetX = target.x;
    s.TargetY = target.y;
    e.Pohyb();
    if (s.OutputMode)
        e.applyPaRule("PA " + std::to_string(target.x) + "," + std::to_string(target.y) + ";");
}

void HpglEngine::StrokePen::penUp()
{
    WorkState& s = e.s;
    s.Mnemonic = "PU";
    s.CommandText = "PU;";
    s.PenDown = false;
    if (s.OutputMode)
        e.applyPuRule();
}

void HpglEngine::StrokePen::penDown()
{
    WorkState& s = e.s;
    s.Mnemonic = "PD";
    s.CommandText = "PD;";
    s.PenDown = true;
    s.OutputPenDown = true;
    e.Plotting();
    if (s.OutputMode)
        e.applyGeneralRule();
}

void HpglEngine::StrokePen::initialise(const std::string& text)
{
    WorkState& s = e.s;
    s.Mnemonic = "IN";
    s.PenX = s.PenY = s.TargetX = s.TargetY = 0;
    s.PenDown = false;
    copy(text);
}

void HpglEngine::StrokePen::copy(const std::string& text)
{
    WorkState& s = e.s;
    s.CommandText = text;
    if (s.OutputMode)
        e.applyGeneralRule();
}

void HpglEngine::StrokePen::filling(const Rings& area, FillRule rule)
{
    WorkState& s = e.s;
    if (s.OutputMode && s.Fills)
        s.Fills->areas.push_back({area, rule});
}

template <class Handler>
void HpglEngine::readFullCommands(Handler handle)
{
    ByteFile& file = s.InputIsMask ? s.MaskFile : s.SourceFile;
    s.ReadCount = 1;
    commandCount_ = 0;
    if (s.FileLength <= 0)
        throw IoError(IoError::ReadBeyondEnd);  // nothing to read: the first read fails
    HpglTokenizer tokenizer(FullTextLimit);
    HpglTokenizer::Command command;
    for (;;) {
        s.CurrentChar = file.readByte();
        ++s.ReadCount;
        tokenizer.feed(s.CurrentChar, s.ReadCount - 2);
        // Every byte is read: the last one completes whatever command it cuts short.
        const bool endOfFile = s.ReadCount > s.FileLength;
        if (endOfFile)
            tokenizer.finish();
        while (tokenizer.next(command)) {
            ++commandCount_;
            WorkBudget::reached(s.ReadCount - 1, s.FileLength);
            if (!handle(command))
                return;
        }
        if (endOfFile)
            return;
    }
}

void HpglEngine::measureFull()
{
    ExtentsPen measure(s);
    FullHpgl full(measure, s.ScaleDivisor);
    readFullCommands([&full](const HpglTokenizer::Command& command) {
        if (!command.cut)
            full.command(command.text);  // every command is measured, as in the default mode
        return true;
    });
    sizeWorkBitmapWithMargin(s);
}

void HpglEngine::drawFull()
{
    StrokePen pen(*this);
    FullHpgl full(pen, s.ScaleDivisor);
    readFullCommands([this, &full](const HpglTokenizer::Command& command) { return interpretFull(full, command); });
    s.NotDrawn = full.notDrawn();
}

bool HpglEngine::interpretFull(FullHpgl& full, const HpglTokenizer::Command& command)
{
    if (!command.cut && full.command(command.text))
        return true;
    // Quoted as the default mode's reader stores a command: its first characters.
    s.StoppedAt = InterpretationStop{command.text.substr(0, CommandLimit), command.offset, commandCount_};
    return false;
}

}  // namespace korvelin
