// The probe that tells a plot from a file of another kind before anything is loaded from it
// agrees with what a load of the same file concludes.
#include "TestSupport.h"

#include "workflow/PlotProbe.h"
#include "workflow/Session.h"

#include <gtest/gtest.h>

namespace korvelin::test {
namespace {

// Writes each case's bytes to a temporary file and judges them twice: readsAsPlot looks at the
// path, then looksLikePlot looks at where a real Session load stopped. Both answers must equal the
// case's expected flag, so probe and loader cannot drift apart unnoticed. A missing and an empty
// file are put to the probe alone.
struct NullNotices : Notices {
    void notice(const std::string&) override {}
};

struct ProbeCase {
    std::string name;
    std::string bytes;
    bool fullHpgl = false;
    bool plot = true;
};

class PlotProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(PlotProbe, AgreesWithALoad)
{
    TempDir dir;
    const std::string path = dir.write("file", GetParam().bytes);
    EXPECT_EQ(readsAsPlot(path, GetParam().fullHpgl), GetParam().plot);

    NullNotices notices;
    Session session(notices);
    session.settings.FullHpgl = GetParam().fullHpgl;
    session.loadSource(path);
    EXPECT_EQ(looksLikePlot(session.loadStoppedAt()), GetParam().plot);
}

// The explicit length 8 keeps the zero bytes of the BMP header; a plain C string would end after
// three bytes. The same CI text comes twice with opposite answers, since only the fullHpgl flag
// decides it.
INSTANTIATE_TEST_SUITE_P(
    Files, PlotProbe,
    ::testing::Values(ProbeCase{"Plot", "IN;SP1;PU;PA 0,0;PD;PA 400,300;PU;\n"},
                      ProbeCase{"PlotEndingAtAnUnknownCommand", "IN;PA 10,10;PD;PA 50,50;XX;PA 90,90;"},
                      ProbeCase{"BmpPicture", std::string("BM\x36\x00\x00\x00\x00\x00", 8) + "image", false, false},
                      ProbeCase{"DrillFile", "%\r\nM48\r\nT01C0.0236\r\n%\r\nX50000Y25000\r\nM30\r\n", false, false},
                      ProbeCase{"CircleFirstByDefault", "CI 100;PA 0,0;", false, false},
                      ProbeCase{"CircleFirstInFullHpgl", "CI 100;PA 0,0;", true, true}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

TEST(PlotProbeFailures, AFileThatCannotBeReadIsLeftToTheLoad)
{
    TempDir dir;
    // True here means not ruled out, rather than recognised as a plot.
    EXPECT_TRUE(readsAsPlot(dir.file("missing.plt"), false));
    EXPECT_TRUE(readsAsPlot(dir.write("empty.plt", ""), false));
}

}  // namespace
}  // namespace korvelin::test
