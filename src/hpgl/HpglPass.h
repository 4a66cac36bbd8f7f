// One pass of the HPGL engine over a file, described in one place. The operations take no
// arguments and read their settings from WorkState; a caller describes the pass here instead and
// HpglEngine::run sets those fields and runs the operation, so every pass starts the same way.
#pragma once

#include "platform/Color.h"

namespace korvelin {

class LayerImage;

struct HpglPass {
    enum class Operation {
        XYmax,     // the extents pass: sizes WorkBitmap to the drawing
        Kresleni,  // the drawing pass: draws into the target and, with output on, writes OutputFile
    };
    Operation operation = Operation::Kresleni;
    bool inputIsMask = false;   // reads MaskFile instead of SourceFile
    double scaleDivisor = 1.0;  // plotter units per pixel
    bool arcMode = false;       // AA arcs drawn as chords (WorkState::ArcMode)
    bool fullHpgl = false;      // the full HPGL mode (WorkState::FullHpglMode)
    bool output = false;        // writes OutputFile, lifting the pen over the work raster's mask
    LayerImage* drawTarget = nullptr;
    Color penColor = Black;

    // The same pass with another operation: a file is measured and then drawn alike.
    HpglPass as(Operation op) const
    {
        HpglPass pass = *this;
        pass.operation = op;
        return pass;
    }
};

}  // namespace korvelin
