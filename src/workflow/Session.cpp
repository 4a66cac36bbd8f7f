#include "workflow/Session.h"

#include "masks/BmpPicture.h"
#include "platform/Errors.h"
#include "workflow/AtomicOutput.h"

#include <filesystem>
#include <unistd.h>

namespace korvelin {

namespace {

std::string currentFolder()
{
    std::string buffer(4096, '\0');
    if (::getcwd(buffer.data(), buffer.size()) == nullptr)
        return ".";
    buffer.resize(buffer.find('\0'));
    return buffer;
}

void requireExistingFile(const std::string& path)
{
    if (!fileExists(path))
        throw Error("File does not exist.");
}

}  // namespace

Session::Session(Notices& notices) : workingFolder(currentFolder()), notices_(notices), engine_(state, images),
      drill_(state, images, settings, tools), hpglMask_(state, images, settings, engine_),
      bitmapMask_(state, images, settings)
{
    images.Image1.setAutoSize(true);
    images.Image3.setAutoSize(true);
    images.Image3.visible = false;
    images.Image2.visible = false;
    images.Image4.visible = false;
}

void Session::fileChosen(const std::string& path)
{
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    workingFolder = extractFolder(absolute.empty() ? path : absolute.string());
}

void Session::loadSource(const std::string& path)
{
    WorkState& s = state;
    requireExistingFile(path);
    RasterPurpose purpose("the drawing");
    s.SourceName = extractFileName(path);
    s.SourceFile.assign(path);
    s.SourceFile.reset();
    s.WorkBitmap = Bitmap();
    s.ScaleDivisor = 1.0;
    s.InputIsMask = false;
    s.ArcMode = settings.Arcs;
    s.FileLength = s.SourceFile.size();
    engine_.XYmax();
    s.SourceFile.reset();
    images.Image1.assign(s.WorkBitmap);
    images.Image3.assign(s.WorkBitmap);
    s.OutputMode = false;
    s.DrawTarget = &images.Image1;
    s.PenColor = Blue;
    engine_.Kresleni();
    loadStoppedAt_ = s.StoppedAt;
    s.SourceFile.reset();
}

void Session::loadDrill(const std::string& path)
{
    requireExistingFile(path);
    state.DrillFile.assign(path);
    state.DrillFile.reset();
    RasterPurpose purpose("the drill layer");
    drill_.fillToolColors();
    drill_.Excellon();
    showDrillLayer();
}

bool Session::redrawDrill()
{
    if (!state.DrillLoaded) {
        notices_.notice(notice::NoFile);
        return false;
    }
    RasterPurpose purpose("the drill layer");
    drill_.Excellon();
    showDrillLayer();
    return true;
}

void Session::showDrillLayer()
{
    stack.showInFront(MaskLayer::Drill);
}

void Session::loadHpglMask(const std::string& path)
{
    state.HpglMaskLoaded = false;
    requireExistingFile(path);
    state.MaskFile.assign(path);
    state.MaskFile.reset();
    MaskaHPGL();
}

void Session::MaskaHPGL()
{
    RasterPurpose purpose("the HPGL mask layer");
    hpglMask_.MaskaHPGL();
    stack.showInFront(MaskLayer::Hpgl);
}

void Session::beginBitmapMaskLoad()
{
    state.BitmapMaskLoaded = false;
    state.MaskBitmap = Bitmap();
}

void Session::loadBitmapMask(const std::string& path)
{
    beginBitmapMaskLoad();
    requireExistingFile(path);
    bitmapMaskPath_ = path;
    RasterPurpose purpose("the picture");
    state.MaskBitmap = readBmpPicture(path);
    MaskaBMP();
}

void Session::MaskaBMP()
{
    RasterPurpose purpose("the bitmap mask layer");
    bitmapMask_.MaskaBMP();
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
        drill_.Excellon();
        showDrillLayer();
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
    const long long left = layer.left;
    const long long top = layer.top;
    return left < width && top < height && left + layer.picture().width() > 0 && top + layer.picture().height() > 0;
}

void Session::clearWorkRaster()
{
    images.Image3.picture().fill(White);
}

void Session::composeLayers()
{
    struct Row {
        bool on;
        LayerImage& layer;
        CopyMode mode;
    };
    const Row rows[] = {{layers.CheckBox2, images.Image2, CopyMode::SrcCopy},
                        {layers.CheckBox1, images.Image4, CopyMode::SrcAnd},
                        {layers.CheckBox3, images.Image5, CopyMode::SrcAnd}};
    // A failed save may have left layers behind: every save composes onto white.
    clearWorkRaster();
    Canvas& work = images.Image3.canvas();
    const int w = images.Image3.picture().width();
    const int h = images.Image3.picture().height();
    for (const Row& row : rows) {
        if (!row.on || !overlapsWorkRaster(row.layer, w, h))
            continue;
        state.LayerOffsetX = row.layer.left;
        state.LayerOffsetY = row.layer.top;
        work.copyMode = row.mode;
        work.copyRect(0, 0, w, h, row.layer.picture(), -state.LayerOffsetX, -state.LayerOffsetY,
                      w - state.LayerOffsetX, h - state.LayerOffsetY);
    }
}

std::string Session::defaultOutputPath() const
{
    std::string folder = workingFolder.empty() ? "." : workingFolder;
    if (folder.back() != '/')
        folder += '/';
    return folder + "New" + state.SourceName;
}

std::vector<ProtectedInput> Session::inputs() const
{
    return {{"the source", state.SourceFile.path()},
            {"the drill file", state.DrillFile.path()},
            {"the HPGL mask", state.MaskFile.path()},
            {"the bitmap mask", bitmapMaskPath_}};
}

std::optional<SaveResult> Session::save(const std::optional<std::string>& outputPath, Bitmap* composedMasks)
{
    if (!composedMasks)
        return save(outputPath, std::function<void(const Bitmap&)>());
    return save(outputPath, [composedMasks](const Bitmap& composed) { *composedMasks = composed; });
}

std::optional<SaveResult> Session::save(const std::optional<std::string>& outputPath,
                                        const std::function<void(const Bitmap&)>& beforeCommit)
{
    WorkState& s = state;
    if (s.SourceName.empty()) {
        notices_.notice(notice::NoSource);
        return std::nullopt;
    }
    RasterPurpose purpose("the work raster");
    s.OutputMode = true;
    s.DrawTarget = &images.Image1;
    s.PenColor = s.PenColor / 2 + 0xA20;
    composeLayers();

    SaveResult result;
    result.outputPath = outputPath.value_or(defaultOutputPath());
    AtomicOutput output(result.outputPath, inputs());
    s.OutputFile = &output.file();
    try {
        s.FileLength = s.SourceFile.size();
        s.InputIsMask = false;
        s.ScaleDivisor = 1.0;
        s.ArcMode = settings.Arcs;
        engine_.Kresleni();
        s.SourceFile.reset();
        s.OutputFile = nullptr;
        if (beforeCommit)
            beforeCommit(images.Image3.picture());
        output.commit();
    } catch (...) {
        s.OutputFile = nullptr;
        throw;  // the unfinished file goes with `output`; an earlier output stays as it was
    }
    clearWorkRaster();
    result.stoppedAt = s.StoppedAt;
    return result;
}

std::string describeStop(const InterpretationStop& stop, StopIn where)
{
    const char* ending = where == StopIn::Output ? "Výstup" : "Kresba";
    return std::string(ending) + " končí před příkazem \"" + stop.command + "\" (příkaz č. " +
           std::to_string(stop.commandNumber) + ", bajt " + std::to_string(stop.offset) + "), který program nezná.";
}

bool stopsAtArc(const InterpretationStop& stop)
{
    return stop.command.rfind("AA", 0) == 0;
}

}  // namespace korvelin
