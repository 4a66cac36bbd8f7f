// The copper layers of real boards (KiCad 6: arcs, macros, zones, custom pads) read whole: no
// stop, a clean image (nothing overlapping), copper covering a plausible share of its bounds.
#include "TestSupport.h"
#include "gerber/GerberFixture.h"

#include <vector>

namespace korvelin::test {
namespace {

const fs::path KicadGerbers = fs::path(KORVELIN_SAMPLES_DIR) / "kicad6-gerber";

std::vector<fs::path> copperLayers()
{
    std::vector<fs::path> files;
    if (fs::is_directory(KicadGerbers))
        for (const auto& entry : fs::recursive_directory_iterator(KicadGerbers))
            if (entry.is_regular_file() && entry.path().extension() == ".gbr")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(GerberSamples, EveryKicadCopperLayerReadsWhole)
{
    const std::vector<fs::path> files = copperLayers();
    if (files.empty())
        GTEST_SKIP() << "sample folder " << KicadGerbers.string() << " is absent";
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::string bytes = readFile(file.string());
        ASSERT_TRUE(gerber::looksLikeGerber(bytes.substr(0, 512)));
        const gerber::CopperLayer layer = gerber::readGerber(file.filename().string(), bytes);
        EXPECT_FALSE(layer.stop) << layer.stop->line << ": " << layer.stop->reason;
        EXPECT_TRUE(layer.metric);
        EXPECT_GT(layer.commands, 0u);
        const ImageMeasure m = measure(layer.dark);
        const double box = (m.maxX - m.minX) * (m.maxY - m.minY);
        EXPECT_GT(m.area, 0.01 * box);
        EXPECT_LT(m.area, box);
        EXPECT_NEAR(reunitedArea(layer.dark), m.area, 1e-6 * m.area) << "the image overlaps itself";
        // Board-sized: within a metre, as KiCad places boards on its page.
        EXPECT_LT(m.maxX - m.minX, 1000.0);
        EXPECT_LT(m.maxY - m.minY, 1000.0);
    }
}

}  // namespace
}  // namespace korvelin::test
