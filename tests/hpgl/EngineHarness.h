// Runs the HPGL engine over files made from strings, the way source loading and saving call it.
#pragma once

#include "TestSupport.h"
#include "hpgl/HpglEngine.h"

#include <vector>

namespace korvelin::test {

struct EngineHarness {
    WorkState s;
    Images img;
    HpglEngine engine{s, img};
    TempDir dir;

    void openSource(const std::string& bytes)
    {
        const std::string path = dir.write("source.plt", bytes);
        s.SourceFile.assign(path);
        s.SourceFile.reset();
        s.FileLength = s.SourceFile.size();
        s.InputIsMask = false;
        s.ScaleDivisor = 1.0;
    }

    // Measures and draws the source into Image1 in blue; Image3 becomes a white raster of the
    // same size.
    void load(const std::string& bytes)
    {
        openSource(bytes);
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

    // Writes the subtracted file against the current Image3 and returns its bytes.
    std::string save()
    {
        TextFile out;
        const std::string path = dir.file("out.plt");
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
        return readFile(path);
    }

    // Marks every pixel of the given columns of the work raster with the red byte `red`.
    void maskColumns(std::vector<int> columns, std::uint8_t red = 0)
    {
        Bitmap& work = img.Image3.picture();
        for (int y = 0; y < work.height(); ++y)
            for (int x : columns)
                work.setPixel(x, y, rgb(red, 255, 255));
    }
};

}  // namespace korvelin::test
