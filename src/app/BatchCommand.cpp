#include "app/BatchCommand.h"

#include "app/BatchAdvice.h"
#include "app/BatchTexts.h"
#include "app/Version.h"
#include "platform/BmpFile.h"
#include "platform/ByteFile.h"
#include "platform/Errors.h"
#include "platform/WorkBudget.h"
#include "workflow/DumpFile.h"
#include "workflow/OutputSafety.h"
#include "workflow/Session.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>

namespace korvelin {

// "X,Y" for the places of the layers.
std::istream& operator>>(std::istream& in, Place& place)
{
    char comma = 0;
    if (!(in >> place.x >> comma >> place.y) || comma != ',')
        in.setstate(std::ios::failbit);
    return in;
}

namespace {

// A place is two integers and a comma, nothing else: "5" alone is refused, not taken as 5,0.
const CLI::Validator PlaceText(
    [](std::string& text) -> std::string {
        static const std::regex form(R"( *[-+]?[0-9]{1,10} *, *[-+]?[0-9]{1,10} *)");
        return std::regex_match(text, form) ? "" : "'" + text + "' is not a place X,Y";
    },
    "");

// A layer that can also be aligned: "auto" besides a place.
const CLI::Validator PlaceOrAuto([](std::string& text) -> std::string { return text == "auto" ? "" : PlaceText(text); },
                                 "");

// "--drill-at" and "--hpgl-mask-at": a place, or "auto".
void addAlignablePlace(CLI::App& app, const std::string& name, Place& place, bool& automatic,
                       const std::string& description)
{
    app.add_option_function<std::string>(
           name,
           [&place, &automatic](const std::string& text) {
               automatic = text == "auto";
               if (!automatic)
                   std::istringstream(text) >> place;
           },
           description)
        ->check(PlaceOrAuto)
        ->type_name("X,Y|auto");
}

// The scale is a whole number of percent above 0, as the window's scale box takes it.
const CLI::Validator ScaleText(
    [](std::string& text) -> std::string {
        static const std::regex form(R"( *\+?[0-9]{1,9} *)");
        if (!std::regex_match(text, form) || std::stol(text) <= 0)
            return "'" + text + "' is not a scale: a whole number of percent above 0";
        return "";
    },
    "");

// The pen width is millimetres, 0 or more, written with digits and at most one point: "0.4",
// "0,4" or "1e9" is refused rather than misread.
const CLI::Validator PenWidthText(
    [](std::string& text) -> std::string {
        static const std::regex form(R"( *\+?([0-9]{1,4}(\.[0-9]*)?|\.[0-9]+) *)");
        return std::regex_match(text, form) ? "" : "'" + text + "' is not a pen width: millimetres, 0 or more";
    },
    "");

// Notices become lines on stderr.
class ConsoleNotices : public Notices {
public:
    explicit ConsoleNotices(std::ostream& err) : err_(err) {}
    void notice(const std::string& text) override { err_ << text << '\n'; }

private:
    std::ostream& err_;
};

// The validators above carry no description: CLI11 would add it to the option's type name
// ("INT:X,Y"). Each option names its type itself, as the manual page does.
void describeOptions(CLI::App& app, BatchOptions& options)
{
    app.description("Subtracts masks from an HPGL plot and writes the new plot, as the window's "
                    "\"Vstup HPGL\" and \"Uložit HPGL\" do. A Gerber copper layer is plotted as pen paths that "
                    "ink its copper, drill centres open.");
    app.add_option("SOURCE", options.source, "the HPGL plot, or the Gerber copper layer, to process")
        ->required()
        ->type_name("FILE");
    app.add_option("-o,--output", options.output,
                   "where to write the new plot (default: \"New\" + the source's name beside the source; for a "
                   "Gerber layer with the extension .plt)")
        ->type_name("FILE");
    app.add_option("--dump", options.dumpFolder,
                   "also write the rasters into this folder as 24-bit BMP files: source.bmp (the drawing "
                   "after loading), drill.bmp, hpgl-mask.bmp and bitmap-mask.bmp (the layers loaded) and "
                   "work.bmp (the composed masks the save tested against)")
        ->type_name("DIR");
    app.add_option_function<std::vector<std::string>>(
           "--drill",
           [&options](const std::vector<std::string>& files) {
               options.drill = files.front();
               options.moreDrills.assign(files.begin() + 1, files.end());
           },
           "Excellon drill file to draw as the drill mask (switched on); with a Gerber source its holes are "
           "cut from the copper instead, and the option may be repeated (plated and non-plated holes)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->type_name("FILE");
    addAlignablePlace(app, "--drill-at", options.drillAt, options.drillAtAuto,
                      "the drill layer's top-left pixel on the drawing, as dragging would place it (default "
                      "0,0); auto: the holes moved so that the most hole centres lie on ink of the source, as the "
                      "window's \"Zarovnat\" does");
    app.add_option("--scale", options.scale, "mask scale in percent (default 100)")
        ->check(ScaleText)
        ->type_name("PERCENT");
    app.add_option("--tolerance", options.tolerance,
                   "added to every tool diameter, in mil (1/1000 inch; negative narrows; default 0)")
        ->type_name("MIL");
    app.add_option("--own-diameter", options.ownDiameter, "every hole gets this diameter in mil instead")
        ->type_name("MIL");
    app.add_option("--tool", options.toolDiameters,
                   "set tool N's diameter in mil after loading, then redraw (repeatable)")
        ->type_name("N=MIL");
    app.add_option("--shape", options.shape, "hole shape: circle, square, octagon or diamond (default circle)")
        ->check(CLI::IsMember({"circle", "square", "octagon", "diamond"}).description(""))
        ->type_name("SHAPE");
    app.add_flag("--full-hpgl,--arcs", options.fullHpgl,
                 "read full HPGL, as the \"Plné HPGL\" box: arcs, circles, rectangles and filled polygons "
                 "(filled as hatching) instead of ending there");
    app.add_flag("--older-eagle", options.olderEagle,
                 "drill coordinates in 1/10000 inch, as older CAD versions write them (the \"10x\" box)");
    app.add_option("--pen-width", options.penWidthMm,
                   "the plotter pen's width; every drill hole is drawn larger by it, so that the ink laid "
                   "around the pen's lift points stops at the hole's edge (default 0: holes as the drill file "
                   "and the diameter settings say); a Gerber layer's paths are planned for it (default 0.3)")
        ->check(PenWidthText)
        ->type_name("MM");
    app.add_flag("--mirror", options.mirror,
                 "a Gerber layer mirrored left to right with its holes, as a board's bottom side is plotted");
    app.add_option("--origin", options.origin,
                   "where a Gerber layer lies: board puts its copper's lower-left corner at 0,0 (default); "
                   "gerber keeps the file's coordinates")
        ->check(CLI::IsMember({"board", "gerber"}).description(""))
        ->type_name("board|gerber");
    app.add_option("--hpgl-mask", options.hpglMask, "HPGL file to draw as the HPGL mask (switched on)")
        ->type_name("FILE");
    addAlignablePlace(app, "--hpgl-mask-at", options.hpglMaskAt, options.hpglMaskAtAuto,
                      "the HPGL mask layer's top-left pixel on the drawing (default 0,0); auto: moved so that "
                      "the most of its ink lies on ink of the source");
    app.add_option("--line-width", options.lineWidth,
                   "line width of the HPGL mask in pixels, -99 to 999, as the \"Tl.čáry\" box takes it (default 0; "
                   "0, 1 and a negative width all draw one pixel)")
        ->check(CLI::Range(-99, 999).description(""))
        ->type_name("PX");
    app.add_option("--bitmap-mask", options.bitmapMask, "BMP picture to copy as the bitmap mask (switched on)")
        ->type_name("FILE");
    app.add_option("--bitmap-mask-at", options.bitmapMaskAt,
                   "the bitmap mask layer's top-left pixel on the drawing (default 0,0)")
        ->check(PlaceText)
        ->type_name("X,Y");
    app.add_flag("--stats", options.stats,
                 "print the plotting figures of the source (as the engine draws it, no mask) and of the output: "
                 "pen-down length, pen-up travel, pen lifts, strokes and the estimated plotting time; --stats=kv "
                 "prints them as key=value lines")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return text == "true" || text == "kv" ? "" : "'" + text + "': --stats takes no value, or =kv";
            },
            ""))
        ->type_name("[=kv]");
    app.add_option(
           "--plot-speed", options.plotSpeed,
           "the drawing speed of the time estimate in cm/s (default 10; a VS in the plot sets it from there on)")
        ->check(CLI::PositiveNumber.description(""))
        ->type_name("CM/S");
    app.add_option("--travel-speed", options.travelSpeed, "the pen-up speed of the time estimate in cm/s (default 40)")
        ->check(CLI::PositiveNumber.description(""))
        ->type_name("CM/S");
    app.add_option("--lift-time", options.liftTime,
                   "the time of the estimate for one pen lift with the lowering after it, in s (default 0.1)")
        ->check(CLI::NonNegativeNumber.description(""))
        ->type_name("S");
    app.add_flag("--optimize", options.optimise,
                 "write the output in an order that plots faster: the same ink, with paths that meet joined, fill "
                 "lines drawn back and forth inside their area, and each pen's paths ordered for short pen-up "
                 "travel");
    app.add_option("--optimize-time", options.optimiseSeconds,
                   "the time --optimize may spend improving the order, in s (default 1 per 100000 paths)")
        ->check(CLI::NonNegativeNumber.description(""))
        ->type_name("SECONDS");
    app.set_version_flag("--version", std::string("korvelin ") + Version);
    app.footer("Exit codes:\n"
               "  0  the new plot was written\n"
               "  1  a failure: nothing was written (the message names the file or setting)\n"
               "  2  a usage error: nothing was read\n"
               "  3  the new plot was written but ends early, at a command the program does not know\n"
               "     (a warning says which); a pen that was down there is lifted with a closing PU;\n");
}

// A usage error found after parsing.
class UsageError : public Error {
public:
    using Error::Error;
};

// The batch command's exit codes.
constexpr int Success = 0;
constexpr int Failure = 1;
constexpr int Usage = 2;
constexpr int CutShort = 3;

// What a failure concerns, as the batch command names it before the message.
std::string subjectText(const ErrorSubject& subject, const BatchTexts& texts)
{
    switch (subject.kind) {
    case ErrorSubject::Kind::File:
    case ErrorSubject::Kind::Box:
        return subject.name;
    case ErrorSubject::Kind::Tool:
        return texts.tool(subject.name);
    case ErrorSubject::Kind::None:
        break;
    }
    return "";
}

// "korvelin: SUBJECT: MESSAGE", or "korvelin: MESSAGE" when the failure names nothing.
void reportFailure(const Error& error, const BatchTexts& texts, std::ostream& err)
{
    const std::string subject = subjectText(error.subject(), texts);
    const std::string start = "korvelin: " + (subject.empty() ? "" : subject + ": ");
    err << start << error.what() << '\n';
    if (!error.detail().empty())
        err << start << error.detail() << '\n';
    if (texts.czech())
        err << "korvelin: " << czechFailureAdvice(error) << '\n';
}

HoleShape shapeNamed(const std::string& name)
{
    if (name == "square")
        return HoleShape::Square;
    if (name == "octagon")
        return HoleShape::Octagon;
    if (name == "diamond")
        return HoleShape::Diamond;
    return HoleShape::Circle;
}

void applySettings(const BatchOptions& options, Session& session)
{
    Settings& settings = session.settings;
    session.gerberPlacement = {options.mirror, options.origin == "gerber"};
    settings.Edit1 = std::to_string(std::stol(options.scale));  // checked while parsing
    settings.Edit2 = std::to_string(options.lineWidth);
    settings.Edit3 = std::to_string(options.tolerance);
    if (options.ownDiameter) {
        settings.RadioButton2 = true;
        settings.Edit4 = std::to_string(*options.ownDiameter);
    }
    settings.Shape = shapeNamed(options.shape);
    settings.CheckBox4 = options.olderEagle;
    settings.PenWidthMm = options.penWidthMm;
    settings.FullHpgl = options.fullHpgl;
    OutputOptions& output = session.outputOptions;
    output.optimise = options.optimise;
    output.optimiseSeconds = options.optimiseSeconds;
    output.measure = !options.stats.empty();
    output.speeds = {options.plotSpeed, options.travelSpeed, options.liftTime};
}

// "source: pen down 2.30 m, ..." and "output: ...", or key=value lines with --stats=kv.
void reportStats(const BatchOptions& options, const plot::PlotStats& source, const plot::PlotStats& output,
                 std::ostream& out)
{
    if (options.stats == "kv") {
        out << plot::statsKeyValues(source, "source.") << plot::statsKeyValues(output, "output.");
        return;
    }
    out << "source: " << plot::describeStats(source) << '\n' << "output: " << plot::describeStats(output) << '\n';
}

// The tool number of "N=MIL"; -1 unless N is a number a drill file can define (0 to 255).
int toolNumber(const std::string& assignment)
{
    const auto equals = assignment.find('=');
    int tool = -1;
    try {
        tool = equals == std::string::npos ? -1 : std::stoi(assignment.substr(0, equals));
    } catch (const std::exception&) {
    }
    return tool >= 0 && tool <= 255 ? tool : -1;
}

// What the options alone can tell of "--tool", before any file is read: a tool number no drill
// file can define, or tools without a drill file. Whether the file defines the tool is known
// once it is read (see requireDefinedTools).
void checkToolOptions(const BatchOptions& options)
{
    for (const std::string& assignment : options.toolDiameters)
        if (toolNumber(assignment) < 0)
            throw UsageError("--tool " + assignment + ": the drill file defines no tool of that number");
    if (!options.drill && !options.toolDiameters.empty())
        throw UsageError("--tool needs --drill");
}

// Right after the drill files, before the masks are read.
void requireDefinedTools(const std::vector<std::string>& assignments, const WorkState& state)
{
    for (const std::string& assignment : assignments)
        if (state.ToolEdits[std::size_t(toolNumber(assignment))] == nullptr)
            throw UsageError("--tool " + assignment + ": the drill file defines no tool of that number");
}

// Sets each named tool's diameter box as a user would type it; true when any was given.
bool applyToolDiameters(const std::vector<std::string>& assignments, WorkState& state)
{
    requireDefinedTools(assignments, state);
    for (const std::string& assignment : assignments)
        state.ToolEdits[std::size_t(toolNumber(assignment))]->editText = assignment.substr(assignment.find('=') + 1);
    return !assignments.empty();
}

void warnIfStopped(const std::optional<InterpretationStop>& stop, StopIn where, const std::string& prefix,
                   bool fullHpgl, const BatchTexts& texts, std::ostream& err)
{
    if (!stop)
        return;
    err << texts.warning() << prefix << describeStop(*stop, where);
    if (!fullHpgl && fullHpglReads(*stop))
        err << texts.fullHpglHint();
    err << '\n';
}

void warnIfNotDrawn(const NotDrawnCommands& commands, const std::string& prefix, const BatchTexts& texts,
                    std::ostream& err)
{
    if (!commands.empty())
        err << texts.warning() << prefix << describeNotDrawn(commands) << '\n';
}

void dump(const BatchOptions& options, const Bitmap& raster, const char* name, const Session& session)
{
    if (options.dumpFolder) {
        const std::string path = *options.dumpFolder + "/" + name;
        withSubject(ErrorSubject::Kind::File, fullPath(path), [&] {
            WorkBudget::charge(WorkBudget::Measure::OutputBytes, bmpFileBytes(raster.width(), raster.height()));
            saveDump(raster, path, session.inputs());
        });
    }
}

// The dumps, each of the drawing's size, must fit the budget before the first is written, so that
// a job refused for their size leaves none behind.
void requireDumpRoom(const BatchOptions& options, const Bitmap& drawing)
{
    if (!options.dumpFolder)
        return;
    const std::int64_t count = 2 + bool(options.drill) + bool(options.hpglMask) + bool(options.bitmapMask);
    withSubject(ErrorSubject::Kind::File, fullPath(*options.dumpFolder), [&] {
        WorkBudget::require(WorkBudget::Measure::OutputBytes, count * bmpFileBytes(drawing.width(), drawing.height()));
    });
}

// The files read and the files to write, known from the options alone: the outputs are checked
// before any work.
void checkOutputs(const BatchOptions& options, const std::string& output)
{
    std::vector<ProtectedInput> inputs{{"the source", options.source}};
    std::vector<std::string> dumps{"source.bmp", "work.bmp"};
    if (options.drill) {
        inputs.push_back({"the drill file", *options.drill});
        dumps.push_back("drill.bmp");
    }
    for (const std::string& drill : options.moreDrills)
        inputs.push_back({"the drill file", drill});
    if (options.hpglMask) {
        inputs.push_back({"the HPGL mask", *options.hpglMask});
        dumps.push_back("hpgl-mask.bmp");
    }
    if (options.bitmapMask) {
        inputs.push_back({"the bitmap mask", *options.bitmapMask});
        dumps.push_back("bitmap-mask.bmp");
    }
    checkBatchOutputs(output, options.dumpFolder ? &*options.dumpFolder : nullptr, dumps, inputs);
}

void place(LayerImage& layer, const Place& at)
{
    layer.left = at.x;
    layer.top = at.y;
}

// A drill file without holes, or one whose holes mostly lie beyond the drawing, gets a warning.
void warnAboutHoles(const std::string& drill, const Session& session, const BatchTexts& texts, std::ostream& err)
{
    if (session.drillHoles() == 0)
        err << texts.warning() << fullPath(drill) << ": " << notice::NoHoles << '\n';
    else if (session.drillHolesMostlyOutside())
        err << texts.warning() << fullPath(drill) << ": "
            << texts.holesOutside(session.drillHolesOutside(), session.drillHoles()) << '\n';
}

// The layers in the order the window's buttons would load them; each ends switched on.
void loadLayers(const BatchOptions& options, Session& session, const BatchTexts& texts, std::ostream& out,
                std::ostream& err)
{
    if (options.drill) {
        session.fileChosen(*options.drill);
        session.loadDrill(*options.drill);
        out << texts.drillRead(session.drillUnits(), session.drillFormat()) << '\n';
        // An aligned layer is judged once it is aligned.
        if (!options.drillAtAuto && !session.gerberSource())
            warnAboutHoles(*options.drill, session, texts, err);
        for (const std::string& drill : options.moreDrills) {
            session.fileChosen(drill);
            session.state.DrillLoaded = false;  // its own tools, as a load from the window reads them
            session.loadDrill(drill);
        }
        requireDefinedTools(options.toolDiameters, session.state);
    }
    if (options.hpglMask) {
        session.fileChosen(*options.hpglMask);
        session.loadHpglMask(*options.hpglMask);
        const std::string mask = "--hpgl-mask: " + fullPath(*options.hpglMask) + ": ";
        warnIfStopped(session.state.StoppedAt, StopIn::Drawing, mask, options.fullHpgl, texts, err);
        warnIfNotDrawn(session.state.NotDrawn, mask, texts, err);
    }
    if (options.bitmapMask) {
        session.fileChosen(*options.bitmapMask);
        session.loadBitmapMask(*options.bitmapMask);
    }
    if (options.drill && applyToolDiameters(options.toolDiameters, session.state))
        session.redrawDrill();
}

// "--drill-at auto" and "--hpgl-mask-at auto", once the layers are in place.
void alignLayers(const BatchOptions& options, Session& session, const BatchTexts& texts, std::ostream& out,
                 std::ostream& err)
{
    if (options.drill && options.drillAtAuto) {
        if (const auto found = session.alignDrill())
            out << texts.aligned(*found, MaskLayer::Drill) << '\n';
        warnAboutHoles(*options.drill, session, texts, err);
    }
    if (options.hpglMask && options.hpglMaskAtAuto) {
        if (const auto found = session.alignHpglMask())
            out << texts.aligned(*found, MaskLayer::Hpgl) << '\n';
    }
}

// "New" + the source's name beside it; a Gerber layer's plot takes the extension ".plt".
std::string defaultOutput(const BatchOptions& options, bool gerber)
{
    if (!gerber)
        return outputBesideSource(options.source);
    return outputBesideSource(std::filesystem::path(options.source).replace_filename(gerberPlotName(options.source)));
}

// The options that place a drill layer by hand have no meaning when holes are cut from copper.
void refuseGerberMisuse(const BatchOptions& options, bool gerber)
{
    if (!gerber && !options.moreDrills.empty())
        throw UsageError("--drill: an HPGL plot takes one drill file; several are for a Gerber source");
    if (gerber && (options.drillAtAuto || options.drillAt.x != 0 || options.drillAt.y != 0))
        throw UsageError("--drill-at: a Gerber source's holes are cut where the drill file puts them");
}

// What planning the Gerber layer's paths gave: one line, and the places the pen is too wide for.
void reportGerber(const Session& session, const BatchTexts& texts, std::ostream& out, std::ostream& err)
{
    const GerberSource* layer = session.gerberSource();
    if (!layer)
        return;
    const GerberFigures& figures = layer->figures();
    out << texts.gerberPlotted(figures) << '\n';
    const std::string narrow = texts.narrowPlaces(figures);
    if (!narrow.empty())
        err << texts.warning() << fullPath(layer->path()) << ": " << narrow << '\n';
    if (const auto& stop = layer->stop())
        err << texts.warning() << fullPath(layer->path()) << ": "
            << texts.gerberStop(stop->line, stop->command, stop->reason) << '\n';
}

int run(const BatchOptions& options, const BatchTexts& texts, std::ostream& out, std::ostream& err)
{
    checkToolOptions(options);
    const bool gerber = isGerberFile(options.source);
    refuseGerberMisuse(options, gerber);
    const std::string output = options.output.value_or(defaultOutput(options, gerber));
    checkOutputs(options, output);
    // The job's work is limited as a whole; a caller's budget, if any, decides instead.
    std::optional<WorkBudget> budget;
    if (!WorkBudget::active())
        budget.emplace();
    ConsoleNotices notices(err);
    Session session(notices);
    applySettings(options, session);
    // A script's output is made from the files as they were read, or not at all.
    session.refuseChangedInputs = true;
    // Without dumps no one sees the layers' colours: the masks are held and composed at one bit
    // per pixel.
    session.composeInBits(!options.dumpFolder.has_value());
    // Only a dump of the source shows the drawing, and only an alignment reads its ink.
    session.drawSource = options.dumpFolder.has_value() || options.drillAtAuto || options.hpglMaskAtAuto;
    session.fileChosen(options.source);
    // A Gerber layer's paths are planned once, with the holes of every drill file.
    session.planGerberOnLoad = false;
    session.loadSource(options.source);
    if (!looksLikePlot(session.loadStoppedAt())) {
        err << "korvelin: " << fullPath(options.source) << ": " << notice::NotAPlot << ' '
            << describeStop(*session.loadStoppedAt(), StopIn::Drawing) << '\n';
        return Failure;
    }
    if (!gerber) {
        requireDumpRoom(options, session.images.Image1.picture());
        dump(options, session.images.Image1.picture(), "source.bmp", session);
    }

    loadLayers(options, session, texts, out, err);
    if (gerber) {
        withSubject(ErrorSubject::Kind::File, fullPath(options.source), [&] { session.replanGerber(); });
        requireDumpRoom(options, session.images.Image1.picture());
        dump(options, session.images.Image1.picture(), "source.bmp", session);
    }
    place(session.images.Image4, options.drillAt);
    place(session.images.Image2, options.hpglMaskAt);
    place(session.images.Image5, options.bitmapMaskAt);
    alignLayers(options, session, texts, out, err);
    reportGerber(session, texts, out, err);
    if (options.drill)
        dump(options, session.images.Image4.picture(), "drill.bmp", session);
    if (options.hpglMask)
        dump(options, session.images.Image2.picture(), "hpgl-mask.bmp", session);
    if (options.bitmapMask)
        dump(options, session.images.Image5.picture(), "bitmap-mask.bmp", session);

    // Measured before the save, whose pass leaves the work raster white again.
    std::optional<plot::PlotStats> sourceStats;
    if (!options.stats.empty())
        sourceStats = session.measureSource();
    // The last dump is written before the output replaces its target: a failure leaves it as it was.
    std::function<void(const Bitmap&)> dumpWork;
    if (options.dumpFolder)
        dumpWork = [&](const Bitmap& composed) { dump(options, composed, "work.bmp", session); };
    const auto result = session.save(output, dumpWork);
    if (!result)
        return Failure;
    warnIfStopped(result->stoppedAt, StopIn::Output, "", options.fullHpgl, texts, err);
    warnIfNotDrawn(result->notDrawn, "", texts, err);
    out << texts.written(result->outputPath) << '\n';
    if (sourceStats && result->stats)
        reportStats(options, *sourceStats, *result->stats, out);
    const bool gerberCutShort = session.gerberSource() && session.gerberSource()->stop();
    return result->stoppedAt || gerberCutShort ? CutShort : Success;
}

}  // namespace

int runBatchCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    return runBatchCommand(arguments, out, err, BatchLanguage::English);
}

int runBatchCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    BatchLanguage language)
{
    const BatchTexts texts(language);
    CLI::App app("korvelin subtract", "korvelin subtract");
    BatchOptions options;
    describeOptions(app, options);
    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return Success;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return Success;
    } catch (const CLI::ParseError& e) {
        err << "korvelin subtract: " << e.what() << '\n';
        if (texts.czech())
            err << "korvelin subtract: " << czechParseAdvice(e) << '\n';
        err << texts.tryHelp() << '\n';
        return Usage;
    }
    try {
        return run(options, texts, out, err);
    } catch (const UsageError& e) {
        err << "korvelin subtract: " << e.what() << '\n';
        if (texts.czech())
            err << "korvelin subtract: " << czechUsageAdvice() << '\n';
        return Usage;
    } catch (const Error& e) {
        reportFailure(e, texts, err);
        return Failure;
    } catch (const std::bad_alloc&) {
        err << "korvelin: Out of memory\n";
        if (texts.czech())
            err << "korvelin: " << czechOutOfMemoryAdvice() << '\n';
        return Failure;
    }
}

}  // namespace korvelin
