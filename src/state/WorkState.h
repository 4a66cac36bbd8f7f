// The processing state shared by every operation: one set of fields for the whole run, zero,
// empty, false or none at start and never reset as a whole. Each operation sets the fields that
// select what the shared routines work on, then calls them.
#pragma once

#include "platform/BitRaster.h"
#include "platform/Bitmap.h"
#include "platform/ByteFile.h"
#include "platform/Color.h"
#include "platform/LayerImage.h"
#include "platform/TextFile.h"
#include "state/ToolTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvelin {

// The five images of the drawing area. They start stacked, bottom to top, as Image1, Image3,
// Image2, Image4, Image5 (LayerStack::order).
struct Images {
    LayerImage Image1;  // the source drawing
    LayerImage Image2;  // HPGL mask layer
    LayerImage Image3;  // the work raster into which the masks are composed at save time
    LayerImage Image4;  // drill mask layer
    LayerImage Image5;  // bitmap mask layer
    // The work raster at one bit per pixel: while WorkMaskInBits is set the save composes the
    // masks here instead of into Image3's pixels (Image3 keeps the size), and the output pass
    // tests these bits.
    BitRaster WorkMask;
    bool WorkMaskInBits = false;
};

class LiftRecorder;  // hpgl/LiftRecorder.h
struct FillAreas;    // hpgl/FillAreas.h

// Where an interpretation ended before the end of its file, at a command it does not know.
struct InterpretationStop {
    std::string command;             // the command's text as stored by the reader
    std::int64_t offset = 0;         // byte offset of the command's first stored character
    std::int64_t commandNumber = 0;  // 1-based number of the command in the file
};

// The state's values, which copy: a command that is cancelled puts back a copy taken before
// it. The pointers name layers of the session's Images and rows of its ToolTable, so a copy is
// put back into the state of the session it was taken from.
struct WorkValues {

    // Command reader (HPGL and drill lines).
    bool InputIsMask = false;
    std::int64_t FileLength = 0;
    std::int64_t ReadCount = 0;
    std::uint8_t CurrentChar = 0;
    std::string CommandBuffer;  // at most 20 characters
    std::string CommandText;    // at most 20 characters
    std::string Mnemonic;       // at most 2 characters
    std::string NumberText;     // at most 20 characters
    std::int32_t ValCode = 0;
    double ScaleDivisor = 0;
    // Arc mode: AA arcs are measured, drawn and written as chords and VS is copied, instead of
    // the interpretation ending at them. The caller sets it before each pass.
    bool ArcMode = false;
    // The full HPGL mode: parameter lists, relative moves, arcs, circles, rectangles and polygons
    // with their fills are measured, drawn and written as strokes, and the commands that set up
    // the plotter are copied (hpgl/FullHpgl.h). It takes the place of the arc mode when both are
    // set. The caller sets it before each pass.
    bool FullHpglMode = false;
    std::int32_t ExtentX = 0;
    std::int32_t ExtentY = 0;
    Bitmap WorkBitmap;

    // Pen.
    std::int32_t PenX = 0;
    std::int32_t PenY = 0;
    std::int32_t TargetX = 0;
    std::int32_t TargetY = 0;
    bool PenDown = false;
    // The layer a pass draws into; null for a pass that draws nothing (an output pass then only
    // tests the work raster).
    LayerImage* DrawTarget = nullptr;
    Color PenColor = 0;

    // Stepper: working values of one segment. Spans are 64-bit so that segments between the
    // extremes of the 32-bit coordinates step without overflow.
    std::int32_t SignX = 0;
    std::int32_t SignY = 0;
    std::int64_t SpanX = 0;
    std::int64_t SpanY = 0;
    std::int32_t StepX = 0;
    std::int32_t StepY = 0;
    std::int64_t StepIndexX = 0;
    std::int64_t StepIndexY = 0;
    std::int64_t CoveredX = 0;
    std::int64_t CoveredY = 0;

    // Output.
    bool OutputMode = false;
    bool OutputPenDown = false;
    bool PixelClear = false;
    std::uint8_t Transition = 0;
    std::string PendingCommand;  // a command of at most 20 characters, or an arc's end "PA x,y;"
    TextFile* OutputFile = nullptr;
    // Listens to an output pass when set: which stretches of the path it lifted the pen over.
    LiftRecorder* Recorder = nullptr;
    // Hears the areas the full HPGL mode fills in an output pass, when set.
    FillAreas* Fills = nullptr;
    // Hears every line an output pass writes, when set.
    std::function<void(std::string_view)> OutputLines;

    // Set by an interpretation that ended at a command it does not know; empty after one that
    // read its file to the end.
    std::optional<InterpretationStop> StoppedAt;
    // The full HPGL mode's commands passed over undrawn by the last drawing pass: each mnemonic
    // once, in the order first met, with its count.
    std::vector<std::pair<std::string, std::int64_t>> NotDrawn;

    // Source.
    std::string SourceName;
    ByteFile SourceFile;

    // Composition.
    std::int32_t LayerOffsetX = 0;
    std::int32_t LayerOffsetY = 0;

    // Drill mask. ToolEdits points, for each tool number, to the row of the drill diameter window
    // most recently created for it, or to none; the rows live in the ToolTable and are never
    // removed. A row holds both the tool's diameter box and its label, so ToolLabels, the
    // design's name for the labels, is the same array under that name.
    ByteFile DrillFile;
    bool DrillLoaded = false;
    std::uint8_t ToolNumber = 0;
    std::array<std::int32_t, 256> ToolDiameters{};
    std::array<ToolTable::Row*, 256> ToolEdits{};
    std::array<Color, 256> ToolColors{};
    std::int32_t ToolRow = 0;
    std::int32_t Tolerance = 0;
    long double DefinedDiameter = 0;
    std::int32_t HoleRadius = 0;
    long double DrillUnitFactor = 0;
    double HoleFlippedY = 0;
    std::vector<Point> HolePoints;

    // HPGL and bitmap masks.
    ByteFile MaskFile;
    Bitmap MaskBitmap;
    bool HpglMaskLoaded = false;
    bool BitmapMaskLoaded = false;

    // Layer stack.
    LayerImage* ActiveLayer = nullptr;
    std::int32_t RankHpglMask = 0;
    std::int32_t RankDrillMask = 0;
    std::int32_t RankBitmapMask = 0;
};

struct WorkState : WorkValues {
    WorkState() = default;
    // One state per run; a copy's ToolLabels would still name the original's array.
    WorkState(const WorkState&) = delete;
    WorkState& operator=(const WorkState&) = delete;

    WorkValues& values() { return *this; }
    const WorkValues& values() const { return *this; }

    std::array<ToolTable::Row*, 256>& ToolLabels = ToolEdits;
};

// The extents plus a margin of 100 pixels become the size of WorkBitmap. The margin is added in
// 64 bits, and a raster past the limits is refused before anything is sized.
inline void sizeWorkBitmapWithMargin(WorkState& s)
{
    const long long width = static_cast<long long>(s.ExtentX) + 100;
    const long long height = static_cast<long long>(s.ExtentY) + 100;
    Bitmap::checkSize(width, height);
    s.ExtentX = std::int32_t(width);
    s.ExtentY = std::int32_t(height);
    s.WorkBitmap.setSize(s.ExtentX, s.ExtentY);
}

}  // namespace korvelin
