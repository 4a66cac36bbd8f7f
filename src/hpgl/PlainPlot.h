// A plot made of the plain commands alone (IN, SPn, PU, PD and "PA x,y;", each within the command
// limit), as a generated plot is written: one scan of its text finds what the engine's passes over
// it would, so that a pass nothing can change need not step the pen through the whole plot again.
#pragma once

#include "platform/Canvas.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvelin {

struct PlainPlot {
    // The largest PA X and Y, at least 0: what the extents pass finds at scale 1.
    Point extent;
    // What the output pass writes when no mask pixel lifts the pen: one line a command, a pen-up
    // move joined to the command after it.
    std::string output;
    // How the pen ends: where, whether down, and whether the output's pen is down.
    Point pen;
    bool penDown = false;
    bool outputPenDown = false;
    std::string pendingMove;  // a pen-up move the output holds at the end, not written
    bool everDown = false;    // whether a PD came at all
};

// Nothing when the text holds anything else, is empty, or ends in a command without ';': the
// passes must read it then.
std::optional<PlainPlot> readPlainPlot(std::string_view text);

}  // namespace korvelin
