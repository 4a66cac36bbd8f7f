#include "hpgl/HpglPass.h"
#include "hpgl/HpglEngine.h"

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

}  // namespace korvelin
