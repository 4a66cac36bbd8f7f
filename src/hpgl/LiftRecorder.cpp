#include "hpgl/LiftRecorder.h"

#include <cctype>
#include <cmath>

namespace korvelin {

namespace {

// The pen state a written line leaves the output plotter in: its last PU, PD or IN decides;
// a line without them leaves the state as it was.
bool penDownAfter(std::string_view line, bool down)
{
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(';', start);
        if (end == std::string_view::npos)
            end = line.size();
        std::string_view command = line.substr(start, end - start);
        while (!command.empty() && std::isspace(static_cast<unsigned char>(command.front())))
            command.remove_prefix(1);
        if (command.size() >= 2) {
            const char a = char(std::toupper(static_cast<unsigned char>(command[0])));
            const char b = char(std::toupper(static_cast<unsigned char>(command[1])));
            if (a == 'P' && b == 'U')
                down = false;
            else if (a == 'P' && b == 'D')
                down = true;
            else if (a == 'I' && b == 'N')
                down = false;
        }
        start = end + 1;
    }
    return down;
}

double distance(Point a, Point b)
{
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

}  // namespace

void LiftRecorder::beginSegment(Point from, Point to)
{
    segments_.push_back(SteppedSegment{from, to, !outputPenDown_, {}});
    stepping_ = true;
}

void LiftRecorder::endSegment()
{
    stepping_ = false;
}

void LiftRecorder::written(std::string_view line, Point pen)
{
    const bool down = penDownAfter(line, outputPenDown_);
    if (down == outputPenDown_)
        return;
    outputPenDown_ = down;
    // Changes between segments (a PU or PD command) take effect from the next segment on.
    if (!stepping_ || segments_.empty())
        return;
    segments_.back().changes.push_back(PenChange{pen, !down});
    if (!down)
        ++liftsAdded_;
}

double LiftRecorder::liftedLength() const
{
    double length = 0;
    for (const SteppedSegment& segment : segments_) {
        Point at = segment.from;
        bool lifted = segment.startsLifted;
        for (const PenChange& change : segment.changes) {
            if (lifted)
                length += distance(at, change.at);
            at = change.at;
            lifted = change.lifted;
        }
        if (lifted)
            length += distance(at, segment.to);
    }
    return length;
}

}  // namespace korvelin
