// The mask options of `korvelin subtract`: a plot, a drill file, an HPGL mask and a picture placed
// at offsets give the same file as the same work done through the session, and every mask
// layer reaches the work raster at its place.
#include "BatchRun.h"
#include "CaseNames.h"
#include "masks/MaskTestSupport.h"

#include "app/BatchCommand.h"
#include "masks/BmpPicture.h"
#include "platform/BmpFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvelin::test {
namespace {

using ::korvelin::test::PrintTo;  // the cases below print as their names

// A stroke across the demo board's first row of pads, and a picture with one black block.
const std::string MaskPlot = "IN;PU;PA 500,509;PD;PA 1700,509;PU;";

// The members are initialised in the order they are declared, so dir must stay above mask, whose
// file is written into it. The picture has to be drawn first, so SetUp makes it and fills in bmp.
class MaskBatch : public ::testing::Test {
protected:
    TempDir dir;
    std::string plot = (demoDir() / "demo.plt").string();
    std::string drill = (demoDir() / "demo.drl").string();
    std::string mask = dir.write("maska.plt", MaskPlot);
    std::string bmp;

    void SetUp() override
    {
        // Later tests count on single pixels of this picture: (150, 100) lies in the block and is
        // black, while (90, 100) and (0, 299) stay white. Moving the block means changing those
        // checks as well.
        Bitmap picture = test::picture(400, 300, White);
        Canvas canvas(&picture);
        canvas.brush.color = Black;
        canvas.fillRect(100, 50, 300, 250);
        bmp = dir.file("maska.bmp");
        saveBmp(picture, bmp);
    }

    // Every layer gets an offset of its own, so two layers with swapped places would not go
    // unnoticed. The session test repeats these numbers by hand, so both must change together.
    std::vector<std::string> allMasks(const std::string& output)
    {
        return {plot, "--drill",          drill,    "--drill-at",   "3,-2", "--hpgl-mask",
                mask, "--hpgl-mask-at",   "10,-4",  "--line-width", "5",    "--bitmap-mask",
                bmp,  "--bitmap-mask-at", "-20,15", "-o",           output};
    }
};

TEST_F(MaskBatch, GivesWhatTheSessionGivesForTheSameWork)
{
    const BatchRun run = runBatch(allMasks(dir.file("batch.plt")));
    ASSERT_EQ(run.code, 0) << run.err;

    MaskSession m;
    // Settings and places repeat allMasks: the line width is entered as text, Image4 takes the
    // drill offset 3,-2, Image2 the HPGL mask's 10,-4 and Image5 the picture's -20,15. They must
    // all be in place before save.
    m.settings.Edit2 = "5";
    m.session.loadSource(plot);
    m.session.loadDrill(drill);
    m.session.loadHpglMask(mask);
    m.session.loadBitmapMask(bmp);
    m.img.Image4.left = 3;
    m.img.Image4.top = -2;
    m.img.Image2.left = 10;
    m.img.Image2.top = -4;
    m.img.Image5.left = -20;
    m.img.Image5.top = 15;
    Bitmap composed;
    // Besides writing the file, save hands out the composed raster, which the pixel checks below
    // read.
    ASSERT_TRUE(m.session.save(dir.file("session.plt"), &composed));
    EXPECT_EQ(readFile(dir.file("batch.plt")), readFile(dir.file("session.plt")));

    // Each layer reaches the work raster at its place.
    const Bitmap& hpgl = m.img.Image2.picture();
    // Plot coordinates grow upwards and bitmap rows downwards, so y is counted from the bottom.
    // With a layer 609 rows high, y 509 is row 609 - 509 - 1 = 99.
    const int strokeRow = hpgl.height() - 509 - 1;
    // Makes sure the stroke is where the row was worked out to be, as column 1000 lies between its
    // ends at 500 and 1700. Otherwise the next check could look at the wrong spot.
    EXPECT_NE(hpgl.pixel(1000, strokeRow), White);
    // The offset 10,-4 takes the stroke's pixel (1000, 99) to (1010, 95). Only a red value below
    // 250 is asked for, so the exact mask colour is left open.
    EXPECT_LT(redOf(composed.pixel(1000 + 10, strokeRow - 4)), 250);
    // The black pixel (150, 100) of the picture lands at (130, 115) with the offset -20,15. The
    // white one at (90, 100) lands at (70, 115), so the two checks enclose the block's left edge.
    EXPECT_LT(redOf(composed.pixel(150 - 20, 100 + 15)), 250);
    EXPECT_EQ(composed.pixel(90 - 20, 100 + 15), White) << "left of the black block";

    // Without the masks the file keeps strokes the masks remove.
    ASSERT_EQ(runBatch({plot, "-o", dir.file("plain.plt")}).code, 0);
    // Equal files above would prove little if neither run had masked anything, so the masks must
    // also change the result.
    EXPECT_NE(readFile(dir.file("plain.plt")), readFile(dir.file("batch.plt")));
}

TEST_F(MaskBatch, DumpsTheMaskLayers)
{
    std::vector<std::string> arguments = allMasks(dir.file("out.plt"));
    arguments.insert(arguments.end(), {"--dump", dir.path().string()});
    const BatchRun run = runBatch(arguments);
    ASSERT_EQ(run.code, 0) << run.err;
    const Bitmap hpgl = readBmpPicture(dir.file("hpgl-mask.bmp"));
    // The expected size is the stroke's furthest point plus 100 each way: 1700 + 100 = 1800 and
    // 509 + 100 = 609.
    EXPECT_EQ(hpgl.width(), 1800);
    EXPECT_EQ(hpgl.height(), 609);
    const Bitmap picture = readBmpPicture(dir.file("bitmap-mask.bmp"));
    EXPECT_EQ(picture.width(), 400);
    EXPECT_EQ(picture.pixel(0, 299), White);
    EXPECT_EQ(picture.pixel(150, 100), Black);
    for (const char* name : {"source.bmp", "drill.bmp", "work.bmp"})
        EXPECT_TRUE(fs::exists(dir.file(name))) << name;
}

TEST_F(MaskBatch, TheScaleAppliesToBothMasks)
{
    const BatchRun run = runBatch({plot, "--hpgl-mask", mask, "--bitmap-mask", bmp, "--scale", "50", "-o",
                                   dir.file("out.plt"), "--dump", dir.path().string()});
    ASSERT_EQ(run.code, 0) << run.err;
    // Only the drawing shrinks and the 100 beside it stays: 1700 at 50 % is 850, and 850 + 100 =
    // 950. The picture has no such border, so its 400 columns become 200.
    EXPECT_EQ(readBmpPicture(dir.file("hpgl-mask.bmp")).width(), 950);
    EXPECT_EQ(readBmpPicture(dir.file("bitmap-mask.bmp")).width(), 200);
}

// One failing command line: extra follows the plot and output arguments, and errorStart is the
// beginning of the error output, in which "{dir}" is replaced too.
struct Failure {
    const char* name;
    std::vector<std::string> extra;  // "{dir}" stands for the temporary folder
    int code;
    std::string errorStart;
};

class MaskBatchFailure : public MaskBatch, public ::testing::WithParamInterface<Failure> {};

TEST_P(MaskBatchFailure, ExitsWithItsCodeAndMessage)
{
    // Both files are written for every case, whichever it uses, while none.bmp is deliberately
    // left out. The maska.plt that ScaleZero names comes from the base fixture.
    dir.write("text.bmp", "not a picture at all");
    dir.write("empty.plt", "");
    std::vector<std::string> arguments{plot, "-o", dir.file("out.plt")};
    // The cases are built before any temporary folder exists, so its path can only be put in here.
    for (const std::string& a : GetParam().extra)
        arguments.push_back(inFolder(a, dir.path()));
    const BatchRun run = runBatch(arguments);
    const std::string errorStart = inFolder(GetParam().errorStart, dir.path());
    EXPECT_EQ(run.code, GetParam().code);
    EXPECT_EQ(run.err.substr(0, errorStart.size()), errorStart) << run.err;
    // A failed run must leave no output file behind, whether it stopped at an option or at a mask.
    EXPECT_FALSE(fs::exists(dir.file("out.plt")));
}

// Files that cannot be read end with code 1 and a message naming the file; option values that are
// refused end with code 2 and the command's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskBatchFailure,
    ::testing::Values(
        Failure{"MissingPicture",
                {"--bitmap-mask", "{dir}/none.bmp"},
                1,
                "korvelin: {dir}/none.bmp: File does not exist.\n"},
        Failure{"NotAPicture",
                {"--bitmap-mask", "{dir}/text.bmp"},
                1,
                "korvelin: {dir}/text.bmp: Bitmap image is not valid\n"},
        Failure{"EmptyMaskPlot",
                {"--hpgl-mask", "{dir}/empty.plt"},
                1,
                "korvelin: {dir}/empty.plt: Read beyond end of file\n"},
        Failure{"ScaleZero", {"--hpgl-mask", "{dir}/maska.plt", "--scale", "0"}, 2, "korvelin subtract: --scale: "},
        Failure{"LineWidthTooLarge", {"--line-width", "1000"}, 2, "korvelin subtract: "},
        Failure{"PlaceWithoutComma", {"--hpgl-mask-at", "3;4"}, 2, "korvelin subtract: "},
        Failure{"PlaceNotANumber", {"--bitmap-mask-at", "x,4"}, 2, "korvelin subtract: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaskBatch, NegativePlacesAndAKeptLineWidthAreAccepted)
{
    // Values that begin with a minus must be taken as the value of the option before them and not
    // as options themselves.
    const BatchRun run = runBatch(
        {plot, "--hpgl-mask", mask, "--hpgl-mask-at", "-7,-9", "--line-width", "-5", "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 0) << run.err;
}

TEST_F(MaskBatch, LayersPlacedFarOffTheDrawingMaskNothing)
{
    ASSERT_EQ(runBatch({plot, "-o", dir.file("plain.plt")}).code, 0);
    // The places are the ends of the 32-bit range, where adding even a small pixel position to the
    // larger one no longer fits an int. The layers must simply miss the drawing, leaving the same
    // file as a run without masks.
    const BatchRun run = runBatch({plot, "--hpgl-mask", mask, "--hpgl-mask-at", "-2147483648,0", "--bitmap-mask", bmp,
                                   "--bitmap-mask-at", "2147483647,2147483647", "-o", dir.file("out.plt")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(readFile(dir.file("out.plt")), readFile(dir.file("plain.plt")));
}

TEST_F(MaskBatch, HelpNamesTheMaskOptions)
{
    const BatchRun run = runBatch({"--help"});
    for (const char* option : {"--hpgl-mask", "--hpgl-mask-at", "--bitmap-mask", "--bitmap-mask-at", "--line-width"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace korvelin::test
