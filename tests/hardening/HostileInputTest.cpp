// Hostile and broken inputs: every row gives the batch command files no program should choke on
// and says what the user must get. Each run is a child process with a time bound, so a crash or
// a hang fails its row; after it the folder holds no partial output and an earlier output is
// untouched unless the row wrote a complete new one.
#include "TestSupport.h"
#include "hardening/BoundedRun.h"
#include "hardening/HostileFiles.h"

#include "app/BatchCommand.h"
#include "platform/Errors.h"
#include "workflow/Session.h"

#include <sys/mount.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

namespace korvelin::test {
namespace {

// Passed to runBounded by both suites. A run that takes longer comes back with timedOut set, and
// the ASSERT on it ends the test before the other results are looked at.
constexpr std::chrono::seconds RowLimit{20};
// Stands in Newp.plt before the run. Kept rows compare the file with it byte for byte, and Written
// rows demand something else, so a row's correct output must never equal this text.
const std::string Earlier = "the earlier output\r\n";

using Bytes = std::function<std::string()>;

struct InputFile {
    std::string name;
    // A function rather than a string, so an input such as the plot of a million commands is built
    // when its row runs, not when the table is made.
    Bytes bytes;
};

enum class Output { Kept, Written };

// What a run with good files writes: the row's output must have the same bytes.
struct Reference {
    std::vector<InputFile> files;
    // Must not hold "-o": referenceOutput appends its own.
    std::vector<std::string> arguments;
};

// Extra set-up of a row, in the temporary folder after its inputs are written: returns a reason
// to skip, or "" and in `guard` whatever must live until the row's checks are done.
using Prepare = std::function<std::string(const fs::path& dir, std::shared_ptr<void>& guard)>;

struct HostileCase {
    // Also becomes the last part of the test's name, so it has to be unique in the table and made
    // of letters, digits and underscores only.
    const char* name;
    std::vector<InputFile> files;
    std::vector<std::string> arguments;  // "{dir}" stands for the row's folder
    // The test ties 0 and 3 to a "written: " line on stdout and every other code to its absence.
    // The rows that expect 3 also expect a warning on stderr.
    int code;
    std::string errorStart;  // what stderr begins with; "" when it must be empty
    Output output;
    // For Written: the run whose bytes the output must have, or the bytes themselves, or failing
    // both, texts it must hold.
    std::optional<Reference> reference{};
    // Looked at only when `reference` is empty.
    std::optional<std::string> bytes{};
    // Checked in the Written branch only, so texts given to a Kept row would have no effect.
    std::vector<std::string> holds{};
    // When this is set the test does not write the earlier output itself. `prepare` must then
    // create the folder and put Newp.plt in it.
    std::string outputFolder{};  // below the row's folder; "" for the folder itself
    // Runs when the inputs are there and, for a row without outputFolder, the earlier output too,
    // so it can change that file's mode or attributes.
    Prepare prepare{};
    long long fileSizeLimit = 0;
};

// Lists one level only. A subfolder counts as an entry under its own name, which is why the
// expected set of a row with an output folder contains "out".
std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::vector<std::string> substituted(const std::vector<std::string>& arguments, const fs::path& dir)
{
    std::vector<std::string> out;
    for (const std::string& a : arguments)
        out.push_back(inFolder(a, dir));
    return out;
}

// Runs the command in the calling process and captures both streams. The test hands it to
// runBounded for the row itself, while referenceOutput calls it directly, without a time bound,
// and so should get well-formed files only.
WorkResult batch(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runBatchCommand(arguments, out, err);
    return {code, out.str(), err.str()};
}

std::string referenceOutput(const Reference& reference)
{
    // A folder of its own keeps the reference's files and expected.plt out of the listing that the
    // test makes of the row's folder.
    TempDir dir;
    for (const InputFile& f : reference.files)
        dir.write(f.name, f.bytes());
    std::vector<std::string> arguments = substituted(reference.arguments, dir.path());
    arguments.insert(arguments.end(), {"-o", dir.file("expected.plt")});
    const WorkResult r = batch(arguments);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // string. After a failure it goes on and the row's comparison is made with whatever the file
    // holds.
    EXPECT_EQ(r.code, 0) << "the reference run failed: " << r.err;
    return readFile(dir.file("expected.plt"));
}

// ---------------------------------------------------------------------------------------------
// The inputs

Bytes text(std::string bytes)
{
    // The closure owns the bytes and returns a copy on each call, so the same InputFile can be
    // written more than once, for a row and for its reference.
    return [bytes = std::move(bytes)] { return bytes; };
}

// A closed square with sides of 300 units and one corner at the origin, ending with the pen up.
// PlainPlot and PatternPicture copy it while they are initialised, so it has to stay above them:
// constants of one file are initialised in the order of their definitions.
const std::string Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
const std::string Drill = "M48\nINCH\nT1C0.032\n%\nT1\nX00000Y00000\nX29528Y29528\nM30\n";
// The same 4096 bytes in each run, because the seed is fixed. A failure on them can therefore be
// repeated.
const std::string Garbage = [] {
    std::string bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        // Unsigned 32-bit arithmetic wraps modulo 2^32, which is defined behaviour; with a signed
        // type the overflow would not be.
        state = state * 1103515245u + 12345u;
        // The shift leaves nine bits and the cast keeps the lower eight, bits 23 to 30 of the
        // state. The low bits of such a generator repeat quickly, the lowest one simply
        // alternating, and would make poor noise.
        bytes.push_back(char(state >> 23));
    }
    return bytes;
}();

std::string withNuls(std::string bytes)
{
    // The bound is read again on each pass because the string grows. An insertion moves the rest
    // up by one, so a step of 7 leaves six original bytes between two NULs. In Drill they land
    // after "M48", after "INCH\n" and inside the diameter, as "T1C0.0", NUL, "32".
    for (std::size_t at = 3; at < bytes.size(); at += 7)
        bytes.insert(at, 1, '\0');
    return bytes;
}

// The name is fixed because source() and the references ask for "{dir}/p.plt".
InputFile plot(std::string bytes = Plot)
{
    return {"p.plt", text(std::move(bytes))};
}

// Puts the plot in front of the options. "{dir}" stays in the text until the test substitutes the
// real folder, which does not exist yet when the table is built.
std::vector<std::string> source(std::vector<std::string> more = {})
{
    more.insert(more.begin(), "{dir}/p.plt");
    return more;
}

// The plot with nothing to subtract: what every row whose layer adds nothing must write.
const Reference PlainPlot{{plot()}, {"{dir}/p.plt"}};

// Describes a run on good files: the square plot plus one more file, passed with `option`. A row
// whose damaged file should be read like the good one is compared with its output.
Reference withFile(const std::string& option, const std::string& name, const std::string& bytes,
                   std::vector<std::string> more = {})
{
    std::vector<std::string> arguments{"{dir}/p.plt", option, "{dir}/" + name};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return {{plot(), {name, text(bytes)}}, arguments};
}

// A picture row: the pattern laid over the plot's corner.
const std::vector<std::string> PictureAt{"--bitmap-mask", "{dir}/m.bmp", "--bitmap-mask-at", "92,92"};
// Built from the 24-bit picture. The rows of other depths and the run-length ones are compared
// with this same output, so they must decode to the same pattern.
const Reference PatternPicture = withFile("--bitmap-mask", "m.bmp", patternBmp(24), {"--bitmap-mask-at", "92,92"});

// Gives each picture row the same plot, position and arguments, so that the rows differ in the
// picture's bytes alone.
HostileCase pictureRow(const char* name, Bytes bytes, int code, std::string error, Output output,
                       std::optional<Reference> reference = std::nullopt)
{
    return {name,
            {plot(), {"m.bmp", std::move(bytes)}},
            source(PictureAt),
            code,
            std::move(error),
            output,
            std::move(reference)};
}

// `more` goes after the drill option, as in ToleranceMinus1000, which adds "--tolerance -1000" to
// an otherwise good drill file.
HostileCase drillRow(const char* name, std::string bytes, int code, std::string error, Output output,
                     std::optional<Reference> reference = std::nullopt, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments = source({"--drill", "{dir}/d.drl"});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return {name,
            {plot(), {"d.drl", text(std::move(bytes))}},
            arguments,
            code,
            std::move(error),
            output,
            std::move(reference)};
}

// The only builder that replaces the plot itself. A Written row without a reference gives texts in
// `holds` instead, as NegativeCoordinatesOnly does.
HostileCase sourceRow(const char* name, Bytes bytes, int code, std::string error, Output output,
                      std::optional<Reference> reference = std::nullopt,
                      std::optional<std::string> exact = std::nullopt, std::vector<std::string> holds = {})
{
    return {name,
            {{"p.plt", std::move(bytes)}},
            source(),
            code,
            std::move(error),
            output,
            std::move(reference),
            std::move(exact),
            std::move(holds)};
}

// ---------------------------------------------------------------------------------------------
// Folders that refuse the save

// A tmpfs mounted at `where`, unmounted when the guard goes.
struct Mount {
    fs::path where;
    // MNT_DETACH takes the mount out of the tree at once, even if something still has a file open
    // there; a plain unmount would fail as busy.
    ~Mount() { ::umount2(where.c_str(), MNT_DETACH); }
};

// Mounts the tmpfs on dir/out and puts the earlier output inside it, because a file written there
// before the mount would be hidden beneath it. Returns the reason to skip, or "" on success.
std::string mountOutputFolder(const fs::path& dir, const char* options, std::shared_ptr<void>& guard)
{
    const fs::path out = dir / "out";
    fs::create_directories(out);
    if (::mount("tmpfs", out.c_str(), "tmpfs", 0, options) != 0)
        return "cannot mount a tmpfs here (needs root)";
    // Made only after the mount succeeded, so a skipped row does not unmount what it never
    // mounted. The shared_ptr<void> remembers the real type, so ~Mount still runs when the guard
    // goes.
    auto mount = std::make_shared<Mount>();
    mount->where = out;
    guard = mount;
    // The temporary stream closes at the end of this statement. readOnlyFolder depends on that: a
    // file still open for writing makes the read-only remount fail.
    std::ofstream(out / "Newp.plt", std::ios::binary) << Earlier;
    return "";
}

// Works in two steps because the earlier output has to be written while the folder still accepts
// it. If the second step fails, the guard already holds the mount and releases it.
std::string readOnlyFolder(const fs::path& dir, std::shared_ptr<void>& guard)
{
    if (std::string skip = mountOutputFolder(dir, "size=1m", guard); !skip.empty())
        return skip;
    // With MS_REMOUNT the kernel ignores the source and the file system type, hence the null
    // pointers. A read-only mount also refuses root, which permission bits would not.
    if (::mount(nullptr, (dir / "out").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return "cannot remount the tmpfs read-only";
    return "";
}

// The earlier output already takes a page of the 64 KiB, and the row's plot comes from longPlot,
// whose text is about 135 KB.
std::string fullDisk(const fs::path& dir, std::shared_ptr<void>& guard)
{
    return mountOutputFolder(dir, "size=64k", guard);
}

// The earlier output made unchangeable even for root; made changeable again when the guard goes.
struct Immutable {
    std::string path;
    // An immutable file cannot be deleted, so the flag has to be cleared before the row's folder
    // can be removed. The quotes keep a path with spaces in one piece.
    ~Immutable() { std::system(("chattr -i '" + path + "' 2>/dev/null").c_str()); }
};

std::string immutableEarlierOutput(const fs::path& dir, std::shared_ptr<void>& guard)
{
    const std::string target = (dir / "Newp.plt").string();
    // Fails when the file system has no such flag or the user may not set it, and the row is then
    // skipped. No guard is made in that case, as there is nothing to undo.
    if (std::system(("chattr +i '" + target + "' 2>/dev/null").c_str()) != 0)
        return "chattr +i is not available here";
    auto immutable = std::make_shared<Immutable>();
    immutable->path = target;
    guard = immutable;
    return "";
}

// Sets mode 0444 on the earlier output. Unlike the immutable file this must not stop the save: the
// row expects code 0 and PlainPlot's bytes.
std::string readOnlyModeEarlierOutput(const fs::path& dir, std::shared_ptr<void>&)
{
    fs::permissions(dir / "Newp.plt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return "";
}

// A plot whose output cannot fit in 64 KiB.
std::string longPlot()
{
    std::string text = "IN;SP1;PU;PA 0,0;PD;";
    // A zigzag: even steps go to x 50, odd ones to x 0, and y rises by one every second step,
    // giving 50,0 then 0,0 then 50,1. No two neighbouring points are equal. At about 11 bytes a
    // line the 12000 lines make some 135 KB, also far above the 4096 of the FileSizeLimit row.
    for (int i = 0; i < 12000; ++i)
        text += "PA " + std::to_string(i % 2 ? 0 : 50) + "," + std::to_string(i / 2) + ";\n";
    return text + "PU;";
}

// ---------------------------------------------------------------------------------------------
// The table

std::vector<HostileCase> hostileCases()
{
    // Far beyond a 64-bit integer, yet still finite as a double, whose largest value is near
    // 1.8e308. Reading it as a double therefore succeeds, and the trouble would come in a later
    // conversion to an integer.
    const std::string huge = std::string(300, '9');
    // The sound picture from which the damaged ones are made, mostly by patching a single field.
    // In the BMP headers offset 2 holds the file size, 10 the start of the pixel data, 18 the
    // width and 22 the height.
    const std::string good24 = patternBmp(24);
    // Error texts are compared as prefixes: one that ends in "\n" fixes the first line whole, a
    // shorter one leaves the rest open, as with "Raster too large: ". Where the size is given it
    // is 100 more each way than the largest coordinate, so 32700,30000 is reported as 32800 ×
    // 30100.
    std::vector<HostileCase> rows{
        // Sources.
        sourceRow("EmptyPlot", text(""), 1, "korvelin: {dir}/p.plt: Read beyond end of file\n", Output::Kept),
        sourceRow("OneBytePlot", text(";"), 1, "korvelin: {dir}/p.plt: Soubor nevypadá jako výkres HPGL. ",
                  Output::Kept),
        sourceRow("GarbagePlot", text(Garbage), 1, "korvelin: {dir}/p.plt: Soubor nevypadá jako výkres HPGL. ",
                  Output::Kept),
        sourceRow(
            "MillionCommandsNoSemicolon", [] { return plotWithoutSemicolons(1000000); }, 0, "", Output::Written,
            Reference{{plot("INSP1PUPA 0,0PDPA 0,")}, {"{dir}/p.plt"}}),
        sourceRow("HundredsOfDigits", text("IN;SP1;PU;PA 0,0;PD;PA " + huge + "," + huge + ";PA 300,0" + huge + ";PU;"),
                  1, "korvelin: {dir}/p.plt: Raster too large: ", Output::Kept),
        sourceRow("LargestCoordinates", text("IN;SP1;PU;PA 2147483647,2147483647;PD;PA -2147483648,-2147483648;PU;"), 1,
                  "korvelin: {dir}/p.plt: Raster too large: ", Output::Kept),
        sourceRow("BeyondLargestCoordinates", text("IN;SP1;PU;PA 2147483648,-2147483649;PD;PA 300,300;PU;"), 1,
                  "korvelin: {dir}/p.plt: Raster too large: ", Output::Kept),
        sourceRow("NegativeCoordinatesOnly", text("IN;SP1;PU;PA -2147483647,-5;PD;PA -10,-2147483647;PU;"), 0, "",
                  Output::Written, std::nullopt, std::nullopt, {"PA -2147483647,-5;PD;", "PA -10,-2147483647;"}),
        sourceRow("RasterBeyondTheLimit", text("IN;SP1;PU;PA 0,0;PD;PA 32700,30000;PU;"), 1,
                  "korvelin: {dir}/p.plt: Raster too large: 32800 \u00d7 30100 pixels\n", Output::Kept),
        sourceRow("RasterBeyondTheByteLimit", text("IN;SP1;PU;PA 0,0;PD;PA 19900,19900;PU;"), 1,
                  "korvelin: {dir}/p.plt: Raster too large: 20000 \u00d7 20000 pixels\n", Output::Kept),

        // Sources in the full HPGL mode.
        {"FullHpglFillOfAHugeArea",
         {{"p.plt", text("IN;PU;PA 10,10;PD;PA 20,10;PU;PA -2000000000,-2000000000;PM 0;PD;PA -10,-2000000000,"
                         "-10,-10,-2000000000,-10;PM 2;FP;PU;PA 30,30;")}},
         source({"--full-hpgl"}),
         3,
         "warning: ",
         Output::Written,
         std::nullopt,
         std::nullopt,
         {"PA 20,10;"}},
        {"FullHpglHugeCircle",
         {{"p.plt", text("IN;PA 100,100;CI 2000000000;")}},
         source({"--full-hpgl"}),
         1,
         "korvelin: {dir}/p.plt: Raster too large: ",
         Output::Kept},
        {"FullHpglCommandOfMillionsOfPoints",
         {{"p.plt",
           [] {
               std::string text = "IN;PU;PA 0,0;PD;PA";
               // Each pass adds four characters, so a single PA command grows to 1.2 million
               // characters with 300000 pairs. The row expects a warning and code 3, with the
               // start of the plot still in the output.
               for (int i = 0; i < 300000; ++i)
                   text += " 1,1";
               return text + ";PU;";
           }}},
         source({"--full-hpgl"}),
         3,
         "warning: ",
         Output::Written,
         std::nullopt,
         std::nullopt,
         {"PA 0,0;PD;"}},

        // Drill files.
        drillRow("EmptyDrill", "", 1, "korvelin: {dir}/d.drl: Read beyond end of file\n", Output::Kept),
        drillRow("OneByteDrill", "%", 0, "warning: {dir}/d.drl: V souboru nejsou žádné otvory.\n", Output::Written,
                 PlainPlot),
        drillRow("GarbageDrill", Garbage, 0, "warning: {dir}/d.drl: V souboru nejsou žádné otvory.\n", Output::Written,
                 PlainPlot),
        drillRow("ToolAbove255", "M48\nINCH\nT300C0.032\n%\nT300\nX00000Y00000\nX29528Y29528\nM30\n", 0, "",
                 Output::Written, withFile("--drill", "d.drl", Drill)),
        drillRow("NegativeDiameter", "M48\nINCH\nT1C-0.032\n%\nT1\nX00000Y00000\nX29528Y29528\nM30\n", 0, "",
                 Output::Written, PlainPlot),
        drillRow("HugeDiameter", "M48\nINCH\nT1C99999999.5\n%\nT1\nX00000Y00000\nM30\n", 0, "", Output::Written,
                 withFile("--drill", "d.drl", "M48\nINCH\nT1C10.0\n%\nT1\nX00000Y00000\nM30\n")),
        drillRow("ToleranceMinus1000", Drill, 0, "", Output::Written, PlainPlot, {"--tolerance", "-1000"}),
        drillRow("LineOfThousandsOfCharacters",
                 "M48\nINCH\nT1C0.032" + std::string(5000, '0') + "\n%\nT1\nX00000Y00000\nX29528Y29528\nM30\n", 0, "",
                 Output::Written, withFile("--drill", "d.drl", Drill)),
        drillRow("CommentOfThousandsOfCharacters", "M48\n;" + std::string(10000, 'x') + "\n" + Drill.substr(4), 0, "",
                 Output::Written, withFile("--drill", "d.drl", Drill)),
        drillRow("NoLineFeed", "M48\rINCH\rT1C0.032\r%\rT1\rX00000Y00000\rX29528Y29528\rM30\r", 0,
                 "warning: {dir}/d.drl: V souboru nejsou žádné otvory.\n", Output::Written, PlainPlot),
        drillRow("NoLineEndsAtAll", "M48INCHT1C0.032%T1X00000Y00000X29528Y29528M30", 0,
                 "warning: {dir}/d.drl: V souboru nejsou žádné otvory.\n", Output::Written, PlainPlot),
        drillRow("DrillHundredsOfDigits", "M48\nINCH\nT1C0.032\n%\nT1\nX" + huge + "Y" + huge + "\nM30\n", 0,
                 "warning: {dir}/d.drl: 1 hole lies outside the drawing\n", Output::Written, PlainPlot),
        drillRow("NulBytes", withNuls(Drill), 0, "", Output::Written, withFile("--drill", "d.drl", Drill)),

        // HPGL masks.
        {"EmptyHpglMask",
         {plot(), {"m.plt", text("")}},
         source({"--hpgl-mask", "{dir}/m.plt"}),
         1,
         "korvelin: {dir}/m.plt: Read beyond end of file\n",
         Output::Kept},
        {"OneByteHpglMask",
         {plot(), {"m.plt", text("P")}},
         source({"--hpgl-mask", "{dir}/m.plt"}),
         0,
         "warning: --hpgl-mask: ",
         Output::Written,
         PlainPlot},
        {"GarbageHpglMask",
         {plot(), {"m.plt", text(Garbage)}},
         source({"--hpgl-mask", "{dir}/m.plt"}),
         0,
         "warning: --hpgl-mask: ",
         Output::Written,
         PlainPlot},
        {"HpglMaskBeyondTheLimit",
         {plot(), {"m.plt", text("IN;PA 0,0;PD;PA 40000,10;PU;")}},
         source({"--hpgl-mask", "{dir}/m.plt"}),
         1,
         "korvelin: {dir}/m.plt: Raster too large: ",
         Output::Kept},

        // Pictures.
        pictureRow("EmptyPicture", text(""), 0, "", Output::Written, PlainPlot),
        pictureRow("OneBytePicture", text("B"), 1, "korvelin: {dir}/m.bmp: Stream read error\n", Output::Kept),
        pictureRow("GarbagePicture", text(Garbage), 1, "korvelin: {dir}/m.bmp: Bitmap image is not valid\n",
                   Output::Kept),
        pictureRow("TruncatedPicture", text(good24.substr(0, good24.size() - 100)), 1,
                   "korvelin: {dir}/m.bmp: Stream read error\n", Output::Kept),
        pictureRow("SizeFieldLies", text(patchedLe32(good24, 2, 0x7FFFFFFF)), 0, "", Output::Written, PatternPicture),
        pictureRow("OffsetBeyondTheFile", text(patchedLe32(good24, 10, 0x7FFFFFF0)), 1,
                   "korvelin: {dir}/m.bmp: Stream read error\n", Output::Kept),
        pictureRow("OffsetInsideTheHeaders", text(patchedLe32(good24, 10, 4)), 1,
                   "korvelin: {dir}/m.bmp: Bitmap image is not valid\n", Output::Kept),
        pictureRow("OffsetZero", text(patchedLe32(good24, 10, 0)), 0, "", Output::Written, PatternPicture),
        pictureRow("ZeroWidth", text(patchedLe32(good24, 18, 0)), 1,
                   "korvelin: {dir}/m.bmp: Bitmap image is not valid\n", Output::Kept),
        pictureRow("ZeroHeight", text(patchedLe32(good24, 22, 0)), 1,
                   "korvelin: {dir}/m.bmp: Bitmap image is not valid\n", Output::Kept),
        pictureRow("NegativeWidth", text(patchedLe32(good24, 18, std::uint32_t(-16))), 1,
                   "korvelin: {dir}/m.bmp: Bitmap image is not valid\n", Output::Kept),
        pictureRow("Claims100000By100000", text(patchedLe32(patchedLe32(good24, 18, 100000), 22, 100000)), 1,
                   "korvelin: {dir}/m.bmp: Raster too large: 100000 \u00d7 100000 pixels\n", Output::Kept),
        pictureRow("OneBit", text(patternBmp(1)), 0, "", Output::Written, PatternPicture),
        pictureRow("FourBits", text(patternBmp(4)), 0, "", Output::Written, PatternPicture),
        pictureRow("EightBits", text(patternBmp(8)), 0, "", Output::Written, PatternPicture),
        pictureRow("SixteenBits", text(patternBmp(16)), 0, "", Output::Written, PatternPicture),
        pictureRow("SixteenBitsFiveSixFive", text(patternBmp565()), 0, "", Output::Written, PatternPicture),
        pictureRow("ThirtyTwoBits", text(patternBmp(32)), 0, "", Output::Written, PatternPicture),
        pictureRow("RunLength8", text(patternRle(8)), 0, "", Output::Written, PatternPicture),
        pictureRow("RunLength4", text(patternRle(4)), 0, "", Output::Written, PatternPicture),

        // Folders and files that refuse the save.
        {"ReadOnlyOutputFolder",
         {plot()},
         source({"-o", "{dir}/out/Newp.plt"}),
         1,
         "korvelin: {dir}/out/Newp.plt: File access denied\n",
         Output::Kept,
         std::nullopt,
         {},
         {},
         "out",
         readOnlyFolder},
        {"ImmutableEarlierOutput",
         {plot()},
         source(),
         1,
         "korvelin: {dir}/Newp.plt: File access denied\n",
         Output::Kept,
         std::nullopt,
         {},
         {},
         "",
         immutableEarlierOutput},
        {"ReadOnlyModeEarlierOutput",
         {plot()},
         source(),
         0,
         "",
         Output::Written,
         PlainPlot,
         {},
         {},
         "",
         readOnlyModeEarlierOutput},
        {"FullDisk",
         {plot(longPlot())},
         source({"-o", "{dir}/out/Newp.plt"}),
         1,
         "korvelin: {dir}/out/Newp.plt: Disk full\n",
         Output::Kept,
         std::nullopt,
         {},
         {},
         "out",
         fullDisk},
        {"FileSizeLimit",
         {plot(longPlot())},
         source(),
         1,
         "korvelin: {dir}/Newp.plt: Disk full\n",
         Output::Kept,
         std::nullopt,
         {},
         {},
         "",
         nullptr,
         4096},
    };
    return rows;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const HostileCase& row, std::ostream* os)
{
    *os << row.name;
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

// Sets up the folder, computes the expected bytes, makes the bounded run, then checks how it
// ended, its messages, the output and the folder's contents in turn. ASSERT is used where later
// checks would mean nothing, EXPECT elsewhere, so one failing row reports as much as it can.
TEST_P(HostileInput, EndsWithAClearMessageOrACorrectResult)
{
    const HostileCase& row = GetParam();
    TempDir dir;
    std::set<std::string> inputs;
    for (const InputFile& f : row.files) {
        dir.write(f.name, f.bytes());
        inputs.insert(f.name);
    }
    const fs::path outFolder = row.outputFolder.empty() ? dir.path() : dir.path() / row.outputFolder;
    // Declared after `dir` and so destroyed before it: the mount or the immutable flag is gone by
    // the time the folder's own object is destroyed.
    std::shared_ptr<void> guard;
    if (row.outputFolder.empty())
        dir.write("Newp.plt", Earlier);
    if (row.prepare) {
        // GTEST_SKIP returns from the test at once. What `prepare` had already put in the guard is
        // still released.
        if (const std::string skip = row.prepare(dir.path(), guard); !skip.empty())
            GTEST_SKIP() << skip;
    }
    // Computed after the possible skip, so a skipped row costs no reference run. It stays empty
    // for rows that name neither a reference nor bytes.
    const std::optional<std::string> expected = row.reference ? referenceOutput(*row.reference) : row.bytes;

    const std::vector<std::string> arguments = substituted(row.arguments, dir.path());
    const Outcome run = runBounded([&arguments] { return batch(arguments); }, RowLimit, row.fileSizeLimit);
    ASSERT_FALSE(run.timedOut) << "no answer within " << RowLimit.count() << " s";
    ASSERT_EQ(run.signal, 0) << "the run ended with signal " << run.signal;
    EXPECT_EQ(run.code, row.code) << run.err;
    // Checks both directions: a successful run must report the file it wrote, and a failed one
    // must not claim to have written any.
    EXPECT_EQ(run.out.find("written: ") != std::string::npos, row.code == 0 || row.code == 3) << run.out;
    // An empty prefix would match whatever stderr holds, so this case needs its own check that
    // nothing was printed.
    if (row.errorStart.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        const std::string errorStart = substituted({row.errorStart}, dir.path()).front();
        // substr shortens the count when stderr is shorter than the expected start, so a missing
        // message shows up as a difference and not as an exception.
        EXPECT_EQ(run.err.substr(0, errorStart.size()), errorStart) << run.err;
    }

    // Read while the guard is alive; after the unmount the file in "out" would be gone.
    const std::string output = readFile((outFolder / "Newp.plt").string());
    if (row.output == Output::Kept) {
        EXPECT_EQ(output, Earlier) << "the earlier output changed";
    } else {
        // Needed for rows that only have texts to look for: it makes sure a new file replaced the
        // earlier one.
        EXPECT_NE(output, Earlier);
        if (expected) {
            EXPECT_EQ(output, *expected);
        }
        for (const std::string& part : row.holds)
            EXPECT_NE(output.find(part), std::string::npos) << "the output lacks " << part;
    }
    std::set<std::string> left = inputs;
    // For a row with an output folder, the folder is what appears beside the inputs, and its
    // contents are compared separately below.
    left.insert(row.outputFolder.empty() ? "Newp.plt" : row.outputFolder);
    // Comparing whole sets finds a leftover temporary file as well as an input that the run
    // deleted.
    EXPECT_EQ(filesIn(dir.path()), left) << "a partial output was left";
    if (!row.outputFolder.empty()) {
        EXPECT_EQ(filesIn(outFolder), std::set<std::string>{"Newp.plt"}) << "a partial output was left";
    }
}

// The lambda turns the row's name into the end of the test's name, as in "/EmptyPlot", so a single
// row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Rows, HostileInput, ::testing::ValuesIn(hostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A source that changes on disk between its load and the save

class QuietNotices : public Notices {
public:
    void notice(const std::string&) override {}
};

struct ChangeCase {
    const char* name;
    // Called with the source's path after loadSource and before save.
    std::function<void(const std::string& source)> change;
    std::optional<std::string> changedTo;  // the source's text after the change, when it still exists
    int code;                              // 0 when the save succeeds, 1 when it throws Error
    // Compared whole and without a path, since it is the exception's own text and not a line
    // printed by the batch command.
    std::string message;                   // the Error's text
};

void PrintTo(const ChangeCase& row, std::ostream* os)
{
    *os << row.name;
}

void overwrite(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the new bytes are in the file
    // before the save reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Goes on from the end of Plot to 600,600, twice the extent that was loaded, so the save meets
// points beyond the drawing it knew.
const std::string Grown = Plot + "PD;PA 150,150;PA 600,600;PU;";
// Stops after the first side of the square with the pen still down.
const std::string Shrunk = "IN;SP1;PU;PA 0,0;PD;PA 300,0;";

std::vector<ChangeCase> changeCases()
{
    return {
        {"Grows", [](const std::string& p) { overwrite(p, Grown); }, Grown, 0, ""},
        {"Shrinks", [](const std::string& p) { overwrite(p, Shrunk); }, Shrunk, 0, ""},
        {"IsEmptied", [](const std::string& p) { overwrite(p, ""); }, std::nullopt, 1, "Read beyond end of file"},
        {"Disappears", [](const std::string& p) { fs::remove(p); }, std::nullopt, 1, "File not found"},
    };
}

class SourceChangedOnDisk : public ::testing::TestWithParam<ChangeCase> {};

// The save reads the source again: it writes what the file holds then, or fails and keeps the
// earlier output.
TEST_P(SourceChangedOnDisk, SaveWritesTheFileAsItIsOrKeepsTheEarlierOutput)
{
    const ChangeCase& row = GetParam();
    TempDir dir;
    const std::string source = dir.write("p.plt", Plot);
    dir.write("Newp.plt", Earlier);
    // The expected output comes from a fresh batch run on the changed text, so a save after the
    // change must equal a load and save of the new file. Rows without a text leave this empty and
    // fall back to the earlier output.
    const std::optional<std::string> expected =
        row.changedTo ? std::optional(referenceOutput({{plot(*row.changedTo)}, {"{dir}/p.plt"}})) : std::nullopt;

    const Outcome run = runBounded(
        [&] {
            // Declared before the session that receives it, and therefore destroyed after it.
            QuietNotices notices;
            Session session(notices);
            session.fileChosen(source);
            try {
                session.loadSource(source);
                row.change(source);
                // No -o is given here; the test then looks for the result in Newp.plt beside the
                // source.
                session.save();
                return WorkResult{0, "", ""};
            } catch (const Error& e) {
                // Turns the exception into a result that can be handed back through runBounded.
                // Only Error is caught, and only from the load, the change and the save.
                return WorkResult{1, "", e.what()};
            }
        },
        RowLimit);
    ASSERT_FALSE(run.timedOut) << "no answer within " << RowLimit.count() << " s";
    ASSERT_EQ(run.signal, 0) << "the run ended with signal " << run.signal;
    EXPECT_EQ(run.code, row.code) << run.err;
    EXPECT_EQ(run.err, row.message);
    const std::string output = readFile(dir.file("Newp.plt"));
    EXPECT_EQ(output, expected.value_or(Earlier));
    std::set<std::string> left{"Newp.plt"};
    // In the Disappears row the source is really gone, so it may be expected in the listing only
    // if it still exists.
    if (fs::exists(source))
        left.insert("p.plt");
    EXPECT_EQ(filesIn(dir.path()), left) << "a partial output was left";
}

INSTANTIATE_TEST_SUITE_P(Rows, SourceChangedOnDisk, ::testing::ValuesIn(changeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::test
