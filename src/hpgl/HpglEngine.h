// The HPGL engine: cuts a plot file into commands, measures its extents, steps the pen one
// plotter unit at a time, draws every pen-down position into a layer image and, in output mode,
// writes the subtracted file with the pen lifted over the mask pixels of the work raster.
//
// The operations take no arguments: they read the fields of WorkState that select the file,
// scale, target image, colour and mode. A pass is started through run, which sets those fields
// from its HpglPass.
#pragma once

#include "hpgl/HpglPass.h"
#include "hpgl/HpglTokenizer.h"
#include "hpgl/PenActions.h"
#include "state/WorkState.h"

#include <string_view>
#include <vector>

namespace korvelin {

class FullHpgl;
struct PlainPlot;

// The axis a segment is stepped along, one plotter unit a step: the one it spans more of (X on a
// tie); the other, minor, coordinate follows.
enum class MajorAxis { X, Y };

// Steps first..last of a segment, counted from 1; empty when first > last.
struct StepRun {
    std::int64_t first;
    std::int64_t last;
};

class HpglEngine {
public:
    HpglEngine(WorkState& state, Images& images) : s(state), img(images) {}

    // Runs one pass: sets the fields of WorkState the pass describes, FileLength to the size of
    // the file it reads, and runs the operation; then rewinds that file to its first byte. Throws
    // what the operation throws; the file is left where the failure left it.
    void run(const HpglPass& pass);
    // Runs `pass` over the source from what the scan of its text found, `plot` (see PlainPlot),
    // where that gives what run() would without reading the file: the extents pass, a drawing
    // pass that draws into nothing, and an output pass that draws into nothing and that nothing
    // else hears (lift recorder, output lines, fill areas), whose work raster the caller knows to
    // hold no mask pixel. All at scale 1 in the default mode. False, having done nothing, for any
    // other pass, which run() must read.
    bool runFromScan(const HpglPass& pass, const PlainPlot& plot);

    // Extents pass: sizes WorkBitmap to the largest scaled PA X and Y plus 100 (in arc mode, the
    // chord ends of the arcs count as well; in the full HPGL mode, every point the pen reaches).
    void XYmax();
    // Converts the parameter text left in CommandBuffer into TargetX, TargetY.
    void Parametry();
    // Interprets the file: draws into DrawTarget and, in output mode, writes OutputFile.
    void Kresleni();

    // Pen stepper and plotter.
    void Pohyb();
    void Krokujx();
    void Krokujy();
    void Vystup();
    void Plotting();

    // The longest text a command keeps.
    static constexpr std::size_t CommandLimit = 20;
    // The longest text read for the parameters of an arc, which need not fit in a command.
    static constexpr std::size_t ArcTextLimit = 64;
    // The longest command the full HPGL mode reads; a longer one ends the interpretation.
    static constexpr std::size_t FullTextLimit = 1 << 20;

private:
    WorkState& s;
    Images& img;

    // The command reader: hands each completed command to `handle`, which returns false to end
    // the pass there.
    template <class Handler>
    void readCommands(Handler handle);
    // The full HPGL mode's reader (HpglEngineFull.cpp): cuts the file with HpglTokenizer and
    // hands each command's whole text to `handle`, which returns false to end the pass there.
    template <class Handler>
    void readFullCommands(Handler handle);
    bool interpret();     // one command of Kresleni
    void liftPenAtEnd();  // the closing PU of an output cut short with the pen down

    // Arc mode: the pen that XYmax follows, and the chords of the current AA.
    void followPen(Point& pen);
    bool cutArc(Point start);  // fills arcEnds_; false for a malformed arc
    void drawArc();

    // The full HPGL mode (HpglEngineFull.cpp): its commands become the moves and pen changes of
    // these two pens, one for the extents pass and one for drawing and writing.
    class ExtentsPen : public PenActions {
    public:
        explicit ExtentsPen(WorkState& state) : s(state) {}
        void moveTo(Point target) override;
        void penUp() override {}
        void penDown() override {}
        void initialise(const std::string&) override {}
        void copy(const std::string&) override {}

    private:
        WorkState& s;
    };
    class StrokePen : public PenActions {
    public:
        explicit StrokePen(HpglEngine& engine) : e(engine) {}
        void moveTo(Point target) override;
        void penUp() override;
        void penDown() override;
        void initialise(const std::string& text) override;
        void copy(const std::string& text) override;
        void filling(const Rings& area, FillRule rule) override;

    private:
        HpglEngine& e;
    };
    bool interpretFull(FullHpgl& full, const HpglTokenizer::Command& command);  // one of Kresleni in the full mode
    void measureFull();                                                         // XYmax in the full mode
    void drawFull();                                                            // Kresleni in the full mode

    void plotMaskHalf();
    void plotDrawHalf();
    void writePenChange(bool down);
    void writeLine(std::string_view text);  // an output line, heard by the lift recorder too
    void applyGeneralRule();
    void applyPaRule(const std::string& text);
    void applyPuRule();

    // Steps a segment along its major axis: X for Krokujx, Y for Krokujy.
    void stepSegment(MajorAxis axis);
    // True when every position plots exactly its own pixel and, in output mode, tests the pixel
    // at the same place of a work raster of the same size: the segment can be clipped once.
    bool onePixelPerPosition() const;
    // The raster a one-pixel run is clipped to: DrawTarget's, or with no DrawTarget in output
    // mode the work raster; null when nothing is drawn or tested.
    const Bitmap* rasterOfRun() const;
    // The steps of the current segment whose pixel lies inside that raster.
    StepRun stepsInsideRaster(MajorAxis axis) const;
    // Plots a run of steps that all lie inside the raster, one pixel each.
    void plotRasterRun(MajorAxis axis, StepRun run);
    std::uint8_t* drawTargetIndices(std::uint8_t& ink);
    // Steps and plots a run position by position through Vystup.
    void stepEachPosition(MajorAxis axis, StepRun run);
    // Plots the run of steps first..last of the current segment, which all lie outside every
    // raster involved: nothing is drawn and every mask test is clear.
    void skipOutsideRun(MajorAxis axis, std::int64_t first, std::int64_t last);
    // Passes over the steps 1..span outside `run` in one move each and plots those within it.
    void stepThrough(MajorAxis axis, StepRun run, std::int64_t span, void (HpglEngine::*plot)(MajorAxis, StepRun));

    std::int64_t commandStart_ = 0;  // byte offset of the current command's first stored character
    std::int64_t commandCount_ = 0;
    // The current command's whole text, up to ArcTextLimit characters (FullTextLimit in the full
    // HPGL mode), and whether it was longer than that.
    std::string wholeText_;
    bool wholeTextCut_ = false;
    // The current command as a stop quotes it: the stored characters with the escape bytes among them.
    std::string quotedText_;
    std::vector<Point> arcEnds_;
};

}  // namespace korvelin
