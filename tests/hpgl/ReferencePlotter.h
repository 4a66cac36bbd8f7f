// A plain, per-step reference of the pen stepper and of the interpreter and
// subtraction writer (with the engine's own decisions), written straight from the
// stepping formulas: every position of every segment is visited, nothing is skipped. The engine's
// results must be identical to it.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Convert.h"
#include "platform/WideInt.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvelin::test::reference {

using Wide = WideInt;

struct Pos {
    std::int64_t x = 0;
    std::int64_t y = 0;
    auto operator<=>(const Pos&) const = default;
};

inline std::string toText(Pos p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// The position of step i of the segment from `from` to `to` (1 <= i <= the major span):
// c = ((10 * i * SpanMinor) div SpanMajor + 5) div 10 along the minor axis.
inline Pos stepPosition(Pos from, Pos to, std::int64_t i)
{
    const std::int64_t signX = to.x < from.x ? -1 : 1;
    const std::int64_t signY = to.y < from.y ? -1 : 1;
    const std::int64_t spanX = from.x > to.x ? from.x - to.x : to.x - from.x;
    const std::int64_t spanY = from.y > to.y ? from.y - to.y : to.y - from.y;
    if (spanX < spanY) {
        const auto c = std::int64_t(((Wide(10) * i * spanX) / spanY + 5) / 10);
        return {from.x + signX * c, from.y + signY * i};
    }
    const auto c = std::int64_t(((Wide(10) * i * spanY) / spanX + 5) / 10);
    return {from.x + signX * i, from.y + signY * c};
}

inline std::int64_t majorSpan(Pos from, Pos to)
{
    const std::int64_t spanX = from.x > to.x ? from.x - to.x : to.x - from.x;
    const std::int64_t spanY = from.y > to.y ? from.y - to.y : to.y - from.y;
    return spanX < spanY ? spanY : spanX;  // 0 for a segment of length 0
}

// Every position a segment plots, in order, its start excluded.
inline std::vector<Pos> segmentPositions(Pos from, Pos to)
{
    std::vector<Pos> out;
    const std::int64_t span = majorSpan(from, to);
    for (std::int64_t i = 1; i <= span; ++i)
        out.push_back(stepPosition(from, to, i));
    return out;
}

// The drawing half: MoveTo (x, row); LineTo (x + 1, row) with the pen of the given width.
inline void plotPixel(Bitmap& raster, int imageHeight, Pos p, int penWidth, Color color)
{
    const std::int64_t row = std::int64_t(imageHeight) - p.y - 1;
    if (p.x < -1000000 || p.x > 1000000 || row < -1000000 || row > 1000000)
        return;  // far outside: a pen of any width used here paints nothing
    Canvas canvas(&raster);
    canvas.pen.width = penWidth;
    canvas.pen.color = color;
    canvas.moveTo(int(p.x), int(row));
    canvas.lineTo(int(p.x) + 1, int(row));
}

// The command reader with the engine's rule for the end of the file: every byte is
// read, and the end completes a command when a byte was read since the last completed one.
struct ReadCommand {
    std::string text;
    std::int64_t offset = -1;  // of the first stored character; -1 when nothing was stored
};

inline std::vector<ReadCommand> readCommands(const std::string& bytes)
{
    std::vector<ReadCommand> out;
    std::string buffer;
    std::int64_t start = -1;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const auto ch = static_cast<unsigned char>(bytes[k]);
        if (ch > 31 && buffer.size() < 20) {
            if (buffer.empty())
                start = std::int64_t(k);
            buffer.push_back(char(ch));
        }
        if (buffer == " ")
            buffer.clear();
        if (ch != ';' && k + 1 != bytes.size())
            continue;
        out.push_back({buffer, buffer.empty() ? -1 : start});
        buffer.clear();
    }
    return out;
}

// Parametry on the text after the first three characters, at ScaleDivisor 1.
inline Pos paTarget(const std::string& command)
{
    std::string rest = command.size() > 3 ? command.substr(3) : std::string();
    const ValResult x = valInt(rest);
    if (x.code != 0)
        rest.erase(0, std::min<std::size_t>(std::size_t(x.code), rest.size()));
    const ValResult y = valInt(rest);
    return {x.value, y.value};
}

// The interpreter and subtraction writer, stepping every position.
struct Interpreter {
    Bitmap* drawing = nullptr;  // the raster of DrawTarget
    int imageHeight = 0;        // the height of DrawTarget (= Image1)
    int penWidth = 1;
    Color color = Blue;
    const Bitmap* work = nullptr;  // Image3; output mode when set

    std::vector<std::string> lines;  // the lines written, without their line ends
    std::optional<std::int64_t> stoppedAtNumber;
    std::string stoppedText;
    std::int64_t stoppedOffset = -1;
    Pos pen;
    bool penDown = false;
    bool outDown = false;
    std::string pending;

    bool clearAt(Pos p) const
    {
        const std::int64_t row = std::int64_t(imageHeight) - p.y - 1;
        if (p.x < 0 || p.x >= work->width() || row < 0 || row >= work->height())
            return true;  // outside the work raster counts as clear
        return work->row(int(row))[3 * p.x + 2] >= 250;
    }

    void plot(const std::string& mnemonic)
    {
        if (!penDown)
            return;
        if (work) {
            const bool clear = clearAt(pen);
            int transition = (outDown != clear) * (clear + 1);
            if (mnemonic == "PD")
                transition = 0;
            if (transition != 0)
                lines.push_back("PA " + toText(pen) + ";" + (transition == 1 ? "PU;" : "PD;"));
            outDown = clear;
        }
        if (drawing)
            plotPixel(*drawing, imageHeight, pen, penWidth, color);
    }

    void general(const std::string& text)
    {
        if (!(penDown && !outDown))
            lines.push_back(pending + text);
        pending.clear();
    }

    void run(const std::string& bytes)
    {
        pen = {};
        penDown = outDown = false;
        pending.clear();
        std::int64_t number = 0;
        for (const ReadCommand& command : readCommands(bytes)) {
            ++number;
            const std::string& text = command.text;
            const std::string m = text.substr(0, 2);
            if (m == "PA") {
                const Pos target = paTarget(text);
                const std::int64_t span = majorSpan(pen, target);
                for (std::int64_t i = 1; i <= span; ++i) {
                    const Pos at = stepPosition(pen, target, i);
                    if (penDown) {
                        const Pos keep = pen;
                        pen = at;
                        plot(m);
                        pen = keep;
                    }
                }
                pen = target;
                if (work) {
                    if (!penDown && !outDown)
                        pending = text;
                    else if (outDown)
                        lines.push_back(text);
                }
            } else if (m == "IN") {
                pen = {};
                penDown = false;
                if (work)
                    general(text);
            } else if (m == "PU") {
                penDown = false;
                if (work) {
                    if (outDown)
                        lines.push_back(text);
                    outDown = false;
                }
            } else if (m == "PD") {
                penDown = true;
                outDown = true;
                plot(m);
                if (work)
                    general(text);
            } else if (m == "SP" || m == "IP" || m == "SC" || m.empty()) {
                if (work)
                    general(text);
            } else {
                stoppedAtNumber = number;
                stoppedText = text;
                stoppedOffset = command.offset;
                if (work && penDown && outDown)
                    lines.push_back("PU;");  // an output cut short ends with the pen up
                return;
            }
        }
    }

    std::string outputText() const
    {
        std::string out;
        for (const std::string& line : lines)
            out += line + "\r\n";
        return out;
    }
};

}  // namespace korvelin::test::reference
