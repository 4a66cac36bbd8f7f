// A Gerber copper layer as the source: the batch command plans its pen paths, cuts the drill
// files' holes out of the copper and writes the paths as a plot beside it.
#include "BatchRun.h"
#include "CaseNames.h"
#include "TestSupport.h"
#include "workflow/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <span>
#include <sstream>

namespace korvelin::test {
namespace {

// A round pad 2 mm wide at (5, 5) mm and a square pad 3 mm wide at (15, 5) mm.
const char* const TwoPads = "G04 two pads*\n%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,2.000000*%\n%ADD11R,3.000000X3.000000*%\n"
                            "D10*\nX5000000Y5000000D03*\nD11*\nX15000000Y5000000D03*\nM02*\n";
// One 0.8 mm hole in the square pad, as KiCad writes a metric drill file.
const char* const SquarePadHole = "M48\n; FORMAT={-:-/ absolute / metric / decimal}\nMETRIC\nT1C0.800\n%\nG90\nG05\n"
                                  "T1\nX15.0Y5.0\nT0\nM30\n";

struct Point {
    double x;
    double y;
};
struct Stroke {
    Point from;
    Point to;
};

// The pen-down strokes of a plot of PA/PU/PD commands; a dot is a stroke of no length.
std::vector<Stroke> penDownStrokes(const std::string& plot)
{
    std::vector<Stroke> strokes;
    static const std::regex command(R"((PA|PU|PD)\s*(-?\d+)?,?(-?\d+)?;)");
    bool down = false;
    Point at{0, 0};
    for (auto it = std::sregex_iterator(plot.begin(), plot.end(), command); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1] == "PU") {
            down = false;
        } else if (m[1] == "PD") {
            down = true;
            strokes.push_back({at, at});
        } else if (m[2].matched) {
            const Point next{std::stod(m[2]), std::stod(m[3])};
            if (down)
                strokes.push_back({at, next});
            at = next;
        }
    }
    return strokes;
}

double distance(const Stroke& s, Point p)
{
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(s.from.x + t * dx - p.x, s.from.y + t * dy - p.y);
}

double nearestInk(const std::vector<Stroke>& strokes, Point p)
{
    double nearest = 1e18;
    for (const Stroke& s : strokes)
        nearest = std::min(nearest, distance(s, p));
    return nearest;
}

class GerberBatch : public ::testing::Test {
protected:
    TempDir dir;
    std::string gerber = dir.write("board-F_Cu.gbr", TwoPads);
    std::string drill = dir.write("board-PTH.drl", SquarePadHole);
};

// Units are plotter units (1/40 mm); the copper's lower-left corner, (4, 3.5) mm, is the origin.
struct PlacementCase {
    const char* name;
    std::vector<std::string> options;
    Point hole;    // the square pad's hole on the plotter
    Point noHole;  // the round pad's centre: inked
};

class GerberPlacement : public GerberBatch, public ::testing::WithParamInterface<PlacementCase> {};
using korvelin::test::PrintTo;

TEST_P(GerberPlacement, InksThePadsAndLeavesTheHoleOpenWhereTheBoardLies)
{
    std::vector<std::string> arguments{"--drill", drill, "--pen-width", "0.3"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    arguments.push_back(gerber);
    const BatchRun run = runBatch(arguments);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("1 holes cut"), std::string::npos) << run.out;
    const std::string plot = readFile(dir.file("Newboard-F_Cu.plt"));
    ASSERT_EQ(plot.rfind("IN;\r\nSP1;\r\n", 0), 0u) << plot.substr(0, 40);
    const std::vector<Stroke> strokes = penDownStrokes(plot);
    // The pen's centre keeps half its width (6 units) from the 0.8 mm hole's edge (16 units).
    EXPECT_GE(nearestInk(strokes, GetParam().hole), 16 + 6 - 1);
    EXPECT_LE(nearestInk(strokes, GetParam().noHole), 6);
}

INSTANTIATE_TEST_SUITE_P(Placements, GerberPlacement,
                         ::testing::Values(PlacementCase{"CornerAtOrigin", {}, {440, 60}, {40, 60}},
                                           PlacementCase{"FileOrigin", {"--origin", "gerber"}, {600, 200}, {200, 200}},
                                           PlacementCase{"Mirrored", {"--mirror"}, {60, 60}, {460, 60}}),
                         CaseName());

TEST_F(GerberBatch, AReadingErrorNamesFileAndLineAndWritesNothing)
{
    const std::string bad = dir.write("bad.gbr", "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,1*%\nD17*\nX0Y0D03*\nM02*\n");
    const BatchRun run = runBatch({bad});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(bad + ": line 5: Aperture D17 is used but never defined"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.file("Newbad.plt")));
}

TEST_F(GerberBatch, ABoardBeyondTheRasterLimitIsRefusedAndNothingWritten)
{
    // Two 1 mm pads 900 mm apart: 901 mm of copper, the pen keeping 0.15 mm inside.
    const std::string wide = dir.write("wide.gbr", "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,1*%\nD10*\nX0Y0D03*\n"
                                                   "X900000000Y0D03*\nM02*\n");
    const BatchRun run = runBatch({wide});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(wide + ": Raster too large: 36034 \u00d7 34 pixels"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.file("Newwide.plt")));
}

TEST_F(GerberBatch, CopperKeptFarFromTheOriginIsRefusedRatherThanCutShort)
{
    // Two pads 40 m below and left of the origin: "PA -1599590,-1599990;" is longer than a plot
    // command may be. With its corner at the origin the same layer plots.
    const std::string far =
        dir.write("far.gbr", "%FSLAX66Y66*%\n%MOMM*%\n%ADD10C,1*%\nD10*\n"
                             "X-40000000000Y-40000000000D03*\nX-39990000000Y-40000000000D03*\nM02*\n");
    const BatchRun kept = runBatch({"--origin", "gerber", far});
    EXPECT_EQ(kept.code, 1);
    EXPECT_NE(kept.err.find(far + ": The copper lies too far from the origin (-40000.5 mm) for its plot commands to "
                                  "fit in 20 characters: plot it with its lower-left corner at the origin"),
              std::string::npos)
        << kept.err;
    EXPECT_FALSE(fs::exists(dir.file("Newfar.plt")));
    const BatchRun placed = runBatch({far});
    ASSERT_EQ(placed.code, 0) << placed.err;
    EXPECT_FALSE(penDownStrokes(readFile(dir.file("Newfar.plt"))).empty());
}

TEST_F(GerberBatch, SeveralDrillFilesNeedAGerberSource)
{
    const std::string plot = dir.write("p.plt", "IN;PU;PA 0,0;PD;PA 100,100;PU;");
    const BatchRun run = runBatch({"--drill", drill, "--drill", drill, plot});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("several are for a Gerber source"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir.file("Newp.plt")));
}

TEST_F(GerberBatch, CopperNarrowerThanThePenIsCountedAndStillDrawn)
{
    // A 0.1 mm track 10 mm long: too thin for a 0.3 mm pen.
    const std::string thin = dir.write("thin.gbr", "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\n"
                                                   "X0Y0D02*\nX10000000Y0D01*\nM02*\n");
    const BatchRun run = runBatch({"--pen-width", "0.3", thin});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("1 place is narrower than the pen (0.3 mm) and is drawn along its centre line"),
              std::string::npos)
        << run.err;
    const std::vector<Stroke> strokes = penDownStrokes(readFile(dir.file("Newthin.plt")));
    EXPECT_LE(nearestInk(strokes, {200, 2}), 3);
}

// The window and the batch command share this: a drill file loaded after a Gerber source cuts
// its holes and plans the paths again, and its layer is no mask of its own.
TEST_F(GerberBatch, ADrillFileLoadedAfterTheSourceCutsItsHolesAndStaysOffAsALayer)
{
    struct Quiet : Notices {
        void notice(const std::string&) override {}
    } notices;
    Session session(notices);
    session.loadSource(gerber);
    ASSERT_NE(session.gerberSource(), nullptr);
    EXPECT_EQ(session.state.SourceName, "board-F_Cu.plt");
    EXPECT_EQ(session.gerberSource()->figures().holes, 0u);
    session.loadDrill(drill);
    EXPECT_EQ(session.gerberSource()->figures().holes, 1u);
    EXPECT_FALSE(session.stack.checked(MaskLayer::Drill));
    EXPECT_DOUBLE_EQ(session.gerberSource()->figures().penWidthMm, 0.3);
    session.settings.PenWidthMm = 0.5;
    ASSERT_TRUE(session.replanGerber());
    EXPECT_DOUBLE_EQ(session.gerberSource()->figures().penWidthMm, 0.5);
}

struct QuietNotices : Notices {
    void notice(const std::string&) override {}
};

// The plot a Gerber layer becomes once `drill` has cut its holes, as the session holds it.
std::string plannedPlot(const std::string& gerber, const std::vector<std::string>& drills)
{
    QuietNotices notices;
    Session session(notices);
    session.settings.PenWidthMm = 0.3;
    session.loadSource(gerber);
    for (const std::string& drill : drills)
        session.loadDrill(drill);
    const std::span<const std::uint8_t> bytes = session.state.SourceFile.memoryBytes();
    return {bytes.begin(), bytes.end()};
}

// A batch run of `source` writing `name`-out.plt; "MASK" and "DUMP" among the options stand for the
// HPGL mask and for a dump folder of the run's own.
BatchRun runNamed(const TempDir& dir, const std::string& source, const std::string& name,
                  const std::vector<std::string>& options, const std::string& mask)
{
    std::vector<std::string> arguments{"-o", dir.file(name + "-out.plt"), "--pen-width", "0.3"};
    for (const std::string& option : options) {
        if (option == "DUMP") {
            fs::create_directory(dir.file(name + "-dump"));
            arguments.push_back(dir.file(name + "-dump"));
        } else {
            arguments.push_back(option == "MASK" ? mask : option);
        }
    }
    arguments.push_back(source);
    return runBatch(arguments);
}

// The lines of a run's report that describe the plots, with --stats.
std::string statsLines(const std::string& out)
{
    std::string lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("source:", 0) == 0 || line.rfind("output:", 0) == 0)
            lines += line + "\n";
    return lines;
}

struct JobCase {
    const char* name;
    std::vector<std::string> options;
};

class GerberJobs : public GerberBatch, public ::testing::WithParamInterface<JobCase> {};

// The passes over a Gerber layer's plot that nothing can change are taken from its scan: the
// job writes, dumps and measures exactly what the same plot gives as a plot source.
TEST_P(GerberJobs, WriteWhatTheirPlotGivesAsAPlotSource)
{
    // A stroke across both pads, drawn with the default line width.
    const std::string mask = dir.write("mask.plt", "IN;PU;PA 0,200;PD;PA 800,200;PU;");
    const std::string plot = dir.write("plot.plt", plannedPlot(gerber, {drill}));
    std::vector<std::string> withDrill = GetParam().options;
    withDrill.insert(withDrill.end(), {"--drill", drill});
    const BatchRun fromGerber = runNamed(dir, gerber, "gerber", withDrill, mask);
    const BatchRun fromPlot = runNamed(dir, plot, "plot", GetParam().options, mask);
    ASSERT_EQ(fromGerber.code, 0) << fromGerber.err;
    ASSERT_EQ(fromPlot.code, 0) << fromPlot.err;
    const std::string written = readFile(dir.file("gerber-out.plt"));
    ASSERT_NE(written.find("PD;"), std::string::npos);
    EXPECT_EQ(written, readFile(dir.file("plot-out.plt")));
    EXPECT_EQ(statsLines(fromGerber.out), statsLines(fromPlot.out));
    for (const char* picture : {"source.bmp", "work.bmp"})
        EXPECT_EQ(fs::exists(dir.file("gerber-dump/") + picture), fs::exists(dir.file("plot-dump/") + picture));
    if (fs::exists(dir.file("gerber-dump"))) {
        for (const char* picture : {"source.bmp", "work.bmp"})
            EXPECT_EQ(readFile(dir.file("gerber-dump/") + picture), readFile(dir.file("plot-dump/") + picture))
                << picture;
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, GerberJobs,
                         ::testing::Values(JobCase{"Plain", {}}, JobCase{"Measured", {"--stats"}},
                                           JobCase{"HpglMask", {"--hpgl-mask", "MASK"}},
                                           JobCase{"Dumped", {"--dump", "DUMP"}},
                                           JobCase{"DumpedWithMask", {"--dump", "DUMP", "--hpgl-mask", "MASK"}},
                                           JobCase{"MaskMeasured", {"--hpgl-mask", "MASK", "--stats"}},
                                           JobCase{"FullMode", {"--full-hpgl"}}),
                         CaseName());

TEST_F(GerberBatch, AMaskStillLiftsThePenOverTheGeneratedPaths)
{
    const std::string mask = dir.write("mask.plt", "IN;PU;PA 0,200;PD;PA 800,200;PU;");
    ASSERT_EQ(runNamed(dir, gerber, "bare", {"--drill", drill}, mask).code, 0);
    ASSERT_EQ(runNamed(dir, gerber, "masked", {"--drill", drill, "--hpgl-mask", "MASK"}, mask).code, 0);
    const std::string bare = readFile(dir.file("bare-out.plt"));
    const std::string masked = readFile(dir.file("masked-out.plt"));
    EXPECT_GT(std::count(masked.begin(), masked.end(), 'U'), std::count(bare.begin(), bare.end(), 'U'));
}

// Every KiCad 6 copper layer of the samples, with its plated and non-plated drill files.
struct SampleBoard {
    const char* name;
    const char* folder;
    const char* board;
};

class GerberSamples : public ::testing::TestWithParam<SampleBoard> {};

TEST_P(GerberSamples, EveryCopperLayerPlotsWithItsDrillFilesWithoutStop)
{
    KORVELIN_REQUIRE_SAMPLES();
    const fs::path folder = samplesDir() / "kicad6-gerber" / GetParam().folder;
    TempDir out;
    for (const char* side : {"F_Cu", "B_Cu"}) {
        const std::string layer = (folder / (std::string(GetParam().board) + "-" + side + ".gbr")).string();
        std::vector<std::string> arguments{"-o", out.file(std::string(side) + ".plt")};
        for (const char* drill : {"PTH", "NPTH"}) {
            const fs::path file = folder / "drill-mm" / (std::string(GetParam().board) + "-" + drill + ".drl");
            if (fs::exists(file))
                arguments.insert(arguments.end(), {"--drill", file.string()});
        }
        if (std::string(side) == "B_Cu")
            arguments.push_back("--mirror");
        arguments.push_back(layer);
        const BatchRun run = runBatch(arguments);
        EXPECT_EQ(run.code, 0) << layer << "\n" << run.err;
        EXPECT_EQ(run.err.find("the layer ends before"), std::string::npos) << run.err;
        EXPECT_GT(penDownStrokes(readFile(out.file(std::string(side) + ".plt"))).size(), 10u) << layer;
    }
}

TEST(GerberSampleJob, WritesWhatItsPlotGivesAsAPlotSource)
{
    KORVELIN_REQUIRE_SAMPLES();
    const fs::path folder = samplesDir() / "kicad6-gerber" / "StickHub";
    const std::string layer = (folder / "StickHub-F_Cu.gbr").string();
    std::vector<std::string> drills;
    std::vector<std::string> options;
    for (const char* drill : {"PTH", "NPTH"}) {
        drills.push_back((folder / "drill-mm" / (std::string("StickHub-") + drill + ".drl")).string());
        options.insert(options.end(), {"--drill", drills.back()});
    }
    TempDir dir;
    const std::string plot = dir.write("plot.plt", plannedPlot(layer, drills));
    ASSERT_EQ(runNamed(dir, layer, "gerber", options, "").code, 0);
    ASSERT_EQ(runNamed(dir, plot, "plot", {}, "").code, 0);
    const std::string written = readFile(dir.file("gerber-out.plt"));
    EXPECT_GT(written.size(), 100000u);
    EXPECT_EQ(written, readFile(dir.file("plot-out.plt")));
}

INSTANTIATE_TEST_SUITE_P(KiCad6, GerberSamples,
                         ::testing::Values(SampleBoard{"StickHub", "StickHub", "StickHub"},
                                           SampleBoard{"CustomPads", "custom_pads_test", "custom_pads_test"},
                                           SampleBoard{"Ecc83", "ecc83-pp_v2", "ecc83-pp_v2"},
                                           SampleBoard{"PicProgrammer", "pic_programmer", "pic_programmer"},
                                           SampleBoard{"PadsInsidePads", "test_pads_inside_pads",
                                                       "test_pads_inside_pads"},
                                           SampleBoard{"Video", "video", "video"}),
                         CaseName());

}  // namespace
}  // namespace korvelin::test
