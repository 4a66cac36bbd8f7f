// Arcs of the AA command (arc mode): reading its parameters and cutting the arc into the chords
// that the pen stepper then travels like PA segments.
#pragma once

#include "hpgl/RealPoint.h"
#include "platform/Canvas.h"

#include <optional>
#include <string_view>
#include <vector>

namespace korvelin {

// "AA xc,yc,angle[,chord]": the centre in plotter units, the sweep and the chord in degrees.
struct ArcParameters {
    long double centreX = 0;
    long double centreY = 0;
    long double sweep = 0;  // positive counter-clockwise
    long double chord = 5;  // as the plotter uses it: a magnitude from 0.5 to 180
};

// Reads the whole text of an AA command, mnemonic included. The numbers are reals separated by a
// comma, by spaces or by both; a final ";" ends them. Empty for a malformed command: fewer than
// three or more than four numbers, a field that is not a number, a sweep of 0, a chord of 0 or
// of more than 180 degrees. A chord's sign is ignored and a chord below 0.5 degrees is taken as
// 0.5, as plotters clamp it.
std::optional<ArcParameters> readArc(std::string_view command);
// The same checks on numbers already read: three or four of them.
std::optional<ArcParameters> arcFrom(const std::vector<long double>& numbers);

// Replaces `ends` with the chord ends of the arc that starts at `start` and turns by `sweep`
// degrees around `centre` (pixels) in chords of `chord` degrees, the last one shorter. Each end is
// rounded to the nearest pixel, halves to even; the last is the arc's end. A sweep of more than
// one turn is cut to one turn plus the remainder: the end stays, and going round again would only
// retrace the circle (and a huge sweep would take hours).
void chordEnds(Point start, Point centre, long double sweep, long double chord, std::vector<Point>& ends);
// The same chord ends in real coordinates, not rounded.
void chordEnds(RealPoint start, RealPoint centre, long double sweep, long double chord, std::vector<RealPoint>& ends);

}  // namespace korvelin
