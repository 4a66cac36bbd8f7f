#include "hpgl/FullHpgl.h"

#include "hpgl/Arc.h"
#include "hpgl/HpglParameters.h"
#include "platform/Convert.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

namespace korvelin {

namespace {

// Commands copied to the output as they stand: they set up the plotter and draw nothing.
constexpr std::string_view Copied[] = {"SP", "VS", "PT", "PW", "LT", "FT", "FS", "DF", "CO", "BP", "PS"};
// Commands that move, draw or set up the coordinate system: interpreted here.
constexpr std::string_view Interpreted[] = {"PA", "PR", "PU", "PD", "AA", "AR", "CI", "EA", "ER",
                                            "RA", "RR", "PM", "FP", "EP", "IN", "IP", "SC", "RO"};

bool listed(std::string_view mnemonic, std::span<const std::string_view> list)
{
    return std::find(list.begin(), list.end(), mnemonic) != list.end();
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

constexpr long double SmallestPenWidthMm = 0.1L;
constexpr long double LargestPenWidthMm = 1000;

Point rounded(RealPoint p)
{
    return {roundHalfEven(p.x), roundHalfEven(p.y)};
}

}  // namespace

bool FullHpgl::understands(std::string_view mnemonic)
{
    const std::string m = upper(mnemonic);
    return listed(m, Copied) || listed(m, Interpreted);
}

bool FullHpgl::command(std::string_view text)
{
    if (text == ";")
        return true;  // an empty command between two ";"
    if (text.empty()) {
        pen_.copy("");  // what the end of the file leaves after the last ";"
        return true;
    }
    if (text.size() < 2)
        return false;
    const std::string mnemonic = upper(text.substr(0, 2));
    // Written with its mnemonic in capitals and its ";", which the file's last command may lack.
    std::string written = mnemonic + std::string(text.substr(2));
    if (written.back() != ';')
        written += ';';
    const bool copied = listed(mnemonic, Copied);
    if (!copied && !listed(mnemonic, Interpreted))
        return false;
    // A command whose parameters are not numbers is passed over, as a malformed arc is. The
    // parameters of the other copied commands (CO and BP carry text) are not read.
    std::vector<long double> numbers;
    if (!copied || mnemonic == "PT" || mnemonic == "PW" || mnemonic == "DF") {
        auto read = readParameters(text.substr(2));
        if (!read)
            return true;
        numbers = std::move(*read);
    }
    const bool goOn = dispatch(mnemonic, written, numbers);
    return goOn && !polygonOverflow_;
}

bool FullHpgl::dispatch(const std::string& m, const std::string& text, const std::vector<long double>& n)
{
    if (m == "PA" || m == "PR") {
        relative_ = m == "PR";
        moveAlong(n, relative_);
    } else if (m == "PU") {
        down_ = false;
        if (!polygonMode_)
            liftPen();
        moveAlong(n, relative_);
    } else if (m == "PD") {
        // A pen already down is lowered again only by a PD without points, as the default mode does.
        if (!polygonMode_ && (!down_ || n.empty()))
            lowerPen();
        down_ = true;
        moveAlong(n, relative_);
    } else if (m == "AA" || m == "AR") {
        arc(n, m == "AR");
    } else if (m == "CI") {
        circle(n);
    } else if (m == "EA" || m == "ER" || m == "RA" || m == "RR") {
        return rectangle(n, m[1] == 'R', m[0] == 'R');
    } else if (m == "PM") {
        const long double mode = n.empty() ? 0 : n[0];
        if (mode == 0) {
            startPolygon();
        } else if (mode == 1 && polygonMode_) {
            newRing(at_);
        } else if (mode == 2 && polygonMode_) {
            polygonMode_ = false;
            returnPen();  // the pen did not follow the moves of the polygon
        }
    } else if (m == "FP") {
        return fillRings(polygon_, !n.empty() && n[0] == 1 ? FillRule::NonZero : FillRule::EvenOdd);
    } else if (m == "EP") {
        drawRings(polygon_);
    } else if (m == "IN") {
        initialise(text);
    } else if (m == "IP" || m == "SC") {
        if (!(m == "IP" ? setScalingPoints(n) : setUserUnits(n)) || !unitsArePlotterUnits())
            return false;
        pen_.copy(text);
    } else if (m == "RO") {
        if (!n.empty() && n[0] != 0)
            return false;  // a rotated coordinate system
        pen_.copy(text);
    } else {
        // Copied; the pen width spaces the fills. PT sets it for fills and PW for lines: both are
        // taken, whichever came last, the pen number of PW aside.
        if (m == "PT" || m == "PW") {
            penWidthMm_ = n.empty() ? DefaultPenWidthMm : std::clamp(n[0], SmallestPenWidthMm, LargestPenWidthMm);
        } else if (m == "DF") {
            relative_ = false;
            userUnits_.reset();
            penWidthMm_ = DefaultPenWidthMm;
        }
        pen_.copy(text);
    }
    return true;
}

void FullHpgl::initialise(const std::string& text)
{
    at_ = {};
    down_ = false;
    relative_ = false;
    penWidthMm_ = DefaultPenWidthMm;
    polygonMode_ = false;
    polygon_.clear();
    p1p2_.reset();
    userUnits_.reset();
    pen_.initialise(text);
    penAt_ = {};
    penDown_ = false;
}

// ---------------------------------------------------------------------------------------------
// Moves

void FullHpgl::moveAlong(const std::vector<long double>& n, bool relative)
{
    // Pairs of coordinates; a last number without its partner is ignored, as plotters do.
    for (std::size_t k = 0; k + 1 < n.size(); k += 2)
        goTo(relative ? RealPoint{at_.x + n[k], at_.y + n[k + 1]} : RealPoint{n[k], n[k + 1]});
}

void FullHpgl::goTo(RealPoint target)
{
    if (polygonMode_) {
        if (down_)
            addPoint(target);
        else
            newRing(target);  // a pen-up move starts a new ring
    } else {
        movePen(pixel(target));
    }
    at_ = target;
}

void FullHpgl::arc(const std::vector<long double>& n, bool relative)
{
    const std::optional<ArcParameters> a = arcFrom(n);
    if (!a)
        return;  // malformed: passed over, the pen stays
    const RealPoint centre =
        relative ? RealPoint{at_.x + a->centreX, at_.y + a->centreY} : RealPoint{a->centreX, a->centreY};
    std::vector<RealPoint> ends;
    chordEnds(at_, centre, a->sweep, a->chord, ends);
    for (const RealPoint& end : ends)
        goTo(end);
}

void FullHpgl::circle(const std::vector<long double>& n)
{
    if (n.empty() || n.size() > 2)
        return;
    // The chord is checked as an arc's is.
    const std::optional<ArcParameters> a = arcFrom({0, 0, 360, n.size() == 2 ? n[1] : 5});
    if (!a)
        return;
    const RealPoint start{at_.x + n[0], at_.y};
    std::vector<RealPoint> ring{start};
    std::vector<RealPoint> ends;
    chordEnds(start, at_, 360, a->chord, ends);
    ring.insert(ring.end(), ends.begin(), ends.end() - 1);  // the last chord ends on the start
    if (polygonMode_) {
        // A ring of its own; the pen stays on the centre, where the next ring starts.
        if (polygonPoints_ + ring.size() > MaxPolygonPoints) {
            polygonOverflow_ = true;
            return;
        }
        polygonPoints_ += ring.size();
        polygon_.push_back(std::move(ring));
        newRing(at_);
        return;
    }
    drawRings({ring});
}

bool FullHpgl::rectangle(const std::vector<long double>& n, bool relative, bool filled)
{
    if (n.size() != 2 || polygonMode_)
        return true;  // passed over; in polygon mode rectangles are not part of the polygon
    const RealPoint corner = relative ? RealPoint{at_.x + n[0], at_.y + n[1]} : RealPoint{n[0], n[1]};
    const Rings ring{{at_, {corner.x, at_.y}, corner, {at_.x, corner.y}}};
    if (filled)
        return fillRings(ring, FillRule::EvenOdd);
    drawRings(ring);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Polygon mode

void FullHpgl::startPolygon()
{
    polygonMode_ = true;
    polygon_.assign(1, {at_});
    polygonPoints_ = 1;
}

bool FullHpgl::countPolygonPoint()
{
    if (polygonPoints_ >= MaxPolygonPoints) {
        polygonOverflow_ = true;
        return false;
    }
    ++polygonPoints_;
    return true;
}

void FullHpgl::addPoint(RealPoint p)
{
    if (!countPolygonPoint())
        return;
    polygon_.back().push_back(p);
}

void FullHpgl::newRing(RealPoint start)
{
    if (!polygon_.empty() && polygon_.back().size() == 1) {
        polygon_.back()[0] = start;  // a ring of one point draws nothing: it is replaced
        return;
    }
    if (!countPolygonPoint())
        return;
    polygon_.push_back({start});
}

// ---------------------------------------------------------------------------------------------
// Figures

void FullHpgl::drawRings(const Rings& rings)
{
    if (traceRings(rings, false))
        returnPen();
}

bool FullHpgl::traceRings(const Rings& rings, bool enclosingOnly)
{
    bool drawn = false;
    for (const auto& ring : rings) {
        if (ring.size() < 2 || (enclosingOnly && ringArea(ring) == 0))
            continue;
        liftPen();
        movePen(pixel(ring.front()));
        lowerPen();
        for (std::size_t k = 1; k < ring.size(); ++k)
            movePen(pixel(ring[k]));
        movePen(pixel(ring.front()));
        drawn = true;
    }
    return drawn;
}

bool FullHpgl::fillRings(const Rings& rings, FillRule rule)
{
    // Hatched in pixels, so that the lines are a pen width apart on the drawing.
    Rings inPixels;
    for (const auto& ring : rings) {
        inPixels.emplace_back();
        for (const RealPoint& p : ring)
            inPixels.back().push_back(pixelExact(p));
    }
    const auto strokes = hatch(inPixels, rule, penWidthMm_ * UnitsPerMm / scale_);
    if (!strokes)
        return false;
    for (const Stroke& stroke : *strokes) {
        liftPen();
        movePen(rounded(stroke.from));
        lowerPen();
        movePen(rounded(stroke.to));
    }
    // The edge of the fill is the polygon's own: between the lines the hatching alone would leave
    // the slanted and curved edges ragged by up to half a pen width.
    const bool traced = traceRings(rings, true);
    if (!strokes->empty() || traced)
        returnPen();
    return true;
}

void FullHpgl::returnPen()
{
    if (penAt_ == pixel(at_) && penDown_ == down_)
        return;
    liftPen();
    movePen(pixel(at_));
    if (down_)
        lowerPen();
}

void FullHpgl::movePen(Point target)
{
    pen_.moveTo(target);
    penAt_ = target;
}

void FullHpgl::liftPen()
{
    pen_.penUp();
    penDown_ = false;
}

void FullHpgl::lowerPen()
{
    pen_.penDown();
    penDown_ = true;
}

// ---------------------------------------------------------------------------------------------
// Coordinate system

bool FullHpgl::setScalingPoints(const std::vector<long double>& n)
{
    if (n.empty()) {
        p1p2_.reset();  // the plotter's own points, which the file does not know
    } else if (n.size() == 2) {
        // P1 moves; P2 keeps its distance from it.
        if (p1p2_) {
            auto& p = *p1p2_;
            p = {n[0], n[1], p[2] + n[0] - p[0], p[3] + n[1] - p[1]};
        }
    } else if (n.size() == 4) {
        p1p2_ = {n[0], n[1], n[2], n[3]};
    } else {
        return false;
    }
    return true;
}

bool FullHpgl::setUserUnits(const std::vector<long double>& n)
{
    if (n.empty())
        userUnits_.reset();
    else if (n.size() == 4 || (n.size() == 5 && n[4] == 0))
        userUnits_ = {n[0], n[1], n[2], n[3]};
    else
        return false;  // isotropic or point-factor scaling
    return true;
}

bool FullHpgl::unitsArePlotterUnits() const
{
    if (!userUnits_)
        return true;
    if (!p1p2_)
        return false;
    const auto& [p1x, p1y, p2x, p2y] = *p1p2_;
    const auto& [xmin, xmax, ymin, ymax] = *userUnits_;
    return xmax != xmin && ymax != ymin && p1x == xmin && p2x - p1x == xmax - xmin && p1y == ymin &&
           p2y - p1y == ymax - ymin;
}

Point FullHpgl::pixel(RealPoint p) const
{
    return {roundHalfEven(p.x / scale_), roundHalfEven(p.y / scale_)};
}

}  // namespace korvelin
