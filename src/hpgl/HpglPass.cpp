#include "hpgl/HpglPass.h"
#include "hpgl/HpglEngine.h"
#include "hpgl/PlainPlot.h"
#include "platform/WorkBudget.h"

namespace korvelin {

void HpglEngine::run(const HpglPass& pass)
{
    ByteFile& file = pass.inputIsMask ? s.MaskFile : s.SourceFile;
    s.InputIsMask = pass.inputIsMask;
    s.ScaleDivisor = pass.scaleDivisor;
    s.ArcMode = pass.arcMode;
    s.FullHpglMode = pass.fullHpgl;
    s.FileLength = file.size();
    if (pass.operation == HpglPass::Operation::XYmax) {
        // The extents pass reads nothing of the drawing's fields: they stay as they were until
        // the drawing pass, so a failed measurement leaves them unchanged.
        s.WorkBitmap = Bitmap();  // the old raster goes before the new one is sized
        XYmax();
    } else {
        s.OutputMode = pass.output;
        s.DrawTarget = pass.drawTarget;
        s.PenColor = pass.penColor;
        Kresleni();
    }
    file.reset();
}

bool HpglEngine::runFromScan(const HpglPass& pass, const PlainPlot& plot)
{
    if (pass.inputIsMask || pass.scaleDivisor != 1.0 || pass.arcMode || pass.fullHpgl)
        return false;
    const bool extents = pass.operation == HpglPass::Operation::XYmax;
    if (!extents && (pass.drawTarget != nullptr ||
                     (pass.output && (s.OutputFile == nullptr || s.Recorder || s.OutputLines || s.Fills))))
        return false;
    const std::int64_t length = s.SourceFile.size();
    if (length <= 0)
        return false;  // run() fails as the reader does
    s.InputIsMask = false;
    s.ScaleDivisor = 1.0;
    s.ArcMode = false;
    s.FullHpglMode = false;
    s.FileLength = length;
    WorkBudget::reached(s.FileLength, s.FileLength);
    if (extents) {
        s.WorkBitmap = Bitmap();
        s.ExtentX = plot.extent.x;
        s.ExtentY = plot.extent.y;
        sizeWorkBitmapWithMargin(s);
        return true;
    }
    s.OutputMode = pass.output;
    s.DrawTarget = nullptr;
    s.PenColor = pass.penColor;
    s.StoppedAt.reset();
    s.NotDrawn.clear();
    s.PenX = s.TargetX = plot.pen.x;
    s.PenY = s.TargetY = plot.pen.y;
    s.PenDown = plot.penDown;
    if (pass.output) {
        WorkBudget::charge(WorkBudget::Measure::OutputBytes, std::int64_t(plot.output.size()));
        s.OutputFile->writeBytes(plot.output);
        s.OutputPenDown = plot.outputPenDown;
        s.PendingCommand = plot.pendingMove;
    } else {
        // Without output the pen-up rule never runs: the output's pen stays down after a PD.
        s.OutputPenDown = plot.everDown;
        s.PendingCommand.clear();
    }
    return true;
}

}  // namespace korvelin
