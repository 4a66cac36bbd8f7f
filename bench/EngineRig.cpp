#include "EngineRig.h"

#include "platform/TextFile.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace korvelin::bench {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelin-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::string path = file(name);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

void EngineRig::load(const std::string& path)
{
    s.SourceFile.assign(path);
    s.SourceFile.reset();
    s.FileLength = s.SourceFile.size();
    s.InputIsMask = false;
    s.ScaleDivisor = 1.0;
    s.WorkBitmap = Bitmap();
    engine.XYmax();
    s.SourceFile.reset();
    img.Image1.setAutoSize(true);
    img.Image3.setAutoSize(true);
    img.Image1.assign(s.WorkBitmap);
    img.Image3.assign(s.WorkBitmap);
    s.OutputMode = false;
    s.DrawTarget = &img.Image1;
    s.PenColor = Blue;
    engine.Kresleni();
    s.SourceFile.reset();
}

void EngineRig::save(const std::string& path)
{
    TextFile out;
    out.create(path);
    s.OutputFile = &out;
    s.OutputMode = true;
    s.DrawTarget = &img.Image1;
    s.FileLength = s.SourceFile.size();
    s.InputIsMask = false;
    s.ScaleDivisor = 1.0;
    engine.Kresleni();
    s.SourceFile.reset();
    out.close();
    s.OutputFile = nullptr;
    s.OutputMode = false;
}

void paintDiscs(Bitmap& raster, int layerHeight, const std::vector<Point>& centres, int radius)
{
    for (const Point& c : centres) {
        const int row = layerHeight - c.y - 1;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (dx * dx + dy * dy <= radius * radius)
                    raster.setPixel(c.x + dx, row + dy, Black);
    }
}

}  // namespace korvelin::bench
