#include "hpgl/FullHpgl.h"

#include "hpgl/Arc.h"
#include "hpgl/HpglParameters.h"
#include "platform/Convert.h"
#include "platform/WorkBudget.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

namespace korvelin {

namespace {

// Commands copied to the output as they stand: they set up the plotter and draw nothing.
constexpr std::string_view Copied[] = {"SP", "VS", "PT", "PW", "LT", "FT", "FS", "DF", "CO", "BP", "PS"};
// Commands that move, draw or set up the coordinate system: interpreted here.
constexpr std::string_view Interpreted[] = {"PA", "PR", "PU", "PD", "AA", "AR", "CI", "EA", "ER", "RA", "RR",
                                            "PM", "FP", "EP", "IN", "IP", "SC", "RO", "LB", "PE", "WG", "EW"};
// Commands read and left out of the output: the state of labels (applied to LB), of the page,
// of the pen's speed and force, of colours and merging, and requests for the plotter's status.
constexpr std::string_view StateOnly[] = {"SI", "SR", "DI", "DR", "CP", "LO", "DT", "SS", "SA", "SD", "AD", "SL",
                                          "ES", "SM", "CS", "CA", "EC", "OE", "NP", "PG", "WU", "PC", "TR", "UL",
                                          "MC", "PP", "AC", "LA", "CT", "CR", "NR", "QL", "MG", "CV", "FR", "OI",
                                          "OS", "OP", "OH", "OD", "OF", "OC", "OA", "OW", "OT", "OG", "OL", "OO"};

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

// A fill is limited on its own; many fills together are limited by the job's budget.
void chargeHatching(const std::vector<Stroke>& strokes)
{
    long double pixels = 0;
    for (const Stroke& stroke : strokes)
        pixels += std::fabs(stroke.to.x - stroke.from.x) + 1;
    WorkBudget::charge(WorkBudget::Measure::FillStrokes, std::int64_t(strokes.size()));
    WorkBudget::charge(WorkBudget::Measure::FillPixels, std::int64_t(std::min<long double>(pixels, 1e18L)));
}

}  // namespace

bool FullHpgl::understands(std::string_view mnemonic)
{
    const std::string m = upper(mnemonic);
    return listed(m, Copied) || listed(m, Interpreted) || listed(m, StateOnly);
}

bool FullHpgl::command(std::string_view text)
{
    if (text.empty()) {
        pen_.copy("");  // what the end of the file leaves after the last ";"
        return true;
    }
    const std::string mnemonic = upper(text.substr(0, std::min<std::size_t>(2, text.size())));
    if (!understands(mnemonic)) {
        if (!readAny_)
            return false;
        countNotDrawn(mnemonic);
        return true;
    }
    readAny_ = true;
    // Their text is not made of numbers: label characters (a ";" among them) and encoded coordinates.
    if (mnemonic == "LB") {
        if (polygonMode_)
            countNotDrawn(mnemonic);
        else
            label(text.substr(2));
        return true;
    }
    if (text.back() == ';')
        text.remove_suffix(1);
    if (mnemonic == "PE") {
        if (!encodedPolyline(text.substr(2)))
            countNotDrawn(mnemonic);
        return !polygonOverflow_;
    }
    const bool copied = listed(mnemonic, Copied);
    // Written with its mnemonic in capitals and its ";".
    const std::string written = mnemonic + std::string(text.substr(2)) + ';';
    // A command whose parameters are not numbers is passed over, as a malformed arc is. The
    // parameters of the other copied commands (CO and BP carry text) and those of the state-only
    // commands that carry a character (DT, SM, CS, ...) are not read.
    std::vector<long double> numbers;
    if (!copied || mnemonic == "PT" || mnemonic == "PW" || mnemonic == "DF") {
        auto read = readParameters(text.substr(2));
        if (!read)
            return true;
        numbers = std::move(*read);
    } else if (mnemonic == "PS") {
        numbers = readParameters(text.substr(2)).value_or(std::vector<long double>{});  // copied all the same
    }
    if (listed(mnemonic, StateOnly))
        return setState(mnemonic, numbers);
    const bool goOn = dispatch(mnemonic, written, numbers);
    return goOn && !polygonOverflow_;
}

void FullHpgl::countNotDrawn(const std::string& mnemonic)
{
    for (auto& [name, count] : notDrawn_) {
        if (name == mnemonic) {
            ++count;
            return;
        }
    }
    notDrawn_.emplace_back(mnemonic, 1);
}

bool FullHpgl::setState(const std::string& m, const std::vector<long double>& n)
{
    if (m == "SI" || m == "SR") {
        if (n.size() == 2)
            characterSize_ = {m == "SR", m == "SI" ? n[0] * 10 * UnitsPerMm : n[0],
                              m == "SI" ? n[1] * 10 * UnitsPerMm : n[1]};
        else if (n.empty())
            characterSize_ = {};
    } else if (m == "DI" || m == "DR") {
        if (n.size() == 2 && (n[0] != 0 || n[1] != 0))
            direction_ = {m == "DR", n[0], n[1]};
        else if (n.empty())
            direction_ = {};
    } else if (m == "CP") {
        characterPlot(n);
    } else if (m == "LO") {
        const int origin = n.empty() ? 1 : int(n[0]) % 10;
        labelOrigin_ = origin >= 1 && origin <= 9 ? origin : 1;
    }
    return true;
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
    } else if (m == "IP" || m == "SC" || m == "RO") {
        const bool read = m == "IP" ? setScalingPoints(n) : m == "SC" ? setUserUnits(n) : setRotation(n);
        // The output's coordinates are plotter units: a plotter that scaled or rotated them again
        // would draw them elsewhere. These commands are written only while they change nothing.
        if (read && unitsArePlotterUnits() && rotation_ == 0)
            pen_.copy(text);
    } else if (m == "WG" || m == "EW") {
        return wedge(n, m == "WG");
    } else {
        // Copied; the pen width spaces the fills. PT sets it for fills and PW for lines: both are
        // taken, whichever came last, the pen number of PW aside.
        if (m == "PT" || m == "PW") {
            penWidthMm_ = n.empty() ? DefaultPenWidthMm : std::clamp(n[0], SmallestPenWidthMm, LargestPenWidthMm);
        } else if (m == "DF") {
            relative_ = false;
            userUnits_.reset();
            penWidthMm_ = DefaultPenWidthMm;
            characterSize_ = {};
            direction_ = {};
            labelOrigin_ = 1;
        } else if (m == "PS" && !n.empty()) {
            plotSize_ = {n[0], n.size() > 1 ? n[1] : n[0]};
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
    rotation_ = 0;
    characterSize_ = {};
    direction_ = {};
    labelOrigin_ = 1;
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
    chargeHatching(*strokes);
    if (!strokes->empty())
        pen_.filling(inPixels, rule);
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

}  // namespace korvelin
