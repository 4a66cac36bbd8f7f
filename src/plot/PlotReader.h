// Reads the plain HPGL of a written plot (PA, PR, PU, PD, IN, SP, VS and whatever else the
// source's commands copied into it) as pen moves and pen changes, for measuring and reordering.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace korvelin::plot {

// A point in plotter units.
struct XY {
    double x = 0;
    double y = 0;
    friend bool operator==(const XY&, const XY&) = default;
};

double distance(XY a, XY b);
// The square of gap (below): for searches that only compare distances, without a square root.
inline double gapSquared(XY a, XY b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}
// The same as distance, quicker and without hypot's care for the last bit: for searches that
// run it often.
inline double gap(XY a, XY b)
{
    return std::sqrt(gapSquared(a, b));
}

class PlotListener {
public:
    virtual ~PlotListener() = default;
    // The pen goes to `to` from where it is, drawing when `down`.
    virtual void move(XY from, XY to, bool down) = 0;
    // The pen is lowered (true) or lifted (false) where it stands; only real changes are told.
    virtual void penChange(bool down, XY at) = 0;
    // Any other command, its text without the ";": IN, SP, VS, PT, ... The pen is up after an
    // IN, which also takes it home (told as a move first).
    virtual void command(std::string_view text, bool penDown, XY at) = 0;
};

// Hands every command of `text` to `listener`, in order. Commands end at ";" or at a line's end.
// Numbers that do not read are taken as absent: the command moves nowhere.
void readPlot(std::string_view text, PlotListener& listener);

// The same for a plot handed over in pieces, each ending where a command ends: the pen's state
// carries from one piece to the next.
class PlotReading {
public:
    explicit PlotReading(PlotListener& listener);
    ~PlotReading();
    void read(std::string_view text);

private:
    class Reader;
    std::unique_ptr<Reader> reader_;
};

}  // namespace korvelin::plot
