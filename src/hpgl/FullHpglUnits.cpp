// The full HPGL mode's coordinate system: user units (SC) between the scaling points (IP), and
// the rotation of the whole system (RO).
#include "hpgl/FullHpgl.h"
#include "platform/Convert.h"

#include <algorithm>
#include <cmath>

namespace korvelin {

bool FullHpgl::setScalingPoints(const std::vector<long double>& n)
{
    if (n.empty()) {
        p1p2_.reset();  // the plotter's own points
    } else if (n.size() == 2) {
        // P1 moves; P2 keeps its distance from it.
        const auto p = scalingPoints();
        p1p2_ = {n[0], n[1], p[2] + n[0] - p[0], p[3] + n[1] - p[1]};
    } else if (n.size() == 4) {
        p1p2_ = {n[0], n[1], n[2], n[3]};
    } else {
        return false;
    }
    return true;
}

bool FullHpgl::setUserUnits(const std::vector<long double>& n)
{
    if (n.empty()) {
        userUnits_.reset();
        return true;
    }
    if (n.size() < 4 || n.size() > 7)
        return false;
    UserUnits u{n[0], n[1], n[2], n[3]};
    if (n.size() > 4) {
        if (n[4] != std::trunc(n[4]))
            return false;
        u.type = int(n[4]);
        const bool fits = u.type == 1 ? n.size() == 5 || n.size() == 7 : (u.type == 0 || u.type == 2) && n.size() == 5;
        if (!fits)
            return false;
        if (n.size() == 7) {
            u.left = n[5];
            u.bottom = n[6];
        }
    }
    // Type 2 holds a factor in xmax and ymax; the others a range, which must not be empty.
    if (u.type == 2 ? (u.xmax == 0 || u.ymax == 0) : (u.xmax == u.xmin || u.ymax == u.ymin))
        return false;
    userUnits_ = u;
    return true;
}

bool FullHpgl::setRotation(const std::vector<long double>& n)
{
    const long double angle = n.empty() ? 0 : n[0];
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270)
        return false;
    rotation_ = int(angle);
    return true;
}

bool FullHpgl::unitsArePlotterUnits() const
{
    if (!userUnits_)
        return true;
    if (!p1p2_ || userUnits_->type != 0)
        return false;
    const auto& [p1x, p1y, p2x, p2y] = *p1p2_;
    const UserUnits& u = *userUnits_;
    return p1x == u.xmin && p2x - p1x == u.xmax - u.xmin && p1y == u.ymin && p2y - p1y == u.ymax - u.ymin;
}

namespace {

// The scale and offset of one axis of user units.
struct Axis {
    long double factor;
    long double origin;  // the plotter coordinate of the user coordinate 0
};

}  // namespace

RealPoint FullHpgl::frame(RealPoint p) const
{
    if (!userUnits_)
        return p;
    const auto [p1x, p1y, p2x, p2y] = scalingPoints();
    const UserUnits& u = *userUnits_;
    Axis x{0, 0};
    Axis y{0, 0};
    if (u.type == 2) {
        x = {u.xmax, p1x - u.xmin * u.xmax};
        y = {u.ymax, p1y - u.ymin * u.ymax};
    } else {
        const long double fx = (p2x - p1x) / (u.xmax - u.xmin);
        const long double fy = (p2y - p1y) / (u.ymax - u.ymin);
        long double sx = fx;
        long double sy = fy;
        long double spareX = 0;
        long double spareY = 0;
        if (u.type == 1) {
            // The same scale on both axes, the smaller one; the room left over is shared out.
            const long double f = std::min(std::fabs(fx), std::fabs(fy));
            sx = std::copysign(f, fx);
            sy = std::copysign(f, fy);
            spareX = (p2x - p1x - sx * (u.xmax - u.xmin)) * u.left / 100;
            spareY = (p2y - p1y - sy * (u.ymax - u.ymin)) * u.bottom / 100;
        }
        x = {sx, p1x + spareX - u.xmin * sx};
        y = {sy, p1y + spareY - u.ymin * sy};
    }
    return {x.origin + p.x * x.factor, y.origin + p.y * y.factor};
}

RealPoint FullHpgl::user(RealPoint f) const
{
    if (!userUnits_)
        return f;
    // The mapping is affine on each axis: two points give it back.
    const RealPoint zero = frame({0, 0});
    const RealPoint one = frame({1, 1});
    return {(f.x - zero.x) / (one.x - zero.x), (f.y - zero.y) / (one.y - zero.y)};
}

RealPoint FullHpgl::rotated(RealPoint p) const
{
    if (rotation_ == 0)
        return p;
    // The system turns about the page: its origin goes to the corner the rotation brings to the
    // lower left. The page is the plot size PS sets, else the room around the scaling points.
    const auto [p1x, p1y, p2x, p2y] = scalingPoints();
    const long double width = plotSize_ ? (*plotSize_)[0] : p2x + p1x;
    const long double height = plotSize_ ? (*plotSize_)[1] : p2y + p1y;
    switch (rotation_) {
    case 90:
        return {width - p.y, p.x};
    case 180:
        return {width - p.x, height - p.y};
    default:
        return {p.y, height - p.x};
    }
}

Point FullHpgl::framePixel(RealPoint f) const
{
    const RealPoint p = rotated(f);
    return {roundHalfEven(p.x / scale_), roundHalfEven(p.y / scale_)};
}

RealPoint FullHpgl::pixelExact(RealPoint p) const
{
    const RealPoint r = rotated(frame(p));
    return {r.x / scale_, r.y / scale_};
}

}  // namespace korvelin
