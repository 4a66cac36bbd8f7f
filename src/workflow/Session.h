// One piece of work: the source drawing, the mask layers and the settings, with the commands
// that load the source and save the subtracted file. The window and the batch command are both
// thin layers over this.
#pragma once

#include "drill/DrillReader.h"
#include "drill/FormatInUse.h"
#include "hpgl/HpglEngine.h"
#include "masks/Alignment.h"
#include "masks/BitmapMask.h"
#include "masks/HpglMask.h"
#include "masks/LayerStack.h"
#include "plot/Optimise.h"
#include "plot/PlotStats.h"
#include "state/Settings.h"
#include "state/ToolTable.h"
#include "state/WorkState.h"
#include "workflow/GerberSource.h"
#include "workflow/NotDrawnReport.h"
#include "workflow/Notices.h"
#include "workflow/OutputSafety.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace korvelin {

struct SaveResult {
    std::string outputPath;                       // the file written
    std::optional<InterpretationStop> stoppedAt;  // set when the output ends before the source does
    NotDrawnCommands notDrawn;                    // what the full HPGL mode passed over undrawn
    // The output's plotting figures, when the session measures its outputs.
    std::optional<plot::PlotStats> stats;
    // What the optimiser did, when it rewrote the output.
    std::optional<plot::OptimiseReport> optimised;
};

// How a save writes and measures the output, beyond the masks.
struct OutputOptions {
    // Rewrites the output to draw the same ink in an order that plots faster.
    bool optimise = false;
    std::optional<double> optimiseSeconds;  // the optimiser's time budget; default by the plot's size
    // Measures the written output (SaveResult::stats).
    bool measure = false;
    plot::PlotterSpeeds speeds;
};

class Session {
public:
    explicit Session(Notices& notices);

    WorkState state;
    Images images;
    Settings settings;
    LayerSwitches layers;
    // Whether loading and saving draw the source into Image1. The batch command turns it off when
    // nothing will show the drawing: the output is the same, the time and memory are not spent.
    bool drawSource = true;
    // Whether the masks are held and composed at one bit per pixel: the drill layer is drawn into
    // bits, the save composes every switched-on layer into a one-bit work raster and the output
    // pass tests it. The output is the same, the memory of 24-bit layers and work raster is not
    // spent; the drill and HPGL mask layers' pictures then hold no pixels (the bitmap mask stays
    // in colour, beside the picture it is scaled from). The batch command turns it on when it
    // dumps no rasters. Set it before the layers are drawn: turning it on or off empties the
    // drill and HPGL mask layers.
    void composeInBits(bool on);
    bool composesInBits() const { return images.WorkMaskInBits; }
    // Only the work raster at one bit per pixel: the layers stay in colour (as the window shows
    // them) and the save composes them into the one-bit work raster, which the output pass
    // tests; the 24-bit work raster keeps its size and holds no pixels. The output is the same.
    void composeWorkInBits(bool on);
    // Holds the HPGL mask layer at one bit per pixel and its colour, as the window shows it: it is
    // drawn in one colour on white, so the bits show the very pixels it had in colour, and the
    // save composes them as it composes the colour. Set it before the layer is drawn: turning it
    // on or off empties the layer.
    void holdHpglMaskInBits(bool on);
    // Holds the drawing, the drill layer and the bitmap mask (its loaded picture and its layer)
    // at one byte per pixel and a palette, as the window shows them: they have few colours (the
    // pen colours, the tools' colours, a mask picture's; a picture of more than 256 stays in
    // colour), and every reader and the save see the very pixels they had in colour. Set it
    // before anything is drawn: turning it on or off empties the layers.
    void holdLayersInIndex(bool on);
    // The mask layers' check boxes, ranks, active layer and stacking order.
    LayerStack stack{state, images, layers};

    // Whether the source, the drill file and the HPGL mask must stay the files they were when
    // loaded: a pass (a redraw, the save) that finds one written or replaced by another program
    // since fails with a message naming it, and a save leaves the earlier output untouched. Off,
    // each pass reads what the file holds then. The batch command turns it on.
    bool refuseChangedInputs = false;

    // The folder of the file chosen last in any open dialog; the output is created there. At
    // start, the folder the program was started in.
    std::string workingFolder;
    // Every file chosen in an open dialog makes its folder the working folder.
    void fileChosen(const std::string& path);

    // Loads, measures and draws the source into Image1 (the chosen file, after the dialog).
    // A Gerber copper layer (known by its content) becomes the source as the plot of its pen
    // paths; see gerberSource(). Throws Error on failure.
    void loadSource(const std::string& path);

    // Where a Gerber source's board lies on the plotter; read when its paths are planned.
    gerber::Placement gerberPlacement;
    // Whether loading a Gerber source, and each drill file after it, plans its paths at once (as
    // the window shows them). The batch command plans once, after every drill file, with
    // replanGerber(); until then the source has no drawing.
    bool planGerberOnLoad = true;
    // The Gerber layer the source was made from; none for a plot.
    const GerberSource* gerberSource() const { return gerber_ ? &*gerber_ : nullptr; }
    // The pen width a Gerber source is planned with: the pen width setting, or the default.
    double gerberPenWidthMm() const;
    // Plans a Gerber source's paths again (after a pen width change) and draws them; false when
    // the source is a plot. Throws Error.
    bool replanGerber();
    // Reads the source and a loaded HPGL mask again with the current settings, as after the full
    // HPGL box changed, so that the drawings show the mode's effect at once. The mask layers keep
    // their places, order and active layer. False when no source is loaded (nothing is read).
    // Throws Error as the loads do.
    bool reloadHpglFiles();
    // Where the drawing of the last load stopped early, if it did.
    const std::optional<InterpretationStop>& loadStoppedAt() const { return loadStoppedAt_; }
    // The commands the full HPGL mode passed over undrawn in the last load of the source.
    const NotDrawnCommands& loadNotDrawn() const { return loadNotDrawn_; }

    // Composes the switched-on layers into the work raster and writes "New" + source name in the
    // working folder, or at `outputPath` when given. Returns nothing when no source is loaded (the
    // notice has been given). The file is written beside its target and renamed onto it only
    // when complete: a failed save leaves an earlier output untouched. An output that is not a
    // regular file, or is one of the files read (see inputs()), is refused. Throws Error on
    // failure.
    // `composedMasks`, when given, receives the work raster as the save tested against it,
    // before the save whitens it again. `lifts`, when given, hears the output pass: which
    // stretches of the path it lifted the pen over.
    std::optional<SaveResult> save(const std::optional<std::string>& outputPath = std::nullopt,
                                   Bitmap* composedMasks = nullptr, LiftRecorder* lifts = nullptr);
    // As above; `beforeCommit` receives that work raster after the new file is complete and
    // before it replaces the target, and what it throws fails the save.
    std::optional<SaveResult> save(const std::optional<std::string>& outputPath,
                                   const std::function<void(const Bitmap& composedMasks)>& beforeCommit,
                                   LiftRecorder* lifts = nullptr);

    OutputOptions outputOptions;
    // The plotting figures of the source as the output pass writes it with no mask: what the
    // engine draws of it. Nothing when no source is loaded. Throws Error as a save does.
    std::optional<plot::PlotStats> measureSource();

    // The files the work reads: the source and the mask files loaded. No output may replace them.
    std::vector<ProtectedInput> inputs() const;

    // The rows of the drill diameter window.
    ToolTable tools;
    // Loads the chosen drill file and draws the drill layer, its holes where the file puts them
    // (no hole shift); the layer ends switched on. With a Gerber source the holes are cut from
    // its copper instead (every drill file loaded since the source adds its holes) and the
    // paths planned again; the layer ends switched off, as its holes are in the paths. The caller clears DrillLoaded
    // before its dialog, so a cancel leaves it false. Throws Error.
    void loadDrill(const std::string& path);
    // Draws the drill layer again with the tool table's diameters and the current settings.
    // Gives the "Není načten soubor!" notice and returns false when no drill file is loaded.
    bool redrawDrill();
    // Whether a hole of the drill file's last run reached the layer; a file of garbage, or one
    // whose holes all lie outside, has none.
    bool drillHasHoles() const;
    // The unit the drill file was read in at its last run.
    DrillUnit drillUnits() const { return drill_.units(); }
    // The number of holes the drill layer's last drawing shows.
    std::int64_t drillHoles() const { return drill_.holesDrawn(); }
    // Of those, the holes that lie wholly beyond the layer.
    std::int64_t drillHolesOutside() const { return drill_.holesDrawn() - drill_.holesOnLayer(); }
    // Whether the user is told that the holes lie beyond the drawing: all or most of them do,
    // most often because the drill file's origin is not the plot's.
    bool drillHolesMostlyOutside() const;
    // The format the drill file's coordinates were read in at its last run.
    FormatInUse drillFormat() const { return drill_.formatInUse(); }

    // How far the drill layer's holes are drawn from where the file puts them (see alignDrill).
    PixelPoint drillShift() const { return {drill_.holeShiftX(), drill_.holeShiftY()}; }
    // The drill layer's hole centres on the drawing as the layer lies now, whether or not they
    // lie on the layer.
    std::vector<PixelPoint> drillHolePoints() const;

    // The automatic alignment ("Zarovnat") of a layer to the ink of the drawn source: the layer
    // is moved so that the most of its points lie on ink, and the result returned. Nothing is
    // moved and nothing returned, after the "Není načten ..." notice, without a source or
    // without the layer's file. The drill layer's holes are its points; the move goes into the
    // hole shift and the layer goes to the drawing's origin, so that holes the file places
    // beyond the drawing are drawn too. The HPGL mask layer's points are its ink; it is moved.
    std::optional<AlignmentResult> alignDrill();
    std::optional<AlignmentResult> alignHpglMask();
    // Aligns the active layer if it is the drill or the HPGL mask layer; nothing otherwise.
    std::optional<AlignmentResult> alignActiveLayer();
    // Whether most of the drill layer's holes miss the ink of the drawn source as the layer
    // lies now: a drill file measured from another origin than the plot.
    bool drillMostlyOffInk() const;

    // Loads the chosen HPGL mask file and draws the HPGL mask layer; the layer ends shown, in
    // front and active. Throws Error ("File does not exist.", conversion, I/O, ...); the layer
    // keeps what it showed then, and HpglMaskLoaded is false.
    void loadHpglMask(const std::string& path);
    // Draws the HPGL mask layer again from the chosen mask file with the current scale and line
    // width, at the layer's place; the layer ends shown, in front and active. Throws Error.
    void MaskaHPGL();

    // The start of a picture load, before the picture dialog: BitmapMaskLoaded is cleared and
    // the loaded picture dropped, so a cancelled dialog leaves both so.
    void beginBitmapMaskLoad();
    // Loads the chosen BMP picture and draws the bitmap mask layer; the layer ends shown, in
    // front and active. Throws Error; the layer keeps what it showed then.
    void loadBitmapMask(const std::string& path);
    // Draws the bitmap mask layer again from the loaded picture with the current scale.
    void MaskaBMP();

    // Redraws the checked layers in the order drill, HPGL mask, bitmap mask. A checked layer
    // with nothing loaded gives the "Není načten soubor!" notice and ends the redraw there,
    // returning false; the layers before it stay redrawn. Throws Error when a render fails.
    bool redrawCheckedLayers();

    // The output file name for the current source: "New" + source name in the working folder.
    std::string defaultOutputPath() const;

    // What a command may change in the session, kept before it so that a command the user
    // cancels leaves the session as it was: the state, the layers' pixels and places, the
    // settings, the loaded files' findings and the tool table. The pixels stay shared with the
    // layers until either is drawn on, so keeping them copies no pixels.
    struct Kept {
        WorkValues state;
        std::array<LayerImage::Pixels, 5> pixels;  // of Image1 to Image5
        BitRaster workMask;
        LayerStack::Snapshot layers;
        Settings settings;
        std::string workingFolder;
        std::deque<ToolTable::Row> tools;
        std::optional<GerberSource> gerber;
        std::optional<InterpretationStop> loadStoppedAt;
        NotDrawnCommands loadNotDrawn;
        std::string picturePath;
        DrillReader drill;
        IndexRaster picture;  // the bitmap mask's loaded picture while held in an index
    };
    Kept keep();
    // Puts the session back as `kept`, taken from this session, holds it. Rows of the tool
    // table added since are removed.
    void restore(const Kept& kept);

    HpglEngine& engine() { return engine_; }
    Notices& notices() { return notices_; }

private:
    Notices& notices_;
    HpglEngine engine_;
    std::optional<InterpretationStop> loadStoppedAt_;
    std::optional<GerberSource> gerber_;
    NotDrawnCommands loadNotDrawn_;
    std::string picturePath_;  // the picture the bitmap mask was loaded from
    DrillReader drill_;
    HpglMask hpglMask_;
    BitmapMask bitmapMask_;

    void readSource(const std::string& path);
    void readGerberSource(const std::string& path);
    void drawSourceFile();
    void cutDrillHoles(bool newFile);
    // A pass over the source as the settings read it, at the scale of the drawing.
    HpglPass sourcePass(bool output, LayerImage* target, Color penColor) const;
    // Runs a pass over the source; a Gerber source's plot, scanned as it was written, gives the
    // passes that nothing can change without reading it again.
    void runSourcePass(const HpglPass& pass);
    void writeOutput(const std::string& path, const std::function<void(const Bitmap&)>& beforeCommit,
                     LiftRecorder* lifts, SaveResult& result);
    // The output pass into memory, rewritten and measured as outputOptions ask.
    std::string writtenInMemory(SaveResult& result);
    // Composes the switched-on layers; whether any of them reached the work raster is kept.
    void composeLayers();
    bool workRasterClear_ = true;
    // The alignment's reads of the drawing's ink, however the drawing is held.
    AlignmentResult alignToDrawing(const std::vector<PixelPoint>& points) const;
    std::int64_t pointsOnDrawing(const std::vector<PixelPoint>& points) const;
    static bool overlapsWorkRaster(const LayerImage& layer, int width, int height);
    void clearWorkRaster();
    void showDrillLayer();
    bool canAlign(bool layerLoaded);
    bool layerLoaded(MaskLayer layer) const;
    void renderLayer(MaskLayer layer);
};

// The line that tells the user an interpretation stopped at a command it does not know: the
// output of a save, or the drawing of a load, ends before it.
enum class StopIn { Output, Drawing };
std::string describeStop(const InterpretationStop& stop, StopIn where = StopIn::Output);
// What an alignment found, as the batch command and the status bar tell it:
// "moved by 0, -8400 px: 1718 of 1720 holes on ink".
std::string describeAlignment(const AlignmentResult& result, MaskLayer layer);
// Whether a file whose interpretation ended at `stop` looks like an HPGL plot: its very first
// command is one the interpreter knows.
bool looksLikePlot(const std::optional<InterpretationStop>& stop);
// Whether the command that ended an interpretation in the default mode is one that the full HPGL
// mode reads.
bool fullHpglReads(const InterpretationStop& stop);

}  // namespace korvelin
