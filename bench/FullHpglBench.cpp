// The full HPGL mode on a board of filled pads and tracks written in polygon mode, the way CAD
// programs plot copper for plotters that fill: loading it in the full mode, against loading the
// plain strokes the full mode writes for it in the default mode (the same pen positions, without
// the interpretation and the hatching).
#include "EngineRig.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace korvelin::bench {
namespace {

// A grid of round pads (CI in polygon mode) joined by filled rectangular tracks, 40 x 30 pads
// 200 units apart: a 200 mm x 150 mm board at 0.1 mm pen width.
std::string filledBoard()
{
    std::string plot = "IN;VS20;PU;PA;SP1;PT 0.1;\n";
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 40; ++column) {
            const int x = 200 + 200 * column;
            const int y = 200 + 200 * row;
            const std::string at = std::to_string(x) + "," + std::to_string(y);
            plot += "PU;PA " + std::to_string(x + 40) + "," + std::to_string(y) + ";PM 0; PA " + at +
                    ";CI 40;PM 2; FP; EP;\n";
            if (column + 1 < 40)
                plot += "PA " + std::to_string(x) + "," + std::to_string(y - 12) + ";PD;PM 0;\nPA " +
                        std::to_string(x + 200) + "," + std::to_string(y - 12) + ";PA " + std::to_string(x + 200) +
                        "," + std::to_string(y + 12) + ";PA " + std::to_string(x) + "," + std::to_string(y + 12) +
                        ";PA " + std::to_string(x) + "," + std::to_string(y - 12) + ";PM 2; FP; EP;\nPU;";
        }
    }
    return plot + "PU;PA;SP0;\n";
}

struct FilledBoard {
    TempFolder folder;
    std::string fullPath = folder.write("filled.plt", filledBoard());
    std::string plainPath = folder.file("Newfilled.plt");

    FilledBoard()
    {
        // The strokes the full mode writes for it, without the copied commands that the default
        // mode does not read.
        EngineRig rig;
        rig.session.settings.FullHpgl = true;
        rig.load(fullPath);
        rig.save(plainPath);
        std::ifstream in(plainPath, std::ios::binary);
        std::string strokes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const char* copied : {"VS20;\r\n", "PT 0.1;\r\n"})
            strokes.erase(strokes.find(copied), std::string(copied).size());
        plainPath = folder.write("plain.plt", strokes);
    }
};

const FilledBoard& filledBoardFiles()
{
    static const FilledBoard board;
    return board;
}

// Argument 1: the polygon plot in the full mode; 0: its strokes in the default mode.
void BM_LoadFilledBoard(benchmark::State& state)
{
    const FilledBoard& board = filledBoardFiles();
    const bool full = state.range(0) == 1;
    for (auto _ : state) {
        EngineRig rig;
        rig.session.settings.FullHpgl = full;
        rig.load(full ? board.fullPath : board.plainPath);
        if (rig.s.StoppedAt) {
            state.SkipWithError(("stopped at " + rig.s.StoppedAt->command).c_str());
            return;
        }
        benchmark::DoNotOptimize(rig.img.Image1.picture().data());
    }
    state.SetLabel(full ? "full HPGL, polygons" : "default, the strokes written for them");
}

BENCHMARK(BM_LoadFilledBoard)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korvelin::bench
