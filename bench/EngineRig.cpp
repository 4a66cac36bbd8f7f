/*
 * Gives the benchmarks their files on disk, in a folder that lives as long as its TempFolder, and
 * paints hole masks straight into a raster.
 */
#include "EngineRig.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace korvelin::bench {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelin-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const
{
    const std::string path = file(name);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing first flushes the buffer, so the check below also catches late write errors.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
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
