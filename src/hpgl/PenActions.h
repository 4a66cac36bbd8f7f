// What the full HPGL interpreter asks of a pass: the extents pass only measures where the pen
// goes; the drawing pass steps, draws and writes like the commands of the default mode.
#pragma once

#include "hpgl/PolygonFill.h"
#include "platform/Canvas.h"

#include <string>

namespace korvelin {

class PenActions {
public:
    virtual ~PenActions() = default;
    // The pen goes to `target` (pixels) as a PA command takes it, drawing when it is down.
    virtual void moveTo(Point target) = 0;
    // As PU and PD without parameters.
    virtual void penUp() = 0;
    virtual void penDown() = 0;
    // As IN: the pen home and up; `text` is the command as it is written to the output.
    virtual void initialise(const std::string& text) = 0;
    // A command copied to the output as SP is.
    virtual void copy(const std::string& text) = 0;
    // The area a fill's hatching about to be drawn covers, in pixels: a later pass may join its
    // lines with the pen down where the move between them stays inside it.
    virtual void filling(const Rings& /*area*/, FillRule /*rule*/) {}
};

}  // namespace korvelin
