// The areas an output pass filled with hatching, in pixels, in the order it filled them.
#pragma once

#include "hpgl/PolygonFill.h"

#include <vector>

namespace korvelin {

struct FilledArea {
    Rings rings;
    FillRule rule = FillRule::EvenOdd;
};

struct FillAreas {
    std::vector<FilledArea> areas;
};

}  // namespace korvelin
