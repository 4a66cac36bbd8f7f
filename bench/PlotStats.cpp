/*
 * Replays a plot's pen state and position command by command and adds up the positions plotted
 * while the pen is down, ignoring mnemonics it does not know.
 */
#include "PlotStats.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace korvelin::bench {

namespace {

// The command with control characters and leading spaces removed.
std::string tidy(std::string_view raw)
{
    std::string command;
    for (char ch : raw)
        if (static_cast<unsigned char>(ch) > 31 && !(command.empty() && ch == ' '))
            command.push_back(ch);
    return command;
}

}  // namespace

std::int64_t countPlottedPositions(std::string_view hpgl)
{
    std::int64_t positions = 0;
    long x = 0;
    long y = 0;
    bool down = false;
    std::size_t start = 0;
    while (start < hpgl.size()) {
        std::size_t end = hpgl.find(';', start);
        // A last command without a semicolon still counts: it runs to the end of the text, and the
        // next start then lies past it, ending the loop.
        if (end == std::string_view::npos)
            end = hpgl.size();
        const std::string command = tidy(hpgl.substr(start, end - start));
        start = end + 1;

        const std::string_view mnemonic = std::string_view(command).substr(0, 2);
        if (mnemonic == "PU") {
            down = false;
        } else if (mnemonic == "IN") {
            down = false;
            x = y = 0;
        } else if (mnemonic == "PD") {
            down = true;
            ++positions;
        } else if (mnemonic == "PA" && command.size() > 3) {
            char* rest = nullptr;
            // Index 3 skips the mnemonic and its one separator; without a comma after x, y counts
            // as 0.
            const long tx = std::strtol(command.c_str() + 3, &rest, 10);
            const long ty = *rest == ',' ? std::strtol(rest + 1, nullptr, 10) : 0;
            // A pen-down move from 0,0 to 30,-40 adds max(30, 40) = 40.
            if (down)
                positions += std::max(std::labs(tx - x), std::labs(ty - y));
            x = tx;
            y = ty;
        }
    }
    return positions;
}

}  // namespace korvelin::bench
