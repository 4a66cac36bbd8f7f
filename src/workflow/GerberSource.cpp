#include "workflow/GerberSource.h"

#include "gerber/GerberReader.h"
#include "gerber/PenPaths.h"
#include "hpgl/HpglEngine.h"
#include "platform/Bitmap.h"
#include "platform/ByteFile.h"
#include "platform/Errors.h"

#include <cmath>
#include <sstream>

namespace korvelin {

namespace {

// Gerber layers of real boards are a few megabytes; this keeps a mistaken choice (a disk
// image, a video) from being read whole into memory.
constexpr std::int64_t MaxGerberBytes = std::int64_t(512) << 20;
constexpr std::size_t ProbeBytes = 4096;

std::string readBytes(ByteFile& file, std::size_t limit)
{
    file.reset();
    const std::int64_t size = file.size();
    const std::size_t count = std::size_t(std::min<std::int64_t>(size, std::int64_t(limit)));
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = char(file.readByte());
    file.close();
    return bytes;
}

// The plot lies inside the copper, at least half a pen from its edge, and is drawn on a raster
// reaching its farthest point. A layer whose copper reaches beyond the raster limits even so is
// refused before its paths are planned, which on such a layer takes minutes.
void refuseBeyondRaster(gerber::Coord maxX, gerber::Coord maxY, gerber::Coord pen)
{
    const auto reach = [pen](gerber::Coord max) {
        return std::max<long long>(0, (max - pen / 2) / gerber::UnitsPerPlotterUnit);
    };
    Bitmap::checkSize(reach(maxX), reach(maxY));
}

// Each point is written as one "PA x,y;" command, and a command longer than the plot reader keeps
// would be cut short in the output. Copper kept at its own coordinates far from the origin (tens of
// metres, in negative numbers) gets there; the copper's corners bound every point of the plot.
void refuseBeyondCommands(gerber::Coord minX, gerber::Coord minY, gerber::Coord maxX, gerber::Coord maxY)
{
    const auto digits = [](gerber::Coord low, gerber::Coord high) {
        const auto width = [](gerber::Coord value) {
            return std::to_string(std::llround(double(value) / gerber::UnitsPerPlotterUnit)).size();
        };
        return std::max(width(low), width(high));
    };
    const std::size_t longest = std::string("PA ,;").size() + digits(minX, maxX) + digits(minY, maxY);
    if (longest <= HpglEngine::CommandLimit)
        return;
    std::ostringstream text;
    text << "The copper lies too far from the origin (" << double(std::min(minX, minY)) / gerber::UnitsPerMm
         << " mm) for its plot commands to fit in " << HpglEngine::CommandLimit
         << " characters: plot it with its lower-left corner at the origin";
    throw Error(text.str());
}

// Refuses a placed layer the plot could not hold.
void refuseUnplottable(const ClipperLib::Paths& dark, ClipperLib::IntPoint shift, gerber::Coord pen)
{
    gerber::Coord minX = 0;
    gerber::Coord minY = 0;
    gerber::Coord maxX = 0;
    gerber::Coord maxY = 0;
    for (const ClipperLib::Path& path : dark)
        for (const ClipperLib::IntPoint& p : path) {
            minX = std::min(minX, p.X + shift.X);
            minY = std::min(minY, p.Y + shift.Y);
            maxX = std::max(maxX, p.X + shift.X);
            maxY = std::max(maxY, p.Y + shift.Y);
        }
    refuseBeyondRaster(maxX, maxY, pen);
    refuseBeyondCommands(minX, minY, maxX, maxY);
}

gerber::Coord inchesToCopper(long double inches)
{
    return gerber::Coord(std::llround(inches * 25.4L * gerber::UnitsPerMm));
}

}  // namespace

bool isGerberFile(const std::string& path)
{
    if (!fileExists(path))
        return false;
    try {
        ByteFile file;
        file.assign(path);
        return gerber::looksLikeGerber(readBytes(file, ProbeBytes));
    } catch (const Error&) {
        return false;
    }
}

void GerberSource::read(const std::string& path)
{
    ByteFile file;
    file.assign(path);
    file.reset();
    if (file.size() > MaxGerberBytes)
        throw Error("The Gerber file is larger than " + std::to_string(MaxGerberBytes >> 20) + " MiB");
    const std::string bytes = readBytes(file, std::size_t(MaxGerberBytes));
    layer_ = gerber::readGerber(path, bytes);
    path_ = path;
    plain_.reset();
    clearDrills();
}

std::string gerberPlotName(const std::string& gerberPath)
{
    std::string name = extractFileName(gerberPath);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name + ".plt";
}

namespace {

std::vector<gerber::CopperHole> copperHoles(const std::vector<HoleCentre>& holes)
{
    std::vector<gerber::CopperHole> cut;
    for (const HoleCentre& hole : holes) {
        if (!(hole.cutDiameterInch > 0))
            continue;  // a hole with no size (after T0) cuts nothing
        cut.push_back(
            {inchesToCopper(hole.fileXInch), inchesToCopper(hole.fileYInch), inchesToCopper(hole.cutDiameterInch / 2)});
    }
    return cut;
}

}  // namespace

void GerberSource::addDrill(const std::string& drillPath, const std::vector<HoleCentre>& holes)
{
    drills_.push_back({drillPath, copperHoles(holes)});
}

void GerberSource::replaceLastDrill(const std::vector<HoleCentre>& holes)
{
    if (!drills_.empty())
        drills_.back().holes = copperHoles(holes);
}

std::vector<std::string> GerberSource::drillFiles() const
{
    std::vector<std::string> paths;
    for (const Drill& drill : drills_)
        paths.push_back(drill.path);
    return paths;
}

std::string GerberSource::plot(double penWidthMm, const gerber::Placement& placement)
{
    // Below a hundredth of a millimetre the paths would number in the millions.
    if (!(penWidthMm >= 0.01 && penWidthMm <= 10)) {
        std::ostringstream text;
        text << "The pen width " << penWidthMm << " mm cannot plot a board: give 0.01 to 10 mm";
        throw Error(text.str());
    }
    ClipperLib::Paths dark = layer_.dark;
    std::vector<gerber::CopperHole> holes;
    for (const Drill& drill : drills_)
        holes.insert(holes.end(), drill.holes.begin(), drill.holes.end());
    if (placement.mirror)
        gerber::mirrorLeftToRight(dark, holes);
    const gerber::Coord pen = gerber::Coord(std::llround(penWidthMm * gerber::UnitsPerMm));
    const ClipperLib::IntPoint shift = gerber::originShift(dark, placement);
    refuseUnplottable(dark, shift, pen);
    const gerber::PenPlan plan = gerber::planPenPaths(dark, holes, pen);
    figures_ = {};
    figures_.penWidthMm = penWidthMm;
    figures_.narrowPlaces = plan.narrowPlaces;
    figures_.holes = holes.size();
    std::string text = gerber::writePlot(plan, shift, &figures_.plot);
    plain_ = readPlainPlot(text);
    return text;
}

std::string describeNarrowPlaces(const GerberFigures& figures)
{
    if (figures.narrowPlaces == 0)
        return {};
    std::ostringstream text;
    text << figures.narrowPlaces << (figures.narrowPlaces == 1 ? " place is" : " places are")
         << " narrower than the pen (" << figures.penWidthMm << " mm)";
    return text.str();
}

}  // namespace korvelin
