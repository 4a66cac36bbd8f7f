// Drives the HPGL engine the way loading a source and saving the output do, over files on
// disk, for the benchmarks.
#pragma once

#include "hpgl/HpglEngine.h"
#include "platform/Canvas.h"

#include <filesystem>
#include <string>
#include <vector>

namespace korvelin::bench {

// A private folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes the bytes to a file of that name and returns its path; throws when that fails.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

struct EngineRig {
    WorkState s;
    Images img;
    HpglEngine engine{s, img};

    // Measures the plot at `path` and draws it in blue into a fresh raster of Image1; Image3
    // becomes a white raster of the same size. The source stays open, rewound.
    void load(const std::string& path);

    // Interprets the loaded source once more in output mode against Image3 and writes the
    // subtracted plot to `path`.
    void save(const std::string& path);
};

// Paints black discs of the given radius into a raster of `layerHeight` rows at plotter points
// (plotter Y grows upwards), pixel by pixel.
void paintDiscs(Bitmap& raster, int layerHeight, const std::vector<Point>& centres, int radius);

}  // namespace korvelin::bench
