// `korvelin subtract`: the work of the window without one. Loads the source as the window's
// "Vstup HPGL" does, then the mask layers as their buttons do, places them as dragging would, saves
// as "Uložit HPGL" does, and reports on the console.
#pragma once

#include "app/BatchTexts.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace korvelin {

struct Place {
    int x = 0;
    int y = 0;
};

struct BatchOptions {
    std::string source;
    std::optional<std::string> output;  // default: "New" + source name beside the source
    std::optional<std::string> dumpFolder;

    std::optional<std::string> drill;
    std::vector<std::string> moreDrills;  // a Gerber source's further drill files, after `drill`
    Place drillAt;
    bool drillAtAuto = false;  // "--drill-at auto": aligned to the source's ink instead
    std::string scale = "100";
    int tolerance = 0;
    std::optional<int> ownDiameter;
    std::vector<std::string> toolDiameters;  // "N=MIL"
    std::string shape = "circle";
    bool olderEagle = false;
    double penWidthMm = 0;
    bool fullHpgl = false;
    // A Gerber source: mirrored for a bottom layer; placed in the file's coordinates instead of
    // with the copper's lower-left corner at (0, 0).
    bool mirror = false;
    std::string origin = "board";

    std::optional<std::string> hpglMask;
    Place hpglMaskAt;
    bool hpglMaskAtAuto = false;
    std::optional<std::string> bitmapMask;
    Place bitmapMaskAt;
    int lineWidth = 0;

    // Plotting figures: "" (none), "line" (one line each for source and output) or "kv".
    std::string stats;
    double plotSpeed = 10;    // cm/s, pen down
    double travelSpeed = 40;  // cm/s, pen up
    double liftTime = 0.1;    // s
    bool optimise = false;
    std::optional<double> optimiseSeconds;
};

// Exit codes: 0 success, 1 a failure of the work (nothing written), 2 a usage error (nothing
// read), 3 written but cut short at a command the interpreter does not know.
// The report in English, whatever the locale.
int runBatchCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
// The report in `language` (see batchLanguageOfEnvironment); --help stays English.
int runBatchCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                    BatchLanguage language);

}  // namespace korvelin
