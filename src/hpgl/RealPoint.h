// A point in real coordinates: plotter units before scaling, or pixels before rounding.
#pragma once

namespace korvelin {

struct RealPoint {
    long double x = 0;
    long double y = 0;
    bool operator==(const RealPoint&) const = default;
};

}  // namespace korvelin
