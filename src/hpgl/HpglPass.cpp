#include "hpgl/HpglEngine.h"
#include "hpgl/HpglPass.h"

namespace korvelin {

void HpglEngine::run(const HpglPass& pass)
{
    ByteFile& file = pass.inputIsMask ? s.MaskFile : s.SourceFile;
    s.InputIsMask = pass.inputIsMask;
    s.ScaleDivisor = pass.scaleDivisor;
    s.ArcMode = pass.arcMode;
    s.FullHpglMode = pass.fullHpgl;
    s.OutputMode = pass.output;
    s.DrawTarget = pass.drawTarget;
    s.PenColor = pass.penColor;
    s.FileLength = file.size();
    if (pass.operation == HpglPass::Operation::XYmax) {
        s.WorkBitmap = Bitmap();  // the old raster goes before the new one is sized
        XYmax();
    } else {
        Kresleni();
    }
    file.reset();
}

}  // namespace korvelin
