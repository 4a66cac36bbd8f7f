/*
 * Turns aperture definitions into Aperture objects. apertureValues splits the text into numbers;
 * standardAperture checks their count and size, scales lengths by k, builds the outline about the
 * origin and cuts the hole out of it. shapeAperture wraps outlines that are already built. Values
 * that cannot be used end in a Fault, while an empty outline gives an Aperture without an image.
 */
#include "gerber/Apertures.h"

#include "gerber/Fault.h"
#include "gerber/Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace korvelin::gerber {

namespace {

std::string describe(char kind)
{
    return std::string("the ") + kind + " aperture";
}

// The values a standard aperture needs and the most it takes (the last ones being the hole).
void checkCount(char kind, const std::vector<double>& v, std::size_t least, std::size_t most)
{
    if (v.size() < least || v.size() > most)
        throw Fault(describe(kind) + " takes " + std::to_string(least) + " to " + std::to_string(most) +
                    " values, not " + std::to_string(v.size()));
    // The comparison is negated so that a NaN is refused too; negative values within the limit
    // pass.
    for (const double x : v)
        if (!(std::fabs(x) <= MaxApertureSize / UnitsPerMm))
            throw Fault(describe(kind) + " has an absurd size");
}

Path obround(double w, double h)
{
    // A stadium: the hull of the two end circles.
    const double d = std::min(w, h);
    // For 10 by 4 the end circles have diameter 4 and centres at -3 and 3, so the hull spans -5 to
    // 5. Equal sides put both centres at the origin and give a circle.
    const Point a = w > h ? Point{-(w - d) / 2, 0} : Point{0, -(h - d) / 2};
    Path both = circle(a, d / 2);
    const Path other = circle({-a.x, -a.y}, d / 2);
    both.insert(both.end(), other.begin(), other.end());
    return convexHull(both);
}

Path polygon(double d, int n, double degrees)
{
    std::vector<Point> pts;
    for (int i = 0; i < n; ++i) {
        // The vertices lie on a circle of diameter d, the first at the given angle from the X
        // axis, the rest counter-clockwise.
        const double a = degrees * std::numbers::pi / 180 + 2 * std::numbers::pi * i / n;
        pts.push_back({d / 2 * std::cos(a), d / 2 * std::sin(a)});
    }
    return toPath(pts);
}

}  // namespace

std::vector<double> apertureValues(std::string_view text)
{
    std::vector<double> out;
    if (text.empty())
        return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find('X', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        double v = 0;
        const char* first = part.data();
        // std::from_chars takes a minus sign but not a plus.
        if (!part.empty() && part[0] == '+')
            ++first;
        const auto [stop, ec] = std::from_chars(first, part.data() + part.size(), v);
        // The whole part has to be consumed, so "1.5mm" is refused, as is the empty part in
        // "1XX2".
        if (part.empty() || ec != std::errc() || stop != part.data() + part.size() || !std::isfinite(v))
            throw Fault("\"" + std::string(part) + "\" is not a number");
        out.push_back(v);
        if (end == text.size() || end + 1 == text.size())  // older files may end the list with an X
            return out;
        start = end + 1;
    }
}

Aperture standardAperture(char kind, const std::vector<double>& v, double k)
{
    Aperture ap;
    ap.kindName = std::string(1, kind);
    Path shape;
    std::size_t hole = 0;  // index of the hole's diameter
    switch (kind) {
    case 'C':
        checkCount(kind, v, 1, 3);
        ap.kind = Aperture::Kind::Circle;
        ap.width = v[0] * k;
        shape = circle({0, 0}, ap.width / 2);
        hole = 1;
        break;
    case 'R':
    case 'O':
        checkCount(kind, v, 1, 4);
        ap.kind = kind == 'R' ? Aperture::Kind::Rectangle : Aperture::Kind::Other;
        ap.width = v[0] * k;
        ap.height = (v.size() > 1 ? v[1] : v[0]) * k;  // one value: a square (older files)
        if (ap.width > 0 && ap.height > 0)
            shape = kind == 'R' ? rectangle({0, 0}, ap.width, ap.height) : obround(ap.width, ap.height);
        hole = 2;
        break;
    case 'P':
        checkCount(kind, v, 2, 5);
        if (!(v[1] >= 3 && v[1] <= 12))
            throw Fault("the polygon aperture must have 3 to 12 vertices, not " + std::to_string(v[1]));
        if (v[0] > 0)
            shape = polygon(v[0] * k, static_cast<int>(v[1]), v.size() > 2 ? v[2] : 0.0);
        // Index 2 is the rotation, so a polygon with a hole has to state its angle, even when it
        // is 0.
        hole = 3;
        break;
    default:
        throw Fault(std::string("unknown aperture type ") + kind);
    }
    // For R, O and P, a side or diameter of zero or less leaves the shape unbuilt; the aperture
    // then keeps its name but has no image.
    if (shape.empty())
        return ap;
    Paths flash{shape};
    // The values from index hole onwards describe the hole: C with 1.5 and 0.5 gets a round one of
    // diameter 0.5, C with 1.5, 0.5 and 0.3 one of 0.5 by 0.3.
    if (v.size() > hole) {
        // A round hole, or (in older files) a rectangular one of two values.
        Path cut =
            v.size() > hole + 1 ? rectangle({0, 0}, v[hole] * k, v[hole + 1] * k) : circle({0, 0}, v[hole] * k / 2);
        if (!cut.empty()) {
            ClipperLib::Clipper clipper;
            clipper.AddPath(shape, ClipperLib::ptSubject, true);
            clipper.AddPath(cut, ClipperLib::ptClip, true);
            clipper.Execute(ClipperLib::ctDifference, flash, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        }
    }
    ap.image.push_back({true, std::move(flash), 0});
    return ap;
}

Aperture shapeAperture(std::string kindName, Paths shape)
{
    Aperture ap;
    ap.kindName = std::move(kindName);
    if (!shape.empty())
        ap.image.push_back({true, std::move(shape), 0});
    return ap;
}

}  // namespace korvelin::gerber
