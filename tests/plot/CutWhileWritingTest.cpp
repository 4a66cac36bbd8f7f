// A plot cut into paths while it is written, in pieces of whole commands, gives the paths of the
// whole text cut at once; a save that optimises cuts its output so, and writes what optimising
// its plain output writes.
#include "plot/CutWhileWriting.h"
#include "plot/Optimise.h"

#include "CaseNames.h"
#include "masks/MaskTestSupport.h"
#include "plot/PlotInk.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

// The plot's lines, one command a line.
std::vector<std::string> linesOf(const std::string& plot)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < plot.size(); ++i)
        if (plot[i] == ';') {
            lines.push_back(plot.substr(start, i + 1 - start));
            start = i + 1;
        }
    return lines;
}

struct PieceCase {
    const char* name;
    const char* plot;
};

// Every case is cut with a piece after every line, after every third, and in one piece.
const PieceCase PieceCases[] = {
    {"Strokes", "PA 0,0;PD;PA 100,0;PA 100,100;PU;PA 200,0;PD;PA 300,0;PU;"},
    {"RelativeMovesAcrossPieces", "PA 10,10;PR;PD;PA 100,0;PA 0,100;PU;PA 50,50;PD;PA 10,0;PU;"},
    {"CommandsThatKeepTheirPlace", "SP1;PA 0,0;PD;PA 100,0;VS5;PA 200,0;PU;SP2;PA 0,0;PD;PA 0,100;PU;IN;"},
    {"EndsWithThePenDown", "PA 0,0;PD;PA 100,0;PA 100,100;"},
    {"TheWayHomeKeepsItsPlace", "PA 0,0;PD;PA 100,0;PU;PA 0,0;"},
};

class CutInPieces : public ::testing::TestWithParam<PieceCase> {};

INSTANTIATE_TEST_SUITE_P(Plots, CutInPieces, ::testing::ValuesIn(PieceCases), CaseName());

TEST_P(CutInPieces, GivesThePathsOfTheWholeText)
{
    const std::string whole = plot::writePaths(plot::cutIntoPaths(GetParam().plot));
    const std::vector<std::string> lines = linesOf(GetParam().plot);
    for (const std::size_t linesAPiece : {std::size_t(1), std::size_t(3), lines.size()}) {
        plot::CutWhileWriting cut;
        std::string piece;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            piece += lines[i] + "\r\n";
            if ((i + 1) % linesAPiece == 0)
                cut.read(std::move(piece)), piece.clear();
        }
        cut.read(std::move(piece));
        EXPECT_EQ(plot::writePaths(cut.finish()), whole) << linesAPiece << " lines a piece";
    }
}

TEST(CutWhileWriting, AWritingThatFailedLeavesNoThreadBehind)
{
    // Ended unfinished, with pieces still waiting: the destructor returns.
    plot::CutWhileWriting cut;
    for (int i = 0; i < 100; ++i)
        cut.read("PA 0,0;PD;PA 100,0;PU;\r\n");
}

TEST(CutWhileWriting, AnOptimisedSaveWritesWhatOptimisingThePlainOutputWrites)
{
    MaskSession m;
    // Written in several pieces; on a drawing small enough to raster.
    const std::string source = scatteredStrokes(20000, 3000);
    m.session.loadSource(m.dir.write("source.plt", source));
    ASSERT_TRUE(m.session.save(m.dir.file("plain.plt")).has_value());
    const std::string plain = readFile(m.dir.file("plain.plt"));
    ASSERT_GT(plain.size(), 2 * plot::CutWhileWriting::PieceBytes);  // cut in several pieces
    // No mask and no fill: nothing to join but meeting ends. No improving by the clock: the same
    // order each run.
    m.session.outputOptions.optimise = true;
    m.session.outputOptions.optimiseSeconds = 0.0;
    ASSERT_TRUE(m.session.save(m.dir.file("optimised.plt")).has_value());
    plot::OptimiseOptions options;
    options.budgetSeconds = 0.0;
    EXPECT_EQ(readFile(m.dir.file("optimised.plt")), plot::optimisePlot(plain, options));
}

}  // namespace
}  // namespace korvelin::test
