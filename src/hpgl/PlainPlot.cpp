#include "hpgl/PlainPlot.h"

#include "hpgl/HpglEngine.h"

#include <algorithm>
#include <cstdint>

namespace korvelin {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A whole number as the engine's parameter reader takes it, in 32 bits; ends at `at` on success.
std::optional<std::int32_t> number(std::string_view text, std::size_t& at)
{
    const bool negative = at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    const std::size_t first = at;
    long long value = 0;
    while (at < text.size() && isDigit(text[at]) && at - first < 11)
        value = value * 10 + (text[at++] - '0');
    if (at == first || value > (negative ? 2147483648LL : 2147483647LL))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -value : value);
}

// "PA x,y;" with exactly those characters.
std::optional<Point> absoluteMove(std::string_view command)
{
    if (command.substr(0, 3) != "PA ")
        return std::nullopt;
    std::size_t at = 3;
    const std::optional<std::int32_t> x = number(command, at);
    if (!x || at >= command.size() || command[at] != ',')
        return std::nullopt;
    ++at;
    const std::optional<std::int32_t> y = number(command, at);
    if (!y || at + 1 != command.size())
        return std::nullopt;
    return Point{*x, *y};
}

bool penSelection(std::string_view command)
{
    return command.size() >= 3 && command.substr(0, 2) == "SP" &&
           std::all_of(command.begin() + 2, command.end() - 1, isDigit);
}

// The output rules of the default mode for a pen that no mask lifts.
class Output {
public:
    explicit Output(PlainPlot& plot) : p(plot) {}

    bool command(std::string_view text)
    {
        if (const std::optional<Point> target = absoluteMove(text)) {
            p.extent = {std::max(p.extent.x, target->x), std::max(p.extent.y, target->y)};
            p.pen = *target;
            if (!p.penDown && !p.outputPenDown)
                p.pendingMove = text;  // a run of pen-up moves collapses into its last one
            else if (p.outputPenDown)
                line(text);
        } else if (text == "PU;") {
            p.penDown = false;
            if (p.outputPenDown)
                line(text);
            p.outputPenDown = false;
        } else if (text == "PD;") {
            p.penDown = p.outputPenDown = p.everDown = true;
            general(text);
        } else if (text == "IN;") {
            p.pen = {};
            p.penDown = false;
            general(text);
        } else if (penSelection(text) || text.empty()) {
            general(text);
        } else {
            return false;
        }
        return true;
    }

private:
    PlainPlot& p;

    void line(std::string_view text)
    {
        p.output += text;
        p.output += "\r\n";
    }
    void general(std::string_view text)
    {
        p.output += p.pendingMove;
        line(text);
        p.pendingMove.clear();
    }
};

}  // namespace

std::optional<PlainPlot> readPlainPlot(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    PlainPlot plot;
    plot.output.reserve(text.size() + text.size() / 8);
    Output output(plot);
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n' || text[at] == '\r') {
            ++at;
            continue;
        }
        // A command of printable characters up to its ';', whole within the command limit.
        std::size_t end = at;
        while (end < text.size() && end + 1 - at < HpglEngine::CommandLimit && text[end] != ';' && text[end] > 31 &&
               text[end] < 127)
            ++end;
        if (end == text.size() || text[end] != ';' || end == at || !output.command(text.substr(at, end + 1 - at)))
            return std::nullopt;
        at = end + 1;
    }
    // Line breaks after the last command end one more, empty.
    if (text.back() != ';')
        output.command({});
    return plot;
}

}  // namespace korvelin
