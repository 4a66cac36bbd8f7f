#include "FuzzPaths.h"

#include "drill/DrillReader.h"
#include "gerber/GerberReader.h"
#include "hpgl/HpglEngine.h"
#include "masks/BitmapMask.h"
#include "masks/BmpPicture.h"
#include "platform/Errors.h"
#include "platform/TextFile.h"
#include "state/Settings.h"
#include "state/ToolTable.h"
#include "state/WorkState.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace korvelin::fuzz {

namespace {

namespace fs = std::filesystem;

// The file the output pass writes, one per process, removed at exit. /dev/shm spares the disk
// where it exists. The inputs are read from memory.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name)
    {
        const fs::path shm("/dev/shm");
        const fs::path dir = fs::is_directory(shm) ? shm : fs::temp_directory_path();
        path_ = (dir / ("korvelin-fuzz-" + std::to_string(::getpid()) + "-" + name)).string();
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Drawing into a raster of the full extents can take a gigabyte; past this many pixels the
// drawing goes into a small raster instead, which clips it but steps the same pen.
constexpr long long DrawPixelLimit = 1LL << 22;

// The work raster of a save: mask pixels (red byte below 250) on every third column and row.
Bitmap smallMaskRaster()
{
    Bitmap mask(64, 64);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (x % 3 == 0 || y % 3 == 1)
                mask.setPixel(x, y, rgb(0, 255, 255));
    return mask;
}

void hpglPasses(WorkState& s, Images& img, HpglEngine& engine, HpglPass pass, const std::string& outputPath)
{
    s.SourceFile.reset();
    engine.run(pass.as(HpglPass::Operation::XYmax));

    const bool small = static_cast<long long>(s.WorkBitmap.width()) * s.WorkBitmap.height() <= DrawPixelLimit;
    img.Image1.setAutoSize(true);
    img.Image1.assign(small ? s.WorkBitmap : Bitmap(256, 256));
    img.Image3.setAutoSize(true);
    img.Image3.assign(smallMaskRaster());
    pass.drawTarget = &img.Image1;
    pass.penColor = Blue;
    engine.run(pass);

    TextFile out;
    out.create(outputPath);
    s.OutputFile = &out;
    pass.output = true;
    pass.penColor = s.PenColor / 2 + 0xA20;
    try {
        engine.run(pass);
    } catch (...) {
        s.OutputFile = nullptr;
        throw;
    }
    s.OutputFile = nullptr;
    out.close();
}

void excellonRuns(std::span<const std::uint8_t> drill, std::uint8_t flags)
{
    WorkState s;
    Images img;
    Settings settings;
    ToolTable tools;
    DrillReader reader(s, img, settings, tools);

    if (flags & 1) {
        s.SourceName = "board.plt";
        img.Image1.setAutoSize(true);
        img.Image1.assign(Bitmap(400, 300));
    }
    settings.CheckBox4 = (flags & 2) != 0;
    const int shape = (flags >> 2) & 3;
    settings.Shape = HoleShape(shape);

    s.DrillLoaded = false;
    s.DrillFile.assignBytes("board.drd", drill);
    s.DrillFile.reset();
    reader.fillToolColors();
    try {
        reader.Excellon();
    } catch (const Error&) {
        // Refused: the window still offers the redraw when the reader got as far as loading.
    }
    if (!s.DrillLoaded)
        return;

    // The redraw button after the user edited the diameters and switched the shape.
    settings.Shape = HoleShape((shape + 1) % 4);
    settings.Edit3 = "5";
    int n = 0;
    for (ToolTable::Row& row : tools.rows())
        row.editText = std::to_string(10 + 7 * n++);
    reader.Excellon();
}

void bmpScales(std::span<const std::uint8_t> bytes)
{
    WorkState s;
    Images img;
    Settings settings;
    BitmapMask mask(s, img, settings);

    ByteFile picture;
    picture.assignBytes("picture.bmp", bytes);
    readBmpHeader(picture);
    s.MaskBitmap = readBmpPicture(picture);
    for (const char* scale : {"100", "50", "200", "7"}) {
        settings.Edit1 = scale;
        try {
            mask.MaskaBMP();
        } catch (const RasterTooLarge&) {
            // A scale that makes the layer too large is refused; the other scales still run.
        }
    }
}

}  // namespace

void runHpgl(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile output("output.plt");
    if (size == 0)
        return;
    // The mode byte: bit 0 the arc mode, bit 1 the full HPGL mode.
    const bool arcs = (data[0] & 1) != 0;
    const bool full = (data[0] & 2) != 0;

    WorkState s;
    Images img;
    HpglEngine engine(s, img);
    HpglPass pass;
    pass.arcMode = arcs;
    pass.fullHpgl = full;
    s.SourceFile.assignBytes("source.plt", std::span(data + 1, size - 1));
    try {
        hpglPasses(s, img, engine, pass, output.path());
    } catch (const Error&) {
        // Refused input: the message is the answer.
    }
}

void runExcellon(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    try {
        excellonRuns(std::span(data + 1, size - 1), data[0]);
    } catch (const Error&) {
    }
}

constexpr std::size_t FuzzPointLimit = 100'000;

void runGerber(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    gerber::looksLikeGerber(bytes.substr(0, 512));
    try {
        // A few hundred bytes of step-and-repeat can ask for millions of points, which the
        // product reads in tens of seconds; a smaller budget keeps each run short while still
        // reaching the refusal.
        gerber::readGerber("layer.gbr", bytes, FuzzPointLimit);
    } catch (const Error&) {
    }
}

void runBmp(const std::uint8_t* data, std::size_t size)
{
    try {
        bmpScales(std::span(data, size));
    } catch (const Error&) {
    }
}

}  // namespace korvelin::fuzz
