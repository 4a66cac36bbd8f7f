/*
 * Turns a BoardLayout into HPGL text and a list of points into a drill file, both built as strings
 * in memory. Pads and traces take their positions from the same grid functions, so traces fall
 * midway between pads. Shapes are handed over as runs of points; PlotWriter turns them into
 * commands and keeps the pen state between runs. Its finish must come last, because it gives the
 * text away.
 */
#include "BoardGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace korvelin::bench {

namespace {

// Collects the plot's lines and keeps track of the pen so that every run starts with one
// pen-up move.
class PlotWriter {
public:
    // SC maps 0 to 100 onto the IP points 0 and 100, so one user unit is one plotter unit and
    // layout coordinates are written unscaled.
    PlotWriter() { text_ = "IN; IP 0,0,100,100; SC 0,100,0,100;\n"; }

    void selectPen(int pen)
    {
        lift();
        text_ += "SP " + std::to_string(pen) + ";\n";
    }

    // One pen-down run through the points.
    void path(const std::vector<Point>& points)
    {
        if (points.empty())
            return;
        lift();
        // The move comes before PD, so the way here from the previous run leaves no ink.
        moveTo(points.front());
        text_ += "PD;\n";
        down_ = true;
        for (std::size_t i = 1; i < points.size(); ++i)
            moveTo(points[i]);
    }

    std::string finish()
    {
        text_ += "PU; SP 0; PA 0,0;\n";
        return std::move(text_);
    }

    void reserve(std::size_t bytes) { text_.reserve(bytes); }

private:
    std::string text_;
    bool down_ = false;

    void lift()
    {
        if (down_)
            text_ += "PU;\n";
        down_ = false;
    }

    void moveTo(Point p)
    {
        char line[48];
        // Two 11-character ints make a line of 28 characters at most, so it is not cut short and n
        // is its real length.
        const int n = std::snprintf(line, sizeof line, "PA %d,%d;\n", p.x, p.y);
        text_.append(line, std::size_t(n));
    }
};

std::vector<Point> octagon(Point c, int size)
{
    const double half = size / 2.0;
    // Size 32 gives half 16 and cut 6.63, rounded to 7 below. The corners go round in order
    // because spanAt takes neighbours as edges.
    const double cut = half * std::tan(std::numbers::pi / 8);
    const double corners[8][2] = {{half, -cut}, {half, cut},   {cut, half},   {-cut, half},
                                  {-half, cut}, {-half, -cut}, {-cut, -half}, {cut, -half}};
    std::vector<Point> points;
    for (const auto& corner : corners)
        points.push_back({c.x + int(std::lround(corner[0])), c.y + int(std::lround(corner[1]))});
    return points;
}

std::vector<Point> square(Point c, int size)
{
    const int h = size / 2;
    return {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
}

// The whole-unit x range strictly inside a convex polygon on row y; false when there is none.
bool spanAt(const std::vector<Point>& polygon, int y, int& left, int& right)
{
    double low = 1e9;
    double high = -1e9;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % polygon.size()];
        // Level edges would divide by zero; their end points are still found through the
        // neighbouring edges.
        if (a.y == b.y || y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
            continue;
        const double x = a.x + double(b.x - a.x) * (y - a.y) / (b.y - a.y);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    // Steps inside even when an edge lies on a whole unit: edges at -16 and 16 give -15 and 15.
    // With no edge crossed, low stays above high and the result is false.
    left = int(std::floor(low)) + 1;
    right = int(std::ceil(high)) - 1;
    return left <= right;
}

// The outline, then fill strokes on rows through the centre, joined into one zigzag run so
// that the centre is drawn over.
void filledPad(PlotWriter& plot, const std::vector<Point>& polygon, Point centre, int hatchPitch)
{
    std::vector<Point> outline = polygon;
    outline.push_back(polygon.front());
    plot.path(outline);

    int low = polygon.front().y;
    int high = low;
    for (const Point& p : polygon) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    std::vector<Point> fill;
    // Goes down from the centre in whole pitches, so one row hits it: with low 16 below and pitch
    // 2, 15 / 2 = 7 steps, and rows run from -14 to 14.
    const int first = centre.y - ((centre.y - low - 1) / hatchPitch) * hatchPitch;
    for (int y = first; y < high; y += hatchPitch) {
        int left = 0;
        int right = 0;
        if (!spanAt(polygon, y, left, right))
            continue;
        // Each row adds two points, so the remainder flips between 0 and 2 and the direction
        // alternates.
        const bool forward = fill.size() % 4 == 0;
        fill.push_back({forward ? left : right, y});
        fill.push_back({forward ? right : left, y});
    }
    plot.path(fill);
}

// A trace from a to b filled by strokes along it, offset across its major axis and joined
// into one zigzag run.
void filledStrip(PlotWriter& plot, Point a, Point b, int halfWidth, int pitch)
{
    const bool alongX = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    std::vector<Point> run;
    bool forward = true;
    // Half width 3 and pitch 2 give offsets -3, -1, 1 and 3.
    for (int d = -halfWidth; d <= halfWidth; d += pitch) {
        const Point from = alongX ? Point{a.x, a.y + d} : Point{a.x + d, a.y};
        const Point to = alongX ? Point{b.x, b.y + d} : Point{b.x + d, b.y};
        run.push_back(forward ? from : to);
        run.push_back(forward ? to : from);
        forward = !forward;
    }
    plot.path(run);
}

int gridCount(int length, int margin, double pitch)
{
    // Length 3937 with margin 60 gives 3817 / 50.8 = 75.1, so 75 gaps and 76 columns.
    return int(std::floor((length - 2 * margin) / pitch)) + 1;
}

int gridAt(int margin, double pitch, int i)
{
    // Rounds the whole product, so errors don't add up along the row: with margin 60, i = 1 gives
    // 111 and i = 5 gives 314.
    return margin + int(std::lround(i * pitch));
}

}  // namespace

std::vector<Point> padCentres(const BoardLayout& layout)
{
    std::vector<Point> centres;
    const int columns = gridCount(layout.width, layout.margin, layout.pitch);
    const int rows = gridCount(layout.height, layout.margin, layout.pitch);
    centres.reserve(std::size_t(columns) * std::size_t(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            centres.push_back({gridAt(layout.margin, layout.pitch, c), gridAt(layout.margin, layout.pitch, r)});
    return centres;
}

std::string generateBoard(const BoardLayout& layout)
{
    const std::vector<Point> centres = padCentres(layout);
    PlotWriter plot;
    plot.reserve(centres.size() * 700);
    plot.selectPen(2);

    for (std::size_t i = 0; i < centres.size(); ++i) {
        // The first test also keeps a zero squareEvery out of the modulo; all pads are then
        // octagons.
        const bool isSquare = layout.squareEvery > 0 && i % std::size_t(layout.squareEvery) == 0;
        const Point c = centres[i];
        filledPad(plot, isSquare ? square(c, layout.padSize) : octagon(c, layout.padSize), c, layout.hatchPitch);
    }

    // Long traces along the gaps between pad rows and columns, then slanted ones across them.
    const int edge = layout.margin / 2;
    const int rows = gridCount(layout.height, layout.margin, layout.pitch);
    const int columns = gridCount(layout.width, layout.margin, layout.pitch);
    for (int r = 0; r + 1 < rows; r += layout.rowTraceEvery) {
        // Rows at 60 and 111 give 85; strokes from 82 to 88 clear the pads, which end at 76 and
        // 95.
        const int y = (gridAt(layout.margin, layout.pitch, r) + gridAt(layout.margin, layout.pitch, r + 1)) / 2;
        filledStrip(plot, {edge, y}, {layout.width - edge, y}, layout.traceHalfWidth, layout.hatchPitch);
    }
    for (int c = 0; c + 1 < columns; c += layout.columnTraceEvery) {
        const int x = (gridAt(layout.margin, layout.pitch, c) + gridAt(layout.margin, layout.pitch, c + 1)) / 2;
        filledStrip(plot, {x, edge}, {x, layout.height - edge}, layout.traceHalfWidth, layout.hatchPitch);
    }
    const int span = layout.height - 2 * edge;
    for (int i = 0; i < layout.diagonalTraces; ++i) {
        // Start points spread from corner to corner: span 3090 and 7 traces give steps of 515. A
        // single trace would divide by zero, so it takes offset 0.
        const int offset = layout.diagonalTraces > 1 ? i * span / (layout.diagonalTraces - 1) : 0;
        filledStrip(plot, {edge, edge + offset}, {layout.width - edge, layout.height - edge - offset},
                    layout.traceHalfWidth, layout.hatchPitch);
    }

    plot.selectPen(6);
    const int left = 10;
    const int bottom = 10;
    // The benchmarks compute their expected raster size from this inset of 10, so both must change
    // together.
    const int right = layout.width - 10;
    const int top = layout.height - 10;
    plot.path({{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}});
    return plot.finish();
}

std::string generateDrillFile(const std::vector<Point>& centres, double diameterInches)
{
    // 1 plotter unit = 100000 / 1016 drill units; rounded to the nearest (no value falls on a half).
    auto drillUnits = [](int units) {
        // An int would overflow from 10738 units on. 60 units give 12001016 / 2032 = 5906.
        const std::int64_t scaled = std::int64_t(units) * 200000;
        // Division truncates towards zero, so negatives are rounded by magnitude and mirror the
        // positives.
        return scaled >= 0 ? (scaled + 1016) / 2032 : -((-scaled + 1016) / 2032);
    };
    char line[64];
    std::snprintf(line, sizeof line, "T01C%.5f\n", diameterInches);
    std::string text = "%\nM48\nM72\n";
    text += line;
    text += "%\nT01\n";
    for (const Point& p : centres) {
        const auto x = static_cast<long long>(drillUnits(p.x));
        const auto y = static_cast<long long>(drillUnits(p.y));
        const int n = std::snprintf(line, sizeof line, "X%lldY%lld\n", x, y);
        text.append(line, std::size_t(n));
    }
    text += "M30\n";
    return text;
}

}  // namespace korvelin::bench
