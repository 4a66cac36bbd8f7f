// Helpers of the arc-mode tests: a plot with every AA replaced by the PA commands of its chord
// ends, re-plotting an output file, and the plotter positions of a drawing.
#pragma once

#include "hpgl/Arc.h"
#include "hpgl/EngineHarness.h"
#include "hpgl/ReferencePlotter.h"

#include <set>
#include <string>

namespace korvelin::test {

using Positions = std::set<reference::Pos>;

// The plotter positions of every non-white pixel of a raster drawn at the given image height.
inline Positions plottedPositions(const Bitmap& b, int imageHeight)
{
    Positions out;
    for (int row = 0; row < b.height(); ++row)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, row) != White)
                out.insert({x, imageHeight - row - 1});
    return out;
}

// The same plot at scale 100 with each AA written out as "PA x,y;" to each of its chord ends (a
// malformed AA left out), following the pen through PA, IN and AA as the interpreter does. The
// commands are taken as the reader stores them, so each must keep its ";" (at most 20 characters).
inline std::string expandArcs(const std::string& bytes)
{
    std::string out;
    reference::Pos pen;
    std::vector<Point> ends;
    const std::vector<reference::ReadCommand> commands = reference::readCommands(bytes);
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const std::string& text = commands[k].text;
        if (k + 1 < commands.size()) {
            EXPECT_EQ(text.empty() ? ';' : text.back(), ';') << "a command cut by the reader: " << text;
        }
        const std::string mnemonic = text.substr(0, 2);
        if (mnemonic == "AA") {
            const std::optional<ArcParameters> arc = readArc(text);
            if (!arc)
                continue;
            const Point centre{roundHalfEven(arc->centreX), roundHalfEven(arc->centreY)};
            chordEnds({int(pen.x), int(pen.y)}, centre, arc->sweep, arc->chord, ends);
            for (const Point& end : ends)
                out += "PA " + std::to_string(end.x) + "," + std::to_string(end.y) + ";";
            pen = {ends.back().x, ends.back().y};
            continue;
        }
        if (mnemonic == "PA")
            pen = reference::paTarget(text);
        else if (mnemonic == "IN")
            pen = {};
        out += text.empty() ? std::string("\n") : text;  // the empty command at the end of the file
    }
    return out;
}

// Interprets `plot` (an output file) into a white raster of the given size; returns the drawing.
inline Bitmap replot(const std::string& plot, int width, int height, bool arcMode,
                     std::optional<InterpretationStop>* stoppedAt = nullptr)
{
    EngineHarness again;
    again.openSource(plot);
    again.s.ArcMode = arcMode;
    again.drawInto(width, height);
    if (stoppedAt)
        *stoppedAt = again.s.StoppedAt;
    return again.img.Image1.picture();
}

}  // namespace korvelin::test
