#include "app/BatchCommand.h"

#include "platform/BmpFile.h"
#include "platform/ByteFile.h"
#include "platform/Errors.h"
#include "workflow/Session.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace korvelin {

namespace {

constexpr const char* Version = "0.1.0";

// Notices become lines on stderr.
class ConsoleNotices : public Notices {
public:
    explicit ConsoleNotices(std::ostream& err) : err_(err) {}
    void notice(const std::string& text) override { err_ << text << '\n'; }

private:
    std::ostream& err_;
};

void describeOptions(CLI::App& app, BatchOptions& options)
{
    app.description("Subtracts masks from an HPGL plot and writes the new plot, as the window's "
                    "\"Vstup HPGL\" and \"Uložit HPGL\" do.");
    app.add_option("SOURCE", options.source, "the HPGL plot to process")->required();
    app.add_option("-o,--output", options.output,
                   "where to write the new plot (default: \"New\" + the source's name beside the source)");
    app.add_option("--dump", options.dumpFolder,
                   "also write the rasters into this folder as 24-bit BMP files: source.bmp (the drawing "
                   "after loading) and work.bmp (the composed masks the save tested against)");
    app.set_version_flag("--version", std::string("korvelin ") + Version);
}

void warnIfStopped(const std::optional<InterpretationStop>& stop, std::ostream& err)
{
    if (stop)
        err << "warning: " << describeStop(*stop) << '\n';
}

int run(const BatchOptions& options, std::ostream& out, std::ostream& err)
{
    ConsoleNotices notices(err);
    Session session(notices);
    session.fileChosen(options.source);
    session.loadSource(options.source);
    if (options.dumpFolder)
        saveBmp(session.images.Image1.picture(), *options.dumpFolder + "/source.bmp");

    Bitmap composed;  // kept for the dump: the save clears the work raster when it is done
    const auto result = session.save(options.output);
    if (!result)
        return 1;
    warnIfStopped(result->stoppedAt, err);
    if (options.dumpFolder) {
        composed = session.images.Image3.picture();
        saveBmp(composed, *options.dumpFolder + "/work.bmp");
    }
    out << "written: " << result->outputPath << '\n';
    return 0;
}

}  // namespace

int runBatchCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    CLI::App app("korvelin subtract", "korvelin subtract");
    BatchOptions options;
    describeOptions(app, options);
    try {
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "korvelin subtract: " << e.what() << "\n" << "Try 'korvelin subtract --help'.\n";
        return 2;
    }
    try {
        return run(options, out, err);
    } catch (const Error& e) {
        err << e.what() << '\n';
        return 1;
    }
}

}  // namespace korvelin
