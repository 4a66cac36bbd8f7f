// KiCad's drill files of one board in every format it writes put every hole on the same pixel,
// whatever the older-version switch says.
#include "DrillHarness.h"

#include <cstdlib>
#include <vector>

namespace korvelin::test {
namespace {

// One board's holes in several formats. The reference and the others must list the same holes in
// the same order, because they are compared by index.
struct FormatSet {
    const char* name;
    const char* reference;  // in the sample folder: the file the others are compared with
    std::vector<const char*> others;
};

std::ostream& operator<<(std::ostream& out, const FormatSet& c)
{
    return out << c.name;
}

// The holes of a file, drawn on a layer of a fixed size, so that every format flips Y alike.
std::vector<HoleCentre> holesOf(const std::string& path, bool olderVersionSwitch)
{
    // A new harness for each file, so that no units, tools or switch carry over from the file read
    // before.
    DrillHarness h;
    // Without a source the layer's size follows from the holes in the file, and a small rounding
    // difference there could move every flipped row.
    h.withSource(8000, 6000);
    // Set before the load, because the file is read and drawn during it.
    h.settings.CheckBox4 = olderVersionSwitch;
    h.loadPath(path);
    // Returned by value, so the list outlives the harness it came from.
    return h.reader.holeCentres();
}

class KicadFormats : public ::testing::TestWithParam<FormatSet> {};

TEST_P(KicadFormats, PutEveryHoleOnTheSamePixel)
{
    KORVELIN_REQUIRE_SAMPLES();
    const FormatSet& c = GetParam();
    // The reference is a millimetre file with decimal points, read once with the switch off; the
    // others are read with it both off and on and must come out alike.
    const std::vector<HoleCentre> reference = holesOf((samplesDir() / c.reference).string(), false);
    // Without this, files that yield no holes at all would agree with each other and pass.
    ASSERT_GT(reference.size(), 0u);
    for (const char* other : c.others)
        for (const bool olderVersionSwitch : {false, true}) {
            const std::vector<HoleCentre> holes = holesOf((samplesDir() / other).string(), olderVersionSwitch);
            // Has to stop the test on a mismatch, since the loop below indexes the reference with
            // the other file's positions.
            ASSERT_EQ(holes.size(), reference.size()) << other;
            // Holes apart are counted and checked once per file, so a wrongly read format gives
            // one failure with a number instead of one for every hole.
            int apart = 0;
            // One pixel of difference is allowed in each value, because millimetre and inch files
            // round the same position differently and may fall on either side of a pixel border. A
            // wrong number of decimals would be out by a factor of ten, which this margin does not
            // hide.
            for (std::size_t i = 0; i < holes.size(); ++i)
                apart += std::abs(holes[i].x - reference[i].x) > 1 || std::abs(holes[i].y - reference[i].y) > 1 ||
                         std::abs(holes[i].radius - reference[i].radius) > 1;
            EXPECT_EQ(apart, 0) << other << (olderVersionSwitch ? " with the switch" : "");
        }
}

// The first two sets cover the four ways of writing inch coordinates: with a decimal point, with
// all zeros kept, and with leading or trailing zeros left out. Only the first carries its own
// scale; the other three depend on the digits and the zero rule being read correctly. The
// remaining seven sets each compare one millimetre file with its inch twin. Paths are relative to
// the sample folder, and the names use underscores because gtest does not accept hyphens.
INSTANTIATE_TEST_SUITE_P(
    Boards, KicadFormats,
    ::testing::Values(FormatSet{"pic_programmer",
                                "kicad6-hpgl/pic_programmer/pic_programmer-mm-decimal.drl",
                                {"kicad6-hpgl/pic_programmer/pic_programmer-in-decimal.drl",
                                 "kicad6-hpgl/pic_programmer/pic_programmer-in-keep-zeros.drl",
                                 "kicad6-hpgl/pic_programmer/pic_programmer-in-suppress-leading.drl",
                                 "kicad6-hpgl/pic_programmer/pic_programmer-in-suppress-trailing.drl"}},
                      FormatSet{"StickHub",
                                "kicad6-hpgl/StickHub/StickHub-mm-decimal.drl",
                                {"kicad6-hpgl/StickHub/StickHub-in-decimal.drl",
                                 "kicad6-hpgl/StickHub/StickHub-in-keep-zeros.drl",
                                 "kicad6-hpgl/StickHub/StickHub-in-suppress-leading.drl",
                                 "kicad6-hpgl/StickHub/StickHub-in-suppress-trailing.drl"}},
                      FormatSet{"video_PTH",
                                "kicad6-gerber/video/drill-mm/video-PTH.drl",
                                {"kicad6-gerber/video/drill-inch/video-PTH.drl"}},
                      FormatSet{"pic_programmer_NPTH",
                                "kicad6-gerber/pic_programmer/drill-mm/pic_programmer-NPTH.drl",
                                {"kicad6-gerber/pic_programmer/drill-inch/pic_programmer-NPTH.drl"}},
                      FormatSet{"pic_programmer_PTH",
                                "kicad6-gerber/pic_programmer/drill-mm/pic_programmer-PTH.drl",
                                {"kicad6-gerber/pic_programmer/drill-inch/pic_programmer-PTH.drl"}},
                      FormatSet{"StickHub_PTH",
                                "kicad6-gerber/StickHub/drill-mm/StickHub-PTH.drl",
                                {"kicad6-gerber/StickHub/drill-inch/StickHub-PTH.drl"}},
                      FormatSet{"custom_pads_test_PTH",
                                "kicad6-gerber/custom_pads_test/drill-mm/custom_pads_test-PTH.drl",
                                {"kicad6-gerber/custom_pads_test/drill-inch/custom_pads_test-PTH.drl"}},
                      FormatSet{"ecc83_pp_v2_PTH",
                                "kicad6-gerber/ecc83-pp_v2/drill-mm/ecc83-pp_v2-PTH.drl",
                                {"kicad6-gerber/ecc83-pp_v2/drill-inch/ecc83-pp_v2-PTH.drl"}},
                      FormatSet{"test_pads_inside_pads_PTH",
                                "kicad6-gerber/test_pads_inside_pads/drill-mm/test_pads_inside_pads-PTH.drl",
                                {"kicad6-gerber/test_pads_inside_pads/drill-inch/test_pads_inside_pads-PTH.drl"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::test
