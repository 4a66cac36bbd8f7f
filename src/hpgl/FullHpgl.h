// The full HPGL mode: interprets the commands of HPGL and HPGL/2 plots from many CAD programs
// (parameter lists, relative moves, arcs, circles, rectangles, polygon mode with filling) and
// turns everything that draws into pen moves and pen changes, which the pass then steps, draws
// and writes as the default mode does PA, PU and PD. Filled areas become hatching, labels strokes
// of a built-in font. A command it cannot draw is passed over and counted.
#pragma once

#include "hpgl/PenActions.h"
#include "hpgl/PolygonFill.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvelin {

class FullHpgl {
public:
    // `scaleDivisor` divides every coordinate, as for a PA target.
    FullHpgl(PenActions& pen, long double scaleDivisor) : pen_(pen), scale_(scaleDivisor) {}

    // Interprets one command: its whole text as HpglTokenizer cuts it, with or without its ";";
    // an empty text is what the end of the file leaves after the last command. A command this
    // mode cannot draw (a curve, a clipping window, ...) is passed over and counted in
    // notDrawn(). False, to end the interpretation before the command, for a polygon or fill too
    // large to hold, and for an unknown first command: such a file is most likely no plot.
    bool command(std::string_view text);

    // The commands passed over undrawn: each mnemonic once, in the order first met, with its count.
    const std::vector<std::pair<std::string, std::int64_t>>& notDrawn() const { return notDrawn_; }

    // The most points a polygon may hold.
    static constexpr std::size_t MaxPolygonPoints = 200000;
    // Plotter units per millimetre, and the pen width that fills are spaced by when the file
    // sets none (PT and PW take millimetres).
    static constexpr long double UnitsPerMm = 40;
    static constexpr long double DefaultPenWidthMm = 0.3L;

    // Whether `mnemonic` (two letters, any case) names a command this mode understands.
    static bool understands(std::string_view mnemonic);

    // The scaling points a plotter starts with on an A4 sheet; SC and SR use them until IP sets
    // others.
    static constexpr std::array<long double, 4> DefaultScalingPoints{250, 596, 10250, 7796};

private:
    // User units, as SC sets them: type 0 (anisotropic), 1 (isotropic, placed at `left` and
    // `bottom` per cent of the spare room) or 2 (point factors: `xmax` and `ymax` hold them).
    struct UserUnits {
        long double xmin, xmax, ymin, ymax;
        int type = 0;
        long double left = 50, bottom = 50;
    };
    // The size of label characters: plotter units (SI), or per cent of P2 - P1 (SR).
    struct CharacterSize {
        bool relative = true;
        long double width = 0.75L, height = 1.5L;
    };
    // The direction of labels: run and rise (DI), or run and rise in per cent of P2 - P1 (DR).
    struct LabelDirection {
        bool relative = false;
        long double run = 1, rise = 0;
    };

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
    std::optional<UserUnits> userUnits_;
    int rotation_ = 0;                                    // RO: 0, 90, 180 or 270 degrees counter-clockwise
    std::optional<std::array<long double, 2>> plotSize_;  // PS, in plotter units

    CharacterSize characterSize_;
    LabelDirection direction_;
    int labelOrigin_ = 1;       // LO: 1 to 9 (11 to 19 read as 1 to 9), where the pen is on the label
    RealPoint carriageReturn_;  // where the last label started, in the frame: CP goes back there

    bool readAny_ = false;  // a command of HPGL was read: unknown ones are passed over from then on
    std::vector<std::pair<std::string, std::int64_t>> notDrawn_;

    bool dispatch(const std::string& mnemonic, const std::string& text, const std::vector<long double>& n);
    // The commands that only set state labels and the plotter use, and those drawn from text.
    bool setState(const std::string& mnemonic, const std::vector<long double>& n);
    void initialise(const std::string& text);
    void countNotDrawn(const std::string& mnemonic);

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

    // Labels, wedges and encoded polylines (FullHpglLabels.cpp).
    void label(std::string_view text);
    void characterPlot(const std::vector<long double>& n);
    bool wedge(const std::vector<long double>& n, bool filled);
    // False for a polyline this mode cannot read.
    bool encodedPolyline(std::string_view text);
    // The size of a character and the unit vector of the label direction, in plotter units of the
    // unrotated frame.
    RealPoint characterSize() const;
    RealPoint labelDirection() const;

    // The coordinate system (FullHpglUnits.cpp).
    bool setScalingPoints(const std::vector<long double>& n);
    bool setUserUnits(const std::vector<long double>& n);
    bool setRotation(const std::vector<long double>& n);
    bool unitsArePlotterUnits() const;
    std::array<long double, 4> scalingPoints() const { return p1p2_.value_or(DefaultScalingPoints); }
    // User units to the plotter units of the unrotated frame, and back.
    RealPoint frame(RealPoint user) const;
    RealPoint user(RealPoint frame) const;
    // The frame to the plotter's own units, by RO.
    RealPoint rotated(RealPoint frame) const;

    Point pixel(RealPoint user) const { return framePixel(frame(user)); }
    Point framePixel(RealPoint framePoint) const;
    RealPoint pixelExact(RealPoint user) const;
};

}  // namespace korvelin
