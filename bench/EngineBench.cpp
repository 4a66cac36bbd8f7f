// Loading and saving a dense 100 mm x 80 mm board: the extents pass and the drawing into a fresh
// raster, and a save: a drill layer with a disc at every pad centre composed into the work
// raster, then the output pass against it.
#include "BoardGenerator.h"
#include "EngineRig.h"
#include "PlotStats.h"
#include "ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace korvelin::bench {
namespace {

constexpr int HoleRadius = 10;  // plotter units: a 0.5 mm hole in a 0.8 mm pad
constexpr double MiB = 1024.0 * 1024.0;

// The board, written once to a temporary file, with what the checks and counters need.
struct BenchBoard {
    BoardLayout layout;
    TempFolder folder;
    std::vector<Point> centres = padCentres(layout);
    std::string plotPath;
    std::int64_t positions = 0;
    double plotBytes = 0;

    BenchBoard()
    {
        const std::string plot = generateBoard(layout);
        plotPath = folder.write("board.plt", plot);
        positions = countPlottedPositions(plot);
        plotBytes = double(plot.size());
    }

    // The outline is the farthest drawing; the raster adds a margin of 100.
    int expectedWidth() const { return layout.width - 10 + 100; }
    int expectedHeight() const { return layout.height - 10 + 100; }
};

const BenchBoard& benchBoard()
{
    static const BenchBoard board;
    return board;
}

// Empty when the load drew the whole board into a raster of the expected size.
std::string loadProblem(const EngineRig& rig, const BenchBoard& board)
{
    if (rig.s.StoppedAt)
        return "the interpretation stopped at command " + rig.s.StoppedAt->command;
    const Bitmap& drawing = rig.img.Image1.picture();
    if (drawing.width() != board.expectedWidth() || drawing.height() != board.expectedHeight())
        return "the raster is " + std::to_string(drawing.width()) + " x " + std::to_string(drawing.height()) +
               ", expected " + std::to_string(board.expectedWidth()) + " x " + std::to_string(board.expectedHeight());
    return {};
}

std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int64_t countOccurrences(const std::string& text, const std::string& what)
{
    std::int64_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// Plotted positions per second of one pass over the board.
benchmark::Counter positionRate(const BenchBoard& board)
{
    return benchmark::Counter(double(board.positions), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoadDenseBoard(benchmark::State& state)
{
    const BenchBoard& board = benchBoard();
    const bool peakReset = resetPeakResident();
    const long baselineKiB = residentKiB();
    std::string problem;
    for (auto _ : state) {
        EngineRig rig;
        rig.load(board.plotPath);
        benchmark::DoNotOptimize(rig.img.Image1.picture().data());
        if (problem.empty())
            problem = loadProblem(rig, board);
    }
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const double rasterMiB = double(board.expectedWidth()) * board.expectedHeight() * 3 / MiB;
    const double peakMiB = double(peakResidentKiB()) / 1024.0;
    state.counters["positions"] = positionRate(board);
    state.counters["plot_MiB"] = board.plotBytes / MiB;
    state.counters["raster_MiB"] = rasterMiB;
    state.counters["baseline_MiB"] = double(baselineKiB) / 1024.0;
    state.counters["peak_MiB"] = peakMiB;
    state.counters["peak_over_one_raster_MiB"] = peakMiB - rasterMiB;
    if (!peakReset)
        state.SetLabel("peak counted from process start");
}

void BM_SaveDenseBoard(benchmark::State& state)
{
    const BenchBoard& board = benchBoard();
    EngineRig rig;
    rig.load(board.plotPath);
    const std::string problem = loadProblem(rig, board);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    // The masks as a drill layer of the drawing's size, switched on.
    Bitmap holes(rig.img.Image1.width(), rig.img.Image1.height());
    paintDiscs(holes, rig.img.Image1.height(), board.centres, HoleRadius);
    rig.img.Image4.assign(holes);
    rig.session.layers.CheckBox1 = true;
    const std::string outPath = board.folder.file("Newboard.plt");

    for (auto _ : state)
        rig.save(outPath);

    const std::string written = readWhole(outPath);
    const std::int64_t lifts = countOccurrences(written, ";PU;");
    if (rig.s.StoppedAt || lifts < std::int64_t(board.centres.size())) {
        state.SkipWithError("the output lifts the pen over fewer places than there are holes");
        return;
    }
    state.counters["positions"] = positionRate(board);
    state.counters["holes"] = double(board.centres.size());
    state.counters["lifts"] = double(lifts);
    state.counters["output_MiB"] = double(written.size()) / MiB;
}

BENCHMARK(BM_LoadDenseBoard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDenseBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korvelin::bench

BENCHMARK_MAIN();
