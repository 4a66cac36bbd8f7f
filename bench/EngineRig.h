// Loads a source and saves the output over files on disk, through the same session the window
// and the batch command use, for the benchmarks.
#pragma once

#include "platform/Canvas.h"
#include "workflow/Session.h"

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

class QuietNotices : public Notices {
public:
    void notice(const std::string&) override {}
};

struct EngineRig {
    QuietNotices notices;
    Session session{notices};
    WorkState& s = session.state;
    Images& img = session.images;

    // Measures the plot at `path` and draws it into Image1, as loading a source does.
    void load(const std::string& path) { session.loadSource(path); }

    // Composes the switched-on layers and writes the subtracted plot to `path`, as saving does.
    void save(const std::string& path) { session.save(path); }
};

// Paints black discs of the given radius into a raster of `layerHeight` rows at plotter points
// (plotter Y grows upwards), pixel by pixel.
void paintDiscs(Bitmap& raster, int layerHeight, const std::vector<Point>& centres, int radius);

}  // namespace korvelin::bench
