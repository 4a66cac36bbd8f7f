/*
 * Holds the work from loading to saving: a source plot or Gerber layer is drawn, mask layers are
 * laid over it, and a save runs the engine over the source again with those masks composed on the
 * work raster. Passes talk to the session through the shared state, which carries the files, the
 * output pointer, the fills and where reading stopped. A Gerber source is replanned into plot text
 * held in memory, so later steps treat it like a file. Layers must be composed before an output
 * pass and are cleared after it, and pointers into the state are reset before what they point to
 * goes away.
 */
#include "workflow/Session.h"

#include "hpgl/FillAreas.h"
#include "hpgl/FullHpgl.h"
#include "masks/BmpPicture.h"
#include "platform/Errors.h"
#include "plot/CutWhileWriting.h"
#include "workflow/AtomicOutput.h"
#include "workflow/CommandQuote.h"
#include "workflow/OptimisedOutput.h"

#include <filesystem>
#include <new>
#include <unistd.h>

namespace korvelin {

namespace {

std::string currentFolder()
{
    std::string buffer(4096, '\0');
    if (::getcwd(buffer.data(), buffer.size()) == nullptr)
        return ".";
    // getcwd ends the path with a zero byte inside the 4096; without this cut the trailing zeros
    // would stay part of the string. A path that does not fit makes getcwd fail, and "." is
    // returned.
    buffer.resize(buffer.find('\0'));
    return buffer;
}

// The error carries no path: callers run this inside onFile, which adds it.
void requireExistingFile(const std::string& path)
{
    if (fileExists(path))
        return;
    Error missing("File does not exist.");
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        missing.withDetail("it is a folder, not a file");
    throw missing;
}

// Runs a step of a command on the file at `path`: a failure that names nothing yet names it.
template <class Step>
void onFile(const std::string& path, Step step)
{
    withSubject(ErrorSubject::Kind::File, fullPath(path), [&] {
        try {
            step();
        } catch (const std::bad_alloc&) {
            // Memory ran out outside a raster's allocation (a fill's lines, a table): the message
            // names what was being built, and the file.
            throw OutOfMemory(RasterPurpose::failed());
        }
    });
}

// The colour a save redraws the drawing in, from the one the last pass drew it in: halved and
// plus $A20. From a load's blue every save gives another colour, settling after some two dozen
// saves on a dark one, so the user sees which strokes the latest pass drew; it has no other use.
Color nextSaveColor(Color previous)
{
    // 0xA20 is 2592, so a larger colour sinks towards 5184 and stays there: 5184 / 2 + 2592 =
    // 5184.
    return previous / 2 + 0xA20;
}

}  // namespace

Session::Session(Notices& notices)
    : workingFolder(currentFolder()), notices_(notices), engine_(state, images), drill_(state, images, settings, tools),
      hpglMask_(state, images, settings, engine_), bitmapMask_(state, images, settings)
{
    images.Image1.setAutoSize(true);
    images.Image3.setAutoSize(true);
    images.Image3.visible = false;
    images.Image2.visible = false;
    images.Image4.visible = false;
}

// Switches the work mask, the drill layer and the HPGL mask together. The bitmap mask layer is
// left as it is, since composeLayers asks each layer which form it is held in.
void Session::composeInBits(bool on)
{
    composeWorkInBits(on);
    images.Image4.setHeldInBits(on);
    holdHpglMaskInBits(on);
}

void Session::holdHpglMaskInBits(bool on)
{
    images.Image2.setHeldInBits(on, HpglMask::InkColour);
}

void Session::holdLayersInIndex(bool on)
{
    images.Image1.setHeldInIndex(on);
    images.Image4.setHeldInIndex(on);
    images.Image5.setHeldInIndex(on);
    bitmapMask_.holdPictureInIndex(on);
}

void Session::composeWorkInBits(bool on)
{
    // The old mask is dropped with the mode, so nothing composed earlier survives the switch;
    // composeLayers sizes a new one before using it.
    images.WorkMaskInBits = on;
    images.WorkMask = BitRaster();
}

void Session::fileChosen(const std::string& path)
{
    std::error_code ignored;
    // Made absolute before the folder is taken, so a bare file name still gives a real folder for
    // defaultOutputPath. If that fails the path is used as given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    workingFolder = extractFolder(absolute.empty() ? path : absolute.string());
}

void Session::loadSource(const std::string& path)
{
    onFile(path, [&] { readSource(path); });
}

void Session::readSource(const std::string& path)
{
    WorkState& s = state;
    // Asked before the existence check: isGerberFile answers false for a missing or unreadable
    // file, which then gets its proper error below.
    if (isGerberFile(path)) {
        readGerberSource(path);
        return;
    }
    requireExistingFile(path);
    RasterPurpose purpose("the drawing");
    s.SourceName = extractFileName(path);
    s.SourceFile.assign(path);
    s.SourceFile.requireSameFile(refuseChangedInputs);
    s.SourceFile.reset();
    // Must go before the drawing starts: runSourcePass would otherwise use the scan of the earlier
    // Gerber plot for this file.
    gerber_.reset();
    drawSourceFile();
}

// The layer's plot is held in memory under the layer's path: a save writes from those bytes.
void Session::readGerberSource(const std::string& path)
{
    // Read into a local first, so a layer that fails to read leaves the current gerber_ in place.
    GerberSource layer;
    layer.read(path);
    gerber_ = std::move(layer);
    if (planGerberOnLoad) {
        replanGerber();
        return;
    }
    // Without planning, the source has its name and path but no plot bytes, and the drawing is
    // emptied. A later replanGerber supplies both; until then the stop and undrawn records of an
    // earlier source must not linger.
    state.SourceName = gerber_->plotName();
    state.SourceFile.assignBytes(path, std::string_view());
    images.Image1.assign(Bitmap());
    loadStoppedAt_.reset();
    loadNotDrawn_ = {};
}

double Session::gerberPenWidthMm() const
{
    // Zero or a negative setting means no width is set, and the default of 0.3 mm is used.
    return settings.PenWidthMm > 0 ? settings.PenWidthMm : DefaultGerberPenMm;
}

bool Session::replanGerber()
{
    if (!gerber_)
        return false;
    WorkState& s = state;
    // Planned before the state is touched: a pen width outside 0.01 to 10 mm, or a layer too large
    // to plot, throws here and leaves the old source bytes and scan matching each other.
    const std::string plot = gerber_->plot(gerberPenWidthMm(), gerberPlacement);
    RasterPurpose purpose("the drawing");
    s.SourceName = gerber_->plotName();
    // These must be the very bytes plot() returned, because plainPlot() describes that text and
    // runSourcePass relies on it.
    s.SourceFile.assignBytes(gerber_->path(), plot);
    s.SourceFile.reset();
    drawSourceFile();
    return true;
}

// Runs the source twice. The XYmax pass comes first, and the WorkBitmap it leaves is given to both
// the drawing and the work raster, so the two agree in size before the second pass draws.
void Session::drawSourceFile()
{
    WorkState& s = state;
    const HpglPass drawing = sourcePass(false, drawSource ? &images.Image1 : nullptr, Blue);
    runSourcePass(drawing.as(HpglPass::Operation::XYmax));
    images.Image1.assign(s.WorkBitmap);
    images.Image3.assign(s.WorkBitmap);
    runSourcePass(drawing);
    // Copied out of the state because later passes, a save among them, report into the same
    // fields.
    loadStoppedAt_ = s.StoppedAt;
    loadNotDrawn_ = s.NotDrawn;
}

// Takes the scan of a Gerber plot when there is one, and falls back to the full run when
// runFromScan declines. A pass that writes output may use the scan only while no layer is on the
// work raster, since masks have to be tested on the way.
void Session::runSourcePass(const HpglPass& pass)
{
    const PlainPlot* plot = gerber_ ? gerber_->plainPlot() : nullptr;
    if (plot && (!pass.output || workRasterClear_) && engine_.runFromScan(pass, *plot))
        return;
    engine_.run(pass);
}

HpglPass Session::sourcePass(bool output, LayerImage* target, Color penColor) const
{
    HpglPass pass;
    pass.fullHpgl = settings.FullHpgl;
    pass.output = output;
    pass.drawTarget = target;
    pass.penColor = penColor;
    return pass;
}

void Session::loadDrill(const std::string& path)
{
    onFile(path, [&] {
        requireExistingFile(path);
        state.DrillFile.assign(path);
        state.DrillFile.requireSameFile(refuseChangedInputs);
        state.DrillFile.reset();
        RasterPurpose purpose("the drill layer");
        // Colours and shift are set before Excellon(), which draws the layer with them and finds
        // the hole centres that cutDrillHoles reads afterwards.
        drill_.fillToolColors();
        drill_.setHoleShift(0, 0);  // a new file's holes lie where it puts them
        drill_.Excellon();
    });
    showDrillLayer();
    if (gerber_)
        cutDrillHoles(true);
}

// A new file adds its holes to those of earlier drill files; a redraw replaces the last file's
// holes, so that they are not cut twice.
void Session::cutDrillHoles(bool newFile)
{
    if (newFile)
        gerber_->addDrill(state.DrillFile.path(), drill_.holeCentres());
    else
        gerber_->replaceLastDrill(drill_.holeCentres());
    // The holes are now cut from the copper itself, so the drill layer is not left ticked as a
    // mask too. With planning on load switched off, the new holes wait for the next replanGerber.
    stack.setChecked(MaskLayer::Drill, false);
    if (planGerberOnLoad)
        onFile(gerber_->path(), [&] { replanGerber(); });
}

bool Session::drillHasHoles() const
{
    return drill_.holesOnLayer() > 0;
}

bool Session::drillHolesMostlyOutside() const
{
    // A Gerber source's holes are cut from its copper, not laid over the drawing.
    return !gerber_ && drillHoles() > 0 && drillHolesOutside() * 2 > drillHoles();
}

bool Session::redrawDrill()
{
    if (!state.DrillLoaded) {
        notices_.notice(notice::NoFile);
        return false;
    }
    renderLayer(MaskLayer::Drill);
    return true;
}

void Session::showDrillLayer()
{
    stack.showInFront(MaskLayer::Drill);
}

// Gives each hole centre in the drawing's pixels by adding the hole shift and the place the layer
// was dragged to: a centre at x 100 with shift 5 and left -3 lies at 102.
std::vector<PixelPoint> Session::drillHolePoints() const
{
    const PixelPoint shift = drillShift();
    const LayerImage& layer = images.Image4;
    std::vector<PixelPoint> points;
    points.reserve(drill_.holeCentres().size());
    for (const HoleCentre& hole : drill_.holeCentres())
        points.push_back({hole.x + shift.x + layer.left, hole.y + shift.y + layer.top});
    return points;
}

// Tells the user what is missing, the source before the layer, so callers just return nothing when
// it fails.
bool Session::canAlign(bool layerLoaded)
{
    if (state.SourceName.empty()) {
        notices_.notice(notice::NoSource);
        return false;
    }
    if (!layerLoaded) {
        notices_.notice(notice::NoFile);
        return false;
    }
    return true;
}

std::optional<AlignmentResult> Session::alignDrill()
{
    if (!canAlign(state.DrillLoaded))
        return std::nullopt;
    // A layer drawn before the source was loaded has the holes' size, not the drawing's: drawn
    // again first, its hole centres lie where the aligned layer will draw them.
    if (images.Image4.picture().width() != images.Image1.picture().width() ||
        images.Image4.picture().height() != images.Image1.picture().height())
        renderLayer(MaskLayer::Drill);
    const AlignmentResult found = alignToDrawing(drillHolePoints());
    if (found.moved()) {
        // The layer keeps the drawing's size and place; the holes move on it.
        LayerImage& layer = images.Image4;
        const PixelPoint shift = drillShift();
        // The drag offset is folded into the hole shift so that the layer can go back to 0, 0.
        // With shift 5, left -3 and a move of 4, the new shift is 6: a centre at 100 lands on 106,
        // which is 102 moved by 4. The shift has to be set before the layer is drawn again.
        drill_.setHoleShift(shift.x + layer.left + found.dx, shift.y + layer.top + found.dy);
        layer.left = 0;
        layer.top = 0;
        renderLayer(MaskLayer::Drill);
    }
    return found;
}

// Aligns by the mask's ink pixels, taken into drawing coordinates, and moves the layer itself;
// unlike the drill layer it needs no redraw.
std::optional<AlignmentResult> Session::alignHpglMask()
{
    if (!canAlign(state.HpglMaskLoaded))
        return std::nullopt;
    LayerImage& layer = images.Image2;
    std::vector<PixelPoint> points = layer.heldInBits() ? inkPoints(layer.bits()) : inkPoints(layer.picture());
    for (PixelPoint& p : points) {
        p.x += layer.left;
        p.y += layer.top;
    }
    const AlignmentResult found = alignToDrawing(points);
    layer.left = int(layer.left + found.dx);
    layer.top = int(layer.top + found.dy);
    return found;
}

// The active layer is told by its address. The bitmap mask, or no layer at all, gives nothing and
// no notice.
std::optional<AlignmentResult> Session::alignActiveLayer()
{
    if (state.ActiveLayer == &images.Image4)
        return alignDrill();
    if (state.ActiveLayer == &images.Image2)
        return alignHpglMask();
    return std::nullopt;
}

bool Session::drillMostlyOffInk() const
{
    // A Gerber source's holes are cut where the file puts them: there is nothing to align.
    if (state.SourceName.empty() || !state.DrillLoaded || gerber_)
        return false;
    const std::vector<PixelPoint> points = drillHolePoints();
    // Fewer than half on ink: of 10 holes, 4 on ink counts as mostly off and 5 does not. No holes
    // at all is a plain no.
    return !points.empty() && 2 * pointsOnDrawing(points) < std::int64_t(points.size());
}

AlignmentResult Session::alignToDrawing(const std::vector<PixelPoint>& points) const
{
    // The drawing keeps its pixels either by index or in colour, and the search has to read the
    // form in use.
    const LayerImage& drawing = images.Image1;
    return drawing.heldInIndex() ? alignToInk(points, drawing.index()) : alignToInk(points, drawing.picture());
}

std::int64_t Session::pointsOnDrawing(const std::vector<PixelPoint>& points) const
{
    const LayerImage& drawing = images.Image1;
    return drawing.heldInIndex() ? pointsOnInk(points, drawing.index(), 0, 0)
                                 : pointsOnInk(points, drawing.picture(), 0, 0);
}

bool Session::reloadHpglFiles()
{
    if (state.SourceName.empty())
        return false;
    // A Gerber layer is planned again from memory, not read again: loading it anew would lose the
    // drill holes already added to it.
    if (gerber_)
        onFile(gerber_->path(), [&] { replanGerber(); });
    else
        loadSource(state.SourceFile.path());
    // Calls the mask object directly, so the mask is redrawn without being brought to the front.
    if (state.HpglMaskLoaded)
        hpglMask_.MaskaHPGL();
    return true;
}

void Session::loadHpglMask(const std::string& path)
{
    // Cleared before anything can fail: after a failed load, alignment and redrawCheckedLayers
    // treat the mask as not loaded.
    state.HpglMaskLoaded = false;
    onFile(path, [&] {
        requireExistingFile(path);
        state.MaskFile.assign(path);
        state.MaskFile.requireSameFile(refuseChangedInputs);
        state.MaskFile.reset();
    });
    MaskaHPGL();
}

void Session::MaskaHPGL()
{
    RasterPurpose purpose("the HPGL mask layer");
    onFile(state.MaskFile.path(), [&] { hpglMask_.MaskaHPGL(); });
    stack.showInFront(MaskLayer::Hpgl);
}

// Drops the old picture and its loaded flag first, so a load that fails cannot leave the old mask
// passing for the new one.
void Session::beginBitmapMaskLoad()
{
    state.BitmapMaskLoaded = false;
    bitmapMask_.dropPicture();
}

void Session::loadBitmapMask(const std::string& path)
{
    beginBitmapMaskLoad();
    onFile(path, [&] {
        requireExistingFile(path);
        RasterPurpose purpose("the picture");
        bitmapMask_.loadPicture(path);
    });
    // Set only once the picture has loaded; MaskaBMP names this path in its errors and inputs()
    // protects it from being overwritten.
    picturePath_ = path;
    MaskaBMP();
}

void Session::MaskaBMP()
{
    RasterPurpose purpose("the bitmap mask layer");
    onFile(picturePath_, [&] { bitmapMask_.MaskaBMP(); });
    stack.showInFront(MaskLayer::Bitmap);
}

bool Session::layerLoaded(MaskLayer layer) const
{
    switch (layer) {
    case MaskLayer::Drill:
        return state.DrillLoaded;
    case MaskLayer::Hpgl:
        return state.HpglMaskLoaded;
    case MaskLayer::Bitmap:
        break;
    }
    return state.BitmapMaskLoaded;
}

void Session::renderLayer(MaskLayer layer)
{
    switch (layer) {
    case MaskLayer::Drill: {
        RasterPurpose purpose("the drill layer");
        onFile(state.DrillFile.path(), [&] { drill_.Excellon(); });
        showDrillLayer();
        // Drawing the drill layer may have moved or resized the holes, so a Gerber source has to
        // have them cut again.
        if (gerber_)
            cutDrillHoles(false);
        return;
    }
    case MaskLayer::Hpgl:
        MaskaHPGL();
        return;
    case MaskLayer::Bitmap:
        MaskaBMP();
        return;
    }
}

// Stops at the first ticked layer that is not loaded; those drawn before it stay drawn. Each drawn
// layer is brought to the front, so the bitmap mask ends up foremost when all three are ticked.
bool Session::redrawCheckedLayers()
{
    for (MaskLayer layer : {MaskLayer::Drill, MaskLayer::Hpgl, MaskLayer::Bitmap}) {
        if (!stack.checked(layer))
            continue;
        if (!layerLoaded(layer)) {
            notices_.notice(notice::NoFile);
            return false;
        }
        renderLayer(layer);
    }
    return true;
}

// A layer can be dragged anywhere; one lying wholly off the work raster adds nothing to it.
bool Session::overlapsWorkRaster(const LayerImage& layer, int width, int height)
{
    // Widened so that adding a width to a far-dragged position cannot overflow an int. A layer 100
    // wide at left -100 ends at 0 and does not overlap.
    const long long left = layer.left;
    const long long top = layer.top;
    return left < width && top < height && left + layer.picture().width() > 0 && top + layer.picture().height() > 0;
}

// Clears both forms of the work raster. The flag must change together with them, because
// runSourcePass uses it to decide whether masks can be ignored.
void Session::clearWorkRaster()
{
    images.Image3.picture().fill(White);
    images.WorkMask = BitRaster();
    workRasterClear_ = true;
}

void Session::composeLayers()
{
    struct Row {
        bool on;
        LayerImage& layer;
        CopyMode mode;
    };
    // The order matters: the HPGL mask is copied and replaces what lies under it, so it comes
    // first. The other two are ANDed, which leaves the raster unchanged wherever they are white.
    const Row rows[] = {{layers.CheckBox2, images.Image2, CopyMode::SrcCopy},
                        {layers.CheckBox1, images.Image4, CopyMode::SrcAnd},
                        {layers.CheckBox3, images.Image5, CopyMode::SrcAnd}};
    // A failed save may have left layers behind: every save composes onto white.
    clearWorkRaster();
    Canvas& work = images.Image3.canvas();
    const int w = images.Image3.picture().width();
    const int h = images.Image3.picture().height();
    if (images.WorkMaskInBits)
        images.WorkMask.setSize(w, h);
    for (const Row& row : rows) {
        if (!row.on || !overlapsWorkRaster(row.layer, w, h))
            continue;
        state.LayerOffsetX = row.layer.left;
        state.LayerOffsetY = row.layer.top;
        workRasterClear_ = false;
        // In bits, copying onto the clear raster and ANDing colours alike set the pixels that
        // any layer masks: only the bitmap mask's colours have a red component from 250 to 254,
        // so no two such pixels meet.
        if (images.WorkMaskInBits) {
            if (row.layer.heldInBits())
                images.WorkMask.addLayer(row.layer.bits(), row.layer.left, row.layer.top);
            else if (row.layer.heldInIndex())
                images.WorkMask.addIndexed(row.layer.index(), row.layer.left, row.layer.top);
            else
                images.WorkMask.addPicture(row.layer.picture(), row.layer.left, row.layer.top);
            continue;
        }
        work.copyMode = row.mode;
        const Bitmap source = row.layer.heldInIndex() ? row.layer.inColour() : row.layer.picture();
        // The source rectangle is the work raster seen from the layer. With left 10 and a raster
        // 100 wide it runs from -10 to 90, so the layer's pixel 0 lands on pixel 10.
        work.copyRect(0, 0, w, h, source, -state.LayerOffsetX, -state.LayerOffsetY, w - state.LayerOffsetX,
                      h - state.LayerOffsetY);
    }
}

std::string Session::defaultOutputPath() const
{
    std::string folder = workingFolder.empty() ? "." : workingFolder;
    // The slash is added only when missing: "/a" gives "/a/Newb.plt" for b.plt, and "/" gives
    // "/Newb.plt".
    if (folder.back() != '/')
        folder += '/';
    return folder + "New" + state.SourceName;
}

// Files the output must not replace. A Gerber source appears under the layer's own path, and
// entries with an empty path are skipped by the check.
std::vector<ProtectedInput> Session::inputs() const
{
    return {{"the source", state.SourceFile.path()},
            {"the drill file", state.DrillFile.path()},
            {"the HPGL mask", state.MaskFile.path()},
            {"the bitmap mask", picturePath_}};
}

std::optional<SaveResult> Session::save(const std::optional<std::string>& outputPath, Bitmap* composedMasks,
                                        LiftRecorder* lifts)
{
    if (!composedMasks)
        return save(outputPath, std::function<void(const Bitmap&)>(), lifts);
    // The masks are copied before the commit, because save clears the work raster once the output
    // is written.
    return save(
        outputPath, [composedMasks](const Bitmap& composed) { *composedMasks = composed; }, lifts);
}

// Returns nothing, after a notice, when there is no source. Otherwise it composes the layers,
// writes the output and clears the raster; a failure is thrown past the clearing, and the next
// composeLayers makes up for it.
std::optional<SaveResult> Session::save(const std::optional<std::string>& outputPath,
                                        const std::function<void(const Bitmap&)>& beforeCommit, LiftRecorder* lifts)
{
    WorkState& s = state;
    if (s.SourceName.empty()) {
        notices_.notice(notice::NoSource);
        return std::nullopt;
    }
    RasterPurpose purpose("the work raster");
    s.PenColor = nextSaveColor(s.PenColor);
    composeLayers();

    SaveResult result;
    result.outputPath = outputPath.value_or(defaultOutputPath());
    // Reading the source names the source (the file layer does); everything else is the output's.
    onFile(result.outputPath, [&] { writeOutput(result.outputPath, beforeCommit, lifts, result); });
    clearWorkRaster();
    result.stoppedAt = s.StoppedAt;
    result.notDrawn = s.NotDrawn;
    return result;
}

void Session::writeOutput(const std::string& path, const std::function<void(const Bitmap&)>& beforeCommit,
                          LiftRecorder* lifts, SaveResult& result)
{
    WorkState& s = state;
    AtomicOutput output(path, inputs());
    // Points into the local `output`, so every way out of this method has to reset it.
    s.OutputFile = &output.file();
    s.Recorder = lifts;
    try {
        // An emptied source fails as the reader would, naming the source rather than the output.
        onFile(s.SourceFile.path(), [&] {
            if (s.SourceFile.size() <= 0)
                throw IoError(IoError::ReadBeyondEnd);
        });
        // The output is made from the bytes that were loaded, or not at all: a source another
        // program wrote since, or writes during the pass, stops the save before it replaces
        // anything.
        s.SourceFile.checkUnchanged();
        if (outputOptions.optimise || outputOptions.measure) {
            const std::string text = writtenInMemory(result);
            // writtenInMemory leaves this pointing at its own local TextFile, which no longer
            // exists.
            s.OutputFile = &output.file();
            s.OutputFile->writeBytes(text);
        } else {
            runSourcePass(sourcePass(true, drawSource ? &images.Image1 : nullptr, s.PenColor));
        }
        s.OutputFile = nullptr;
        s.Recorder = nullptr;
        // Runs after the pass but before the commit, while the composed masks are still there; if
        // it throws, the earlier output is kept.
        if (beforeCommit)
            beforeCommit(images.WorkMaskInBits ? images.WorkMask.toBitmap() : images.Image3.picture());
        s.SourceFile.checkUnchanged();
        output.commit();
    } catch (...) {
        s.OutputFile = nullptr;
        s.Recorder = nullptr;
        throw;  // the temporary file goes with `output`; an earlier output stays as it was
    }
}

// Runs the output pass into memory, then optimises and measures the text as asked. On return
// OutputFile still points at the local TextFile, so the caller must set it again.
std::string Session::writtenInMemory(SaveResult& result)
{
    WorkState& s = state;
    TextFile memory;
    memory.keepInMemory();
    FillAreas fills;
    s.OutputFile = &memory;
    s.Fills = outputOptions.optimise ? &fills : nullptr;
    // The optimiser's paths are cut from the written text while the pass goes on writing.
    std::optional<plot::CutWhileWriting> cut;
    std::size_t written = 0;
    if (outputOptions.optimise) {
        cut.emplace();
        // Counts the bytes written and, once a full piece has gathered, moves the text out of
        // memory into the cutter and starts counting afresh.
        s.OutputLines = [&](std::string_view line) {
            written += line.size();
            if (written >= plot::CutWhileWriting::PieceBytes) {
                cut->read(memory.takeText());
                written = 0;
            }
        };
    }
    try {
        runSourcePass(sourcePass(true, drawSource ? &images.Image1 : nullptr, s.PenColor));
    } catch (...) {
        // Both refer to locals of this method and must not outlive it.
        s.Fills = nullptr;
        s.OutputLines = nullptr;
        throw;
    }
    s.Fills = nullptr;
    s.OutputLines = nullptr;
    // When optimising, this is just the tail since the last piece, and it must reach the cutter
    // before finish(). Otherwise it is the whole plot.
    std::string text = memory.takeText();
    if (outputOptions.optimise) {
        plot::OptimiseOptions options;
        options.budgetSeconds = outputOptions.optimiseSeconds;
        // Needs the layers still composed, so this has to happen before save clears them. The
        // height comes from the drawing, as the output counts its rows from the bottom.
        options.join = images.WorkMaskInBits ? joinRulesFor(fills, images.WorkMask, images.Image1.height())
                                             : joinRulesFor(fills, images.Image3.picture(), images.Image1.height());
        plot::OptimiseReport report;
        cut->read(std::move(text));
        text = plot::optimisePaths(cut->finish(), options, &report);
        result.optimised = report;
    }
    // Measured last, so the figures describe the optimised text that is actually written.
    if (outputOptions.measure)
        result.stats = plot::measurePlot(text, outputOptions.speeds);
    return text;
}

// Writes the source to memory with no masks on the raster and no drawing target, measures the text
// and discards it. The pen colour stays as it was, unlike in a save.
std::optional<plot::PlotStats> Session::measureSource()
{
    WorkState& s = state;
    if (s.SourceName.empty())
        return std::nullopt;
    RasterPurpose purpose("the work raster");
    clearWorkRaster();
    TextFile memory;
    memory.keepInMemory();
    s.OutputFile = &memory;
    try {
        onFile(s.SourceFile.path(), [&] { runSourcePass(sourcePass(true, nullptr, s.PenColor)); });
    } catch (...) {
        s.OutputFile = nullptr;
        throw;
    }
    s.OutputFile = nullptr;
    return plot::measurePlot(memory.takeText(), outputOptions.speeds);
}

std::string describeStop(const InterpretationStop& stop, StopIn where)
{
    const char* ending = where == StopIn::Output ? "Výstup" : "Kresba";
    // Command QQ, number 12 at byte 340, in a drawing reads: Kresba končí před příkazem "QQ"
    // (příkaz č. 12, bajt 340), který program nezná.
    return std::string(ending) + " končí před příkazem \"" + quoteCommand(stop.command) + "\" (příkaz č. " +
           std::to_string(stop.commandNumber) + ", bajt " + std::to_string(stop.offset) + "), který program nezná.";
}

// A move of 3, -2 with 40 of 52 holes hit gives "moved by 3, -2 px: 40 of 52 holes on ink".
std::string describeAlignment(const AlignmentResult& result, MaskLayer layer)
{
    const char* points = layer == MaskLayer::Drill ? " holes on ink" : " mask pixels on ink";
    return "moved by " + std::to_string(result.dx) + ", " + std::to_string(result.dy) +
           " px: " + std::to_string(result.onInk) + " of " + std::to_string(result.total) + points;
}

bool looksLikePlot(const std::optional<InterpretationStop>& stop)
{
    // Commands are numbered from 1, so a stop at number 1 means that nothing before it was
    // understood.
    return !stop || stop->commandNumber > 1;
}

bool fullHpglReads(const InterpretationStop& stop)
{
    // Just the first two characters, the mnemonic, are looked up; a shorter command is passed
    // whole.
    return FullHpgl::understands(std::string_view(stop.command).substr(0, 2));
}

}  // namespace korvelin
