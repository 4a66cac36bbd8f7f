// Runs the HPGL engine over plots held in strings, the way source loading and saving call it.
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

    // Opens `bytes` as the source, with the reader fields set for the tests that call the
    // operations themselves.
    void openSource(const std::string& bytes)
    {
        s.SourceFile.assignBytes("source.plt", bytes);
        s.SourceFile.reset();
        s.FileLength = s.SourceFile.size();
        s.InputIsMask = false;
        s.ScaleDivisor = 1.0;
    }

    // Image1 and Image3 show `raster`, sized to it; a load draws into the first.
    void useRasters(const Bitmap& raster)
    {
        img.Image1.setAutoSize(true);
        img.Image3.setAutoSize(true);
        img.Image1.assign(raster);
        img.Image3.assign(raster);
    }

    // A pass over the open source at scale 1, in the arc and full HPGL modes set on `s`.
    HpglPass sourcePass(bool output)
    {
        HpglPass pass;
        pass.arcMode = s.ArcMode;
        pass.fullHpgl = s.FullHpglMode;
        pass.output = output;
        pass.drawTarget = &img.Image1;
        pass.penColor = output ? s.PenColor : Blue;
        return pass;
    }

    // Measures and draws the source into Image1 in blue; Image3 becomes a white raster of the
    // same size.
    void load(const std::string& bytes)
    {
        openSource(bytes);
        engine.run(sourcePass(false).as(HpglPass::Operation::XYmax));
        useRasters(s.WorkBitmap);
        engine.run(sourcePass(false));
    }

    // Draws the open source in blue into white rasters of width x height, without measuring it.
    void drawInto(int width, int height)
    {
        useRasters(Bitmap(width, height));
        engine.run(sourcePass(false));
    }

    // Writes the subtracted file against the current Image3 and returns its bytes.
    std::string save()
    {
        TextFile out;
        const std::string path = dir.file("out.plt");
        out.create(path);
        s.OutputFile = &out;
        engine.run(sourcePass(true));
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
