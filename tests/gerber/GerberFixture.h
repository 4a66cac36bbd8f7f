// Helpers of the Gerber tests: small files from a body of commands, and what a dark image
// measures (area, outlines, holes, bounds) in millimetres.
#pragma once

#include "gerber/GerberReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace korvelin::test {

inline constexpr const char* MetricHeader = "%FSLAX33Y33*%\n%MOMM*%\n";  // X1000 is 1 mm

// A whole file: the header (3.3 digits, millimetres unless given), the body, the end.
inline std::string gerberFile(const std::string& body, const std::string& header = MetricHeader)
{
    return header + body + "M02*\n";
}

struct ImageMeasure {
    double area = 0;  // mm², holes subtracted
    int outlines = 0;
    int holes = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // mm
};

inline ImageMeasure measure(const ClipperLib::Paths& dark)
{
    ImageMeasure m;
    m.minX = m.minY = 1e300;
    m.maxX = m.maxY = -1e300;
    const double mm2 = gerber::UnitsPerMm * gerber::UnitsPerMm;
    for (const auto& path : dark) {
        m.area += ClipperLib::Area(path) / mm2;
        (ClipperLib::Orientation(path) ? m.outlines : m.holes) += 1;
        for (const auto& p : path) {
            m.minX = std::min(m.minX, p.X / gerber::UnitsPerMm);
            m.maxX = std::max(m.maxX, p.X / gerber::UnitsPerMm);
            m.minY = std::min(m.minY, p.Y / gerber::UnitsPerMm);
            m.maxY = std::max(m.maxY, p.Y / gerber::UnitsPerMm);
        }
    }
    return m;
}

// The area of a dark image united again: equal to its own area when nothing overlaps.
inline double reunitedArea(const ClipperLib::Paths& dark)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(dark, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return measure(out).area;
}

// The largest distance of a chord from its circle, in mm, and a little rounding.
inline constexpr double ShapeTolerance = 0.003;

// A case's expected area (chords lie inside their arcs: a circle's polygon is up to 1 % smaller),
// outline and hole counts and bounds.
template <class Case>
void expectMeasures(const ImageMeasure& m, const Case& c)
{
    EXPECT_NEAR(m.area, c.area, 0.01 * c.area + 0.002);
    EXPECT_EQ(m.outlines, c.outlines);
    EXPECT_EQ(m.holes, c.holes);
    EXPECT_NEAR(m.minX, c.minX, ShapeTolerance);
    EXPECT_NEAR(m.minY, c.minY, ShapeTolerance);
    EXPECT_NEAR(m.maxX, c.maxX, ShapeTolerance);
    EXPECT_NEAR(m.maxY, c.maxY, ShapeTolerance);
}

}  // namespace korvelin::test
