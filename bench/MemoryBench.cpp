// Peak memory of the work on the dense 100 mm x 80 mm board with all three mask layers on: the
// load, the drill layer, the HPGL mask at line width 15, the bitmap mask of the drawing's size
// and the save. The high-water mark is reset before each stage, so each figure is the most the
// process held during that stage, everything loaded before it included.
#include "BoardGenerator.h"
#include "EngineRig.h"
#include "ProcessMemory.h"

#include "platform/BmpFile.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace korvelin::bench {
namespace {

constexpr double MiB = 1024.0 * 1024.0;

struct MemoryBoard {
    BoardLayout layout;
    TempFolder folder;
    std::string plotPath;
    std::string drillPath;
    std::string picturePath;

    MemoryBoard()
    {
        const std::vector<Point> centres = padCentres(layout);
        plotPath = folder.write("board.plt", generateBoard(layout));
        drillPath = folder.write("board.drl", generateDrillFile(centres));
        // A picture of the drawing's size with a disc at every pad.
        const int width = layout.width + 100;
        const int height = layout.height + 100;
        Bitmap picture(width, height);
        paintDiscs(picture, height, centres, 12);
        picturePath = folder.file("board.bmp");
        saveBmp(picture, picturePath);
    }
};

// Runs one stage and records its peak and what it left resident, in MiB.
void measure(benchmark::State& state, const char* name, const std::function<void()>& stage, bool& peakReset)
{
    peakReset = resetPeakResident() && peakReset;
    const long before = residentKiB();
    stage();
    state.counters[std::string(name) + "_peak_MiB"] = double(peakResidentKiB()) / 1024.0;
    state.counters[std::string(name) + "_rise_MiB"] = double(peakResidentKiB() - before) / 1024.0;
    state.counters[std::string(name) + "_after_MiB"] = double(residentKiB()) / 1024.0;
}

void BM_MemoryAllLayers(benchmark::State& state)
{
    const MemoryBoard board;
    bool peakReset = true;
    for (auto _ : state) {
        EngineRig rig;
        Session& session = rig.session;
        session.settings.Edit2 = "15";
        state.counters["start_MiB"] = double(residentKiB()) / 1024.0;
        measure(
            state, "load", [&] { session.loadSource(board.plotPath); }, peakReset);
        measure(
            state, "drill", [&] { session.loadDrill(board.drillPath); }, peakReset);
        measure(
            state, "hpgl15", [&] { session.loadHpglMask(board.plotPath); }, peakReset);
        measure(
            state, "bitmap", [&] { session.loadBitmapMask(board.picturePath); }, peakReset);
        if (!(session.layers.CheckBox1 && session.layers.CheckBox2 && session.layers.CheckBox3)) {
            state.SkipWithError("not every layer is on");
            return;
        }
        measure(
            state, "save", [&] { session.save(board.folder.file("Newboard.plt")); }, peakReset);
        // The loaded picture and its layer at 100 % differ in one pixel only (the layer's see-through
        // corner), yet that one write gives the layer a buffer of its own.
        state.counters["picture_shared_with_layer"] = rig.s.MaskBitmap.sharesPixelsWith(rig.img.Image5.picture());
        const Bitmap& drawing = rig.img.Image1.picture();
        state.counters["raster_MiB"] = double(drawing.width()) * drawing.height() * 3 / MiB;
    }
    if (!peakReset)
        state.SetLabel("peak counted from process start");
}

BENCHMARK(BM_MemoryAllLayers)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korvelin::bench
