/*
 * Turns an arc command into the end points of its chords. readArc() splits the text into numbers
 * and hands them to arcFrom(), which holds the range checks, so numbers read elsewhere pass the
 * same ones. chordEnds() then works in real coordinates; its pixel form calls the real one and
 * rounds each finished point, so rounding does not build up along the arc.
 */
#include "hpgl/Arc.h"

#include "platform/Convert.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace korvelin {

namespace {

constexpr long double SmallestChord = 0.5L;
constexpr long double LargestChord = 180;
constexpr long double DefaultChord = 5;
constexpr long double FullTurn = 360;

bool isSeparator(char c)
{
    return c == ',' || c == ' ' || c == ';';
}

// The numbers of the parameter text, or empty when a field is not a number.
std::optional<std::vector<long double>> readNumbers(std::string_view text)
{
    std::vector<long double> numbers;
    std::size_t i = 0;
    const auto skipSpaces = [&]() {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    for (;;) {
        skipSpaces();
        if (i == text.size() || text[i] == ';')
            return numbers;
        // One comma is taken between numbers, none before the first. A doubled or trailing comma
        // leaves an empty field, which refuses the whole text: "1,,2" and "1,2," both fail.
        if (!numbers.empty() && text[i] == ',') {
            ++i;
            skipSpaces();
        }
        std::size_t end = i;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        const std::string_view field = text.substr(i, end - i);
        const RealResult r = valReal(field);
        if (field.empty() || r.code != 0)
            return std::nullopt;
        numbers.push_back(r.value);
        i = end;
    }
}

}  // namespace

std::optional<ArcParameters> readArc(std::string_view command)
{
    // The first two characters are dropped without a look at them; the caller has to have matched
    // the mnemonic.
    if (command.size() < 2)
        return std::nullopt;
    const auto numbers = readNumbers(command.substr(2));
    if (!numbers)
        return std::nullopt;
    return arcFrom(*numbers);
}

std::optional<ArcParameters> arcFrom(const std::vector<long double>& numbers)
{
    if (numbers.size() < 3 || numbers.size() > 4)
        return std::nullopt;
    ArcParameters arc;
    arc.centreX = numbers[0];
    arc.centreY = numbers[1];
    arc.sweep = numbers[2];
    arc.chord = numbers.size() == 4 ? std::fabs(numbers[3]) : DefaultChord;
    // Tested before the raise to the smallest chord, so a chord of 0 is refused while 0.2 becomes
    // 0.5.
    if (arc.sweep == 0 || arc.chord == 0 || arc.chord > LargestChord)
        return std::nullopt;
    arc.chord = std::max(arc.chord, SmallestChord);
    return arc;
}

// The chord must be above zero, as the sweep is divided by it; arcFrom() ensures that for its
// results. A start on the centre gives radius 0, and every end then falls on the centre.
void chordEnds(RealPoint start, RealPoint centre, long double sweep, long double chord, std::vector<RealPoint>& ends)
{
    ends.clear();
    const long double dx = start.x - centre.x;
    const long double dy = start.y - centre.y;
    const long double radius = std::hypot(dx, dy);
    const long double startAngle = std::atan2(dy, dx);
    const long double direction = sweep < 0 ? -1 : 1;
    long double turn = std::fabs(sweep);
    // 800 degrees become 360 + 80 = 440, which ends at the same angle.
    if (turn > FullTurn)
        turn = FullTurn + std::fmod(turn, FullTurn);
    // A sweep that is a whole number of chords, give or take the rounding of the division, gets
    // no vanishing last chord.
    const long double chords = std::max(1.0L, std::ceil(turn / chord - 1e-9L));
    const long double toRadians = std::numbers::pi_v<long double> / 180;
    // Each angle is measured from the start, not added to the one before, and the last is the turn
    // itself: 12 degrees in chords of 5 end at 5, 10 and 12.
    for (long double k = 1; k <= chords; ++k) {
        const long double angle = startAngle + direction * (k == chords ? turn : k * chord) * toRadians;
        ends.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
}

void chordEnds(Point start, Point centre, long double sweep, long double chord, std::vector<Point>& ends)
{
    std::vector<RealPoint> exact;
    chordEnds(RealPoint{static_cast<long double>(start.x), static_cast<long double>(start.y)},
              RealPoint{static_cast<long double>(centre.x), static_cast<long double>(centre.y)}, sweep, chord, exact);
    ends.clear();
    for (const RealPoint& end : exact)
        ends.push_back({roundHalfEven(end.x), roundHalfEven(end.y)});
}

}  // namespace korvelin
