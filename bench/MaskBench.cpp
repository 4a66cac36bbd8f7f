// The mask layers of the dense 100 mm x 80 mm board: the board drawn as an HPGL mask with line
// widths 1, 5 and 15, and a 4000 x 3000 picture read from a BMP file and scaled to 50 % and 200 %.
#include "BoardGenerator.h"
#include "EngineRig.h"
#include "PlotStats.h"

#include "masks/BmpPicture.h"
#include "platform/BmpFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace korvelin::bench {
namespace {

// The board's plot, written once to a temporary file.
struct MaskBoard {
    BoardLayout layout;
    TempFolder folder;
    std::string plotPath;
    std::int64_t positions = 0;

    MaskBoard()
    {
        const std::string plot = generateBoard(layout);
        plotPath = folder.write("mask.plt", plot);
        positions = countPlottedPositions(plot);
    }
};

const MaskBoard& maskBoard()
{
    static const MaskBoard board;
    return board;
}

// A picture in the manner of a scanned board: black pads and traces on white, 4000 x 3000.
struct BenchPicture {
    static constexpr int Width = 4000;
    static constexpr int Height = 3000;
    TempFolder folder;
    Bitmap picture{Width, Height};
    std::string path;

    BenchPicture()
    {
        Canvas canvas(&picture);
        canvas.brush.color = Black;
        canvas.pen.color = Black;
        for (int y = 40; y < Height; y += 80)
            canvas.fillRect(0, y, Width, y + 12);
        for (int y = 20; y < Height; y += 80)
            for (int x = 20; x < Width; x += 60)
                canvas.ellipse(x, y, x + 36, y + 36);
        path = folder.file("picture.bmp");
        saveBmp(picture, path);
    }
};

const BenchPicture& benchPicture()
{
    static const BenchPicture picture;
    return picture;
}

// Draws the board as the HPGL mask with the line width of the argument, as a redraw does: both
// passes over the file, the layer sized and drawn anew.
void BM_HpglMask(benchmark::State& state)
{
    const MaskBoard& board = maskBoard();
    EngineRig rig;
    rig.session.settings.Edit2 = std::to_string(state.range(0));
    rig.session.loadHpglMask(board.plotPath);
    for (auto _ : state) {
        rig.session.MaskaHPGL();
        benchmark::DoNotOptimize(rig.img.Image2.picture().data());
    }
    const Bitmap& layer = rig.img.Image2.picture();
    if (rig.s.StoppedAt || layer.width() != board.layout.width - 10 + 100) {
        state.SkipWithError("the mask was not drawn whole");
        return;
    }
    state.counters["positions"] =
        benchmark::Counter(double(board.positions), benchmark::Counter::kIsIterationInvariantRate);
}

// Reads and decodes the picture file.
void BM_ReadPicture(benchmark::State& state)
{
    const BenchPicture& picture = benchPicture();
    for (auto _ : state) {
        const Bitmap read = readBmpPicture(picture.path);
        benchmark::DoNotOptimize(read.data());
        if (!(read == picture.picture)) {
            state.SkipWithError("the picture read back differs from the one written");
            return;
        }
    }
}

// Renders the bitmap mask from the loaded picture at the scale of the argument, in percent.
void BM_BitmapMask(benchmark::State& state)
{
    const BenchPicture& picture = benchPicture();
    EngineRig rig;
    rig.s.MaskBitmap = picture.picture;
    rig.session.settings.Edit1 = std::to_string(state.range(0));
    for (auto _ : state) {
        rig.session.MaskaBMP();
        benchmark::DoNotOptimize(rig.img.Image5.picture().data());
    }
    const Bitmap& layer = rig.img.Image5.picture();
    state.counters["layer_Mpx"] = double(layer.width()) * layer.height() / 1e6;
    if (layer.width() != BenchPicture::Width * state.range(0) / 100)
        state.SkipWithError("the layer has not the scaled size");
}

BENCHMARK(BM_HpglMask)->Arg(1)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadPicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BitmapMask)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korvelin::bench
