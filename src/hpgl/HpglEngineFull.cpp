// The full HPGL mode's side of the engine: the pens through which FullHpgl measures, draws and
// writes. Every move is a PA segment and every pen change a PU or PD, stepped, masked and written
// by the same rules as those commands in the default mode.
#include "hpgl/FullHpgl.h"
#include "hpgl/HpglEngine.h"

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

bool HpglEngine::interpretFull(FullHpgl& full)
{
    // The pens overwrite the command's text with those of the moves they make.
    const std::string stored = s.CommandText;
    if (!wholeTextCut_ && full.command(wholeText_))
        return true;
    s.StoppedAt = InterpretationStop{stored, commandStart_, commandCount_};
    return false;
}

}  // namespace korvelin
