// The drill layer of the dense 100 mm x 80 mm board: about 5000 holes read from a drill file and
// drawn into a layer the size of the loaded board's raster, on the first load and on a redraw.
#include "BoardGenerator.h"
#include "EngineRig.h"

#include "drill/DrillReader.h"
#include "state/Settings.h"
#include "state/ToolTable.h"
#include "state/WorkState.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace korvelin::bench {
namespace {

constexpr std::size_t WantedHoles = 5000;

// The pad centres of the board, or, when the board has fewer than WantedHoles pads, an evenly
// spaced grid over the same area with at least that many points (for the drill file only).
std::vector<Point> drillCentres(const BoardLayout& layout)
{
    std::vector<Point> centres = padCentres(layout);
    if (centres.size() >= WantedHoles)
        return centres;
    const double spanX = layout.width - 2.0 * layout.margin;
    const double spanY = layout.height - 2.0 * layout.margin;
    // Columns and rows in the proportion of the board, enough of them for WantedHoles points.
    int columns = int(std::ceil(std::sqrt(double(WantedHoles) * spanX / spanY)));
    int rows = int(std::ceil(double(WantedHoles) / columns));
    centres.clear();
    centres.reserve(std::size_t(columns) * std::size_t(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            centres.push_back({layout.margin + int(std::lround(c * spanX / (columns - 1))),
                               layout.margin + int(std::lround(r * spanY / (rows - 1)))});
    return centres;
}

// The drill file, written once to a temporary file.
struct BenchDrill {
    BoardLayout layout;
    TempFolder folder;
    std::vector<Point> centres = drillCentres(layout);
    std::string drillPath;

    BenchDrill() { drillPath = folder.write("board.drd", generateDrillFile(centres)); }

    // The raster a load of the board gives: its outline plus a margin of 100.
    int rasterWidth() const { return layout.width - 10 + 100; }
    int rasterHeight() const { return layout.height - 10 + 100; }
};

const BenchDrill& benchDrill()
{
    static const BenchDrill drill;
    return drill;
}

// A drill reader with the board's source loaded: Image1 holds a raster of the board's size.
struct DrillRig {
    WorkState s;
    Images img;
    Settings settings;
    ToolTable tools;
    DrillReader reader{s, img, settings, tools};
    std::string drillPath;

    explicit DrillRig(const BenchDrill& drill) : drillPath(drill.drillPath)
    {
        s.SourceName = "board.plt";
        img.Image1.setAutoSize(true);
        img.Image1.assign(Bitmap(drill.rasterWidth(), drill.rasterHeight()));
        s.DrillFile.assign(drill.drillPath);
        s.DrillFile.reset();
        reader.fillToolColors();
    }

    // The load button: tool definitions are read, the layer is drawn in one pass.
    void load()
    {
        s.DrillLoaded = false;
        s.DrillFile.assign(drillPath);
        s.DrillFile.reset();
        reader.fillToolColors();
        reader.Excellon();
    }
};

// Empty when the last pass drew every hole into a layer of the board's size.
std::string drillProblem(const DrillRig& rig, const BenchDrill& drill)
{
    if (rig.reader.holesDrawn() != std::int64_t(drill.centres.size()))
        return "drew " + std::to_string(rig.reader.holesDrawn()) + " holes, the file has " +
               std::to_string(drill.centres.size());
    const Bitmap& layer = rig.img.Image4.picture();
    if (layer.width() != drill.rasterWidth() || layer.height() != drill.rasterHeight())
        return "the drill layer is " + std::to_string(layer.width()) + " x " + std::to_string(layer.height());
    if (!rig.s.DrillLoaded)
        return "the drill file is not marked loaded";
    return {};
}

void setCounters(benchmark::State& state, const BenchDrill& drill)
{
    state.counters["holes"] = double(drill.centres.size());
    state.counters["holes_per_s"] =
        benchmark::Counter(double(drill.centres.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DrillRender(benchmark::State& state)
{
    const BenchDrill& drill = benchDrill();
    DrillRig rig(drill);
    for (auto _ : state) {
        rig.load();
        benchmark::DoNotOptimize(rig.img.Image4.picture().data());
    }
    if (const std::string problem = drillProblem(rig, drill); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    setCounters(state, drill);
    state.counters["tool_rows"] = double(rig.tools.size());
}

void BM_DrillRedraw(benchmark::State& state)
{
    const BenchDrill& drill = benchDrill();
    DrillRig rig(drill);
    rig.load();
    if (const std::string problem = drillProblem(rig, drill); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) {
        rig.reader.Excellon();
        benchmark::DoNotOptimize(rig.img.Image4.picture().data());
    }
    if (const std::string problem = drillProblem(rig, drill); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    setCounters(state, drill);
}

BENCHMARK(BM_DrillRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrillRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korvelin::bench
