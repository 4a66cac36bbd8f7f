// The full HPGL mode's figures drawn from something other than points: labels in the stroke
// font, character moves (CP), wedges (WG, EW) and encoded polylines (PE).
#include "hpgl/Arc.h"
#include "hpgl/FullHpgl.h"
#include "hpgl/StrokeFont.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace korvelin {

namespace {

// A character cell is 1.5 character widths wide and a line 2 character heights high.
constexpr long double CellPerWidth = 1.5L;
constexpr long double LinePerHeight = 2;
// Font units across a character's width: the widest capitals of the font fill the cell.
constexpr long double GlyphWidthUnits = 16;

RealPoint along(RealPoint from, RealPoint direction, long double forward, long double up)
{
    return {from.x + direction.x * forward - direction.y * up, from.y + direction.y * forward + direction.x * up};
}

}  // namespace

RealPoint FullHpgl::characterSize() const
{
    if (!characterSize_.relative)
        return {characterSize_.width, characterSize_.height};
    const auto [p1x, p1y, p2x, p2y] = scalingPoints();
    return {characterSize_.width * std::fabs(p2x - p1x) / 100, characterSize_.height * std::fabs(p2y - p1y) / 100};
}

RealPoint FullHpgl::labelDirection() const
{
    RealPoint d{direction_.run, direction_.rise};
    if (direction_.relative) {
        const auto [p1x, p1y, p2x, p2y] = scalingPoints();
        d = {d.x * (p2x - p1x) / 100, d.y * (p2y - p1y) / 100};
    }
    const long double length = std::hypot(d.x, d.y);
    return length > 0 ? RealPoint{d.x / length, d.y / length} : RealPoint{1, 0};
}

void FullHpgl::label(std::string_view text)
{
    const RealPoint size = characterSize();
    const RealPoint d = labelDirection();
    const long double cell = CellPerWidth * size.x;
    const long double scaleX = size.x / GlyphWidthUnits;
    const long double scaleY = size.y / GlyphCapHeight;
    // The label origin (LO) places the pen at the left, centre or right (1-3, 4-6, 7-9) of the
    // first line and at its bottom, middle or top.
    long double length = 0;
    for (const char c : text.substr(0, text.find_first_of("\r\n")))
        length += strokeGlyph(static_cast<unsigned char>(c)) ? cell : 0;
    const int origin = labelOrigin_ - 1;
    RealPoint lineStart = along(frame(at_), d, -length * (origin / 3) / 2, -size.y * (origin % 3) / 2);
    carriageReturn_ = lineStart;
    long double column = 0;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            lineStart = along(lineStart, d, 0, -LinePerHeight * size.y);
        } else if (c == '\b') {
            column -= cell;
        } else if (const Glyph* glyph = strokeGlyph(c)) {
            for (const auto& stroke : glyph->strokes) {
                liftPen();
                for (std::size_t k = 0; k < stroke.size(); ++k) {
                    const GlyphPoint& p = stroke[k];
                    movePen(framePixel(
                        along(lineStart, d, column + (p.x - glyph->left) * scaleX, (GlyphBaselineY - p.y) * scaleY)));
                    if (k == 0)
                        lowerPen();
                }
            }
            column += cell;
        }
    }
    // The pen ends where the next character would start, in the state it had.
    at_ = user(along(lineStart, d, column, 0));
    returnPen();
}

void FullHpgl::characterPlot(const std::vector<long double>& n)
{
    const RealPoint size = characterSize();
    const RealPoint d = labelDirection();
    RealPoint to;
    if (n.size() == 2)
        to = along(frame(at_), d, n[0] * CellPerWidth * size.x, n[1] * LinePerHeight * size.y);
    else if (n.empty())
        to = carriageReturn_ = along(carriageReturn_, d, 0, -LinePerHeight * size.y);  // a new line
    else
        return;
    at_ = user(to);
    returnPen();
}

bool FullHpgl::wedge(const std::vector<long double>& n, bool filled)
{
    if (n.size() < 3 || n.size() > 4 || polygonMode_)
        return true;  // passed over, as a malformed arc is
    const std::optional<ArcParameters> a = arcFrom({0, 0, n[2], n.size() == 4 ? n[3] : 5});
    if (!a)
        return true;
    long double radius = n[0];
    long double start = n[1];
    if (radius < 0) {
        radius = -radius;
        start += 180;
    }
    const long double radians = start * std::numbers::pi_v<long double> / 180;
    const RealPoint first{at_.x + radius * std::cos(radians), at_.y + radius * std::sin(radians)};
    std::vector<RealPoint> ends;
    chordEnds(first, at_, a->sweep, a->chord, ends);
    std::vector<RealPoint> ring;
    // A whole turn is a circle; a part of one runs from the centre and back.
    const bool whole = std::fabs(a->sweep) >= 360;
    if (!whole)
        ring.push_back(at_);
    ring.push_back(first);
    ring.insert(ring.end(), ends.begin(), whole ? ends.end() - 1 : ends.end());
    if (filled)
        return fillRings({ring}, FillRule::EvenOdd);
    drawRings({ring});
    return true;
}

bool FullHpgl::encodedPolyline(std::string_view text)
{
    // Numbers are written in base 64 (base 32 after the flag "7"), least significant digit first,
    // the last digit from a range of its own; the lowest bit of the value is its sign.
    enum class Next { Coordinate, Pen, Fraction };
    Next next = Next::Coordinate;
    int base = 64;
    long double divisor = 1;
    bool upNext = false;
    bool absoluteNext = false;
    bool haveX = false;  // the first number of a pair was read
    long double x = 0;
    unsigned long long value = 0;
    unsigned long long place = 1;
    const bool wasDown = down_;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == ':' || c == '>' || c == '<' || c == '=' || c == '7') {
            if (place != 1)
                return false;  // a flag inside a number
            if (c == ':')
                next = Next::Pen;
            else if (c == '>')
                next = Next::Fraction;
            else if (c == '<')
                upNext = true;
            else if (c == '=')
                absoluteNext = true;
            else
                base = 32;
            continue;
        }
        int digit = -1;
        bool last = false;
        const int firstLast = base == 64 ? 191 : 95;
        if (c >= 63 && c < 63 + base) {
            digit = c - 63;
        } else if (c >= firstLast && c < firstLast + base) {
            digit = c - firstLast;
            last = true;
        } else {
            continue;  // spaces, line ends and anything else between the digits
        }
        if (place > (1ULL << 48))
            return false;  // more digits than any coordinate has
        value += place * static_cast<unsigned long long>(digit);
        place *= static_cast<unsigned long long>(base);
        if (!last)
            continue;
        const long double number = static_cast<long double>(value >> 1) * ((value & 1) != 0 ? -1 : 1);
        value = 0;
        place = 1;
        if (next == Next::Pen) {
            pen_.copy("SP" + std::to_string(static_cast<long long>(number)) + ";");
        } else if (next == Next::Fraction) {
            if (std::fabs(number) > 60)
                return false;
            divisor = std::ldexp(1.0L, int(number));
        } else if (!haveX) {
            x = number / divisor;
            haveX = true;
            continue;
        } else {
            const long double y = number / divisor;
            const RealPoint target = absoluteNext ? RealPoint{x, y} : RealPoint{at_.x + x, at_.y + y};
            down_ = !upNext;
            if (!polygonMode_ && down_ != penDown_) {
                if (down_)
                    lowerPen();
                else
                    liftPen();
            }
            goTo(target);
            haveX = false;
            upNext = absoluteNext = false;
        }
        next = Next::Coordinate;
    }
    // The pen flags hold inside the polyline only.
    down_ = wasDown;
    if (!polygonMode_)
        returnPen();
    return !polygonOverflow_;
}

}  // namespace korvelin
