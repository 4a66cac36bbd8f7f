// Apertures (%AD, %AB): the shape a flash leaves, about its origin, and what a draw sweeps.
#pragma once

#include "gerber/Image.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvelin::gerber {

struct Aperture {
    // Draws may use circles (a stadium is swept) and rectangles (their hull at both ends).
    enum class Kind { Circle, Rectangle, Other };
    Kind kind = Kind::Other;
    std::string kindName;    // "C", "R", "O", "P", the macro's name or "block", for messages
    double width = 0;        // copper units: the circle's diameter, the rectangle's width
    double height = 0;       // the rectangle's height
    std::vector<Run> image;  // what a flash leaves, about the origin
};

// The values after the comma of %AD: "0.8X0.4" -> {0.8, 0.4}. Throws Fault when one is no number.
std::vector<double> apertureValues(std::string_view text);

// The standard apertures C, R, O and P, each with its optional round hole; values in file units.
Aperture standardAperture(char kind, const std::vector<double>& values, double unitsPerFileUnit);

// A shape made elsewhere (a macro) as an aperture.
Aperture shapeAperture(std::string kindName, ClipperLib::Paths shape);

}  // namespace korvelin::gerber
