// What a save tells a listening recorder: the pen-down segments it stepped and where on them the
// output lifted and lowered the pen, with the count and length of the lifts; and that listening
// changes nothing in the file written.
#include "hpgl/LiftRecorder.h"
#include "masks/MaskTestSupport.h"

#include "platform/BmpFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace korvelin::test {
namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class LiftRecording : public ::testing::Test, public MaskSession {
protected:
    void SetUp() override
    {
        // A line along y = 100 from x 0 to 400, then up to y 300; the drawing is 500 x 400.
        session.loadSource(dir.write("source.plt", "IN;SP1;PU;PA 0,100;PD;PA 400,100;PA 400,300;PU;"));
        // A black 40 x 40 picture over x 100..139 and y 80..119 (rows 280..319).
        saveBmp(picture(40, 40, Black), dir.file("block.bmp"));
        session.loadBitmapMask(dir.file("block.bmp"));
        img.Image5.left = 100;
        img.Image5.top = 280;
    }
};

TEST_F(LiftRecording, RecordsWhereTheMaskLiftedThePen)
{
    LiftRecorder lifts;
    ASSERT_TRUE(session.save(dir.file("out.plt"), nullptr, &lifts));

    ASSERT_EQ(lifts.segments().size(), 2u);
    const SteppedSegment& along = lifts.segments()[0];
    EXPECT_EQ(along.from, (Point{0, 100}));
    EXPECT_EQ(along.to, (Point{400, 100}));
    EXPECT_FALSE(along.startsLifted);
    ASSERT_EQ(along.changes.size(), 2u);
    EXPECT_EQ(along.changes[0].at, (Point{100, 100}));
    EXPECT_TRUE(along.changes[0].lifted);
    EXPECT_EQ(along.changes[1].at, (Point{140, 100}));
    EXPECT_FALSE(along.changes[1].lifted);
    EXPECT_TRUE(lifts.segments()[1].changes.empty());

    EXPECT_EQ(lifts.liftsAdded(), 1);
    EXPECT_DOUBLE_EQ(lifts.liftedLength(), 40.0);
    const std::string written = readAll(dir.file("out.plt"));
    EXPECT_NE(written.find("PA 100,100;PU;"), std::string::npos) << written;
    EXPECT_NE(written.find("PA 140,100;PD;"), std::string::npos) << written;
}

TEST_F(LiftRecording, ListeningChangesNothingInTheOutput)
{
    ASSERT_TRUE(session.save(dir.file("plain.plt")));
    LiftRecorder lifts;
    ASSERT_TRUE(session.save(dir.file("heard.plt"), nullptr, &lifts));
    EXPECT_EQ(readAll(dir.file("heard.plt")), readAll(dir.file("plain.plt")));
    EXPECT_EQ(s.Recorder, nullptr) << "the recorder is not kept past its save";
}

TEST(LiftRecorderLines, ReadsThePenStateOfEachWrittenLine)
{
    struct Case {
        const char* line;
        bool liftsHere;
    };
    // Each line is written during a segment with the output pen down before it.
    const Case cases[] = {
        {"PA 5,5;PU;", true}, {"PA 5,5;", false},           {"pu;", true},    {"PA 1,2;PD;", false},
        {"IN;", true},        {"SP1;PA 3,3;PU;PD;", false}, {"PD;PU;", true}, {"SC;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LiftRecorder lifts;
        lifts.written("PD;", Point{0, 0});
        lifts.beginSegment(Point{0, 0}, Point{10, 0});
        lifts.written(c.line, Point{5, 0});
        lifts.endSegment();
        EXPECT_EQ(lifts.liftsAdded(), c.liftsHere ? 1 : 0);
        EXPECT_DOUBLE_EQ(lifts.liftedLength(), c.liftsHere ? 5.0 : 0.0);
    }
}

}  // namespace
}  // namespace korvelin::test
