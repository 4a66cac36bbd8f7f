// A Gerber copper layer as the source of the work: read once, cut by the drill files' holes,
// turned into pen paths for the pen's width and written as a plain HPGL plot that the rest of
// the work (drawing, masks, save) takes as it takes a CAD program's plot.
#pragma once

#include "drill/HoleCentre.h"
#include "gerber/BoardFrame.h"
#include "gerber/Copper.h"
#include "gerber/PlotWriter.h"
#include "hpgl/PlainPlot.h"

#include <optional>
#include <string>
#include <vector>

namespace korvelin {

// The pen width a Gerber source is planned with when none is set: a common etch-resist pen.
inline constexpr double DefaultGerberPenMm = 0.3;

// Whether the file at `path` holds a Gerber layer (judged by its first bytes, whatever its name).
// False for a file that cannot be read: its load then reports why.
bool isGerberFile(const std::string& path);

// The name of the plot made from a Gerber layer: its name with the extension ".plt".
std::string gerberPlotName(const std::string& gerberPath);

// What planning the pen paths found, for the status bar and the batch command.
struct GerberFigures {
    double penWidthMm = 0;
    int narrowPlaces = 0;
    gerber::PlotFigures plot;
    std::size_t holes = 0;  // holes cut from the copper
};

class GerberSource {
public:
    // Reads the layer; throws Error (a reading error names its line; the caller names the file).
    void read(const std::string& path);
    const std::string& path() const { return path_; }
    std::string plotName() const { return gerberPlotName(path_); }
    // Where reading ended early, at a command that cannot be drawn.
    const std::optional<gerber::Stop>& stop() const { return layer_.stop; }

    // Adds the holes of a drill file (as the drill reader found them) to those cut from the copper.
    void addDrill(const std::string& drillPath, const std::vector<HoleCentre>& holes);
    // The last drill file's holes again, as the drill settings now size them.
    void replaceLastDrill(const std::vector<HoleCentre>& holes);
    void clearDrills() { drills_.clear(); }
    std::vector<std::string> drillFiles() const;

    // Plans the paths of a pen `penWidthMm` wide and writes them as a plot. Throws Error when
    // the pen width is not a usable size.
    std::string plot(double penWidthMm, const gerber::Placement& placement);
    const GerberFigures& figures() const { return figures_; }
    // What one scan of the last plot found, for the passes over it that need not read it again;
    // nothing before the first plot.
    const PlainPlot* plainPlot() const { return plain_ ? &*plain_ : nullptr; }

private:
    std::string path_;
    gerber::CopperLayer layer_;
    struct Drill {
        std::string path;
        std::vector<gerber::CopperHole> holes;  // in the layer's coordinates
    };
    std::vector<Drill> drills_;
    GerberFigures figures_;
    std::optional<PlainPlot> plain_;
};

// "12 places are narrower than the pen (0.3 mm)", or empty when there are none.
std::string describeNarrowPlaces(const GerberFigures& figures);

}  // namespace korvelin
