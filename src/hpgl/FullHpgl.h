// The full HPGL mode: interprets the commands of HPGL and HPGL/2 plots from many CAD programs
// (parameter lists, relative moves, arcs, circles, rectangles, polygon mode with filling) and
// turns everything that draws into pen moves and pen changes, which the pass then steps, draws
// and writes as the default mode does PA, PU and PD. Filled areas become hatching.
#pragma once

#include "hpgl/PenActions.h"
#include "hpgl/PolygonFill.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

class FullHpgl {
public:
    // `scaleDivisor` divides every coordinate, as for a PA target.
    FullHpgl(PenActions& pen, long double scaleDivisor) : pen_(pen), scale_(scaleDivisor) {}

    // Interprets one command: its whole text, control characters and leading spaces removed,
    // with or without its ";". False when the command is one this mode does not draw (a label,
    // a curve, a change of the coordinate system, ...) or a polygon or fill too large to hold:
    // the interpretation ends before it.
    bool command(std::string_view text);

    // The most points a polygon may hold.
    static constexpr std::size_t MaxPolygonPoints = 200000;
    // Plotter units per millimetre, and the pen width that fills are spaced by when the file
    // sets none (PT and PW take millimetres).
    static constexpr long double UnitsPerMm = 40;
    static constexpr long double DefaultPenWidthMm = 0.3L;

    // Whether `mnemonic` (two letters, any case) names a command this mode understands.
    static bool understands(std::string_view mnemonic);

private:
    PenActions& pen_;
    long double scale_;

    RealPoint at_;  // the pen, in plotter units
    bool down_ = false;
    bool relative_ = false;
    // Where the pass's pen is and whether it is down: it stays behind while a polygon is defined
    // and goes round a figure, and returns to `at_` after them.
    Point penAt_;
    bool penDown_ = false;
    long double penWidthMm_ = DefaultPenWidthMm;

    // Polygon mode: the rings defined since PM 0; the last one is the one being added to.
    bool polygonMode_ = false;
    Rings polygon_;
    std::size_t polygonPoints_ = 0;
    bool polygonOverflow_ = false;

    // The coordinate system: the scaling points of IP (empty while unknown, as after IN) and
    // the user units of SC (empty while scaling is off).
    std::optional<std::array<long double, 4>> p1p2_;
    std::optional<std::array<long double, 4>> userUnits_;

    bool dispatch(const std::string& mnemonic, const std::string& text, const std::vector<long double>& n);
    void initialise(const std::string& text);

    // Moves.
    void moveAlong(const std::vector<long double>& n, bool relative);
    void goTo(RealPoint target);
    void arc(const std::vector<long double>& n, bool relative);
    void circle(const std::vector<long double>& n);
    bool rectangle(const std::vector<long double>& n, bool relative, bool filled);

    // Polygon mode.
    void startPolygon();
    // Counts one more point of the polygon; past the limit marks it too large and says false.
    bool countPolygonPoint();
    void addPoint(RealPoint p);
    void newRing(RealPoint start);
    bool fillPolygon(const std::vector<long double>& n);
    void edgePolygon();

    // Figures drawn on their own, after which the pen is back where it was, in its state.
    void drawRings(const Rings& rings);
    // Draws the outline of each ring of at least two points (only those that enclose an area,
    // when asked); false when it drew none.
    bool traceRings(const Rings& rings, bool enclosingOnly);
    // Hatches the rings, then traces those that enclose an area; false when the fill is too
    // large (hatch).
    bool fillRings(const Rings& rings, FillRule rule);
    void returnPen();
    void movePen(Point target);
    void liftPen();
    void lowerPen();

    bool setScalingPoints(const std::vector<long double>& n);
    bool setUserUnits(const std::vector<long double>& n);
    bool unitsArePlotterUnits() const;

    Point pixel(RealPoint p) const;
    RealPoint pixelExact(RealPoint p) const { return {p.x / scale_, p.y / scale_}; }
};

}  // namespace korvelin
