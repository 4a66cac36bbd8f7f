// The minor axis of a stepped segment. Step i (1..major span) moves the minor coordinate to
//     c(i) = ((10 x i x minor) div major + 5) div 10,
// i x minor / major rounded to the nearest integer with halves up. Because the outer division
// is by an integer, the inner floor drops out: c(i) = floor((2 x i x minor + major) / (2 x major)).
// MinorStepper carries that quotient's remainder from step to step, so a segment costs one
// division at its first step instead of one per step.
//
// Spans reach 2^32 - 1 (segments between the extremes of 32-bit coordinates): the remainder stays
// below 2^34 and fits 64 bits; only the start, i x minor, needs 128.
#pragma once

#include "platform/WideInt.h"

#include <cstdint>

namespace korvelin {

class MinorStepper {
public:
    using Wide = WideInt;

    // Positioned at step i of a segment with these spans (major > 0, 0 <= minor <= major,
    // 0 <= i <= major).
    MinorStepper(std::int64_t major, std::int64_t minor, std::int64_t i) : twoMajor_(2 * major), twoMinor_(2 * minor)
    {
        const Wide numerator = Wide(twoMinor_) * i + major;
        covered_ = std::int64_t(numerator / twoMajor_);
        rest_ = std::int64_t(numerator % twoMajor_);
    }

    // The first step i >= 0 at which c(i) reaches k (0 <= k <= minor): c(i) >= k exactly when
    // 2 x i x minor >= (2k - 1) x major.
    static std::int64_t firstStepReaching(std::int64_t major, std::int64_t minor, std::int64_t k)
    {
        if (k <= 0)
            return 0;
        const Wide needed = Wide(2 * k - 1) * major;
        const Wide per = Wide(2) * minor;
        return std::int64_t((needed + per - 1) / per);
    }

    std::int64_t covered() const { return covered_; }

    // Moves to the next step; true when the minor coordinate moves with it (never by more than 1,
    // since minor <= major).
    bool next()
    {
        rest_ += twoMinor_;
        if (rest_ < twoMajor_)
            return false;
        rest_ -= twoMajor_;
        ++covered_;
        return true;
    }

private:
    std::int64_t twoMajor_;
    std::int64_t twoMinor_;
    std::int64_t covered_ = 0;
    std::int64_t rest_ = 0;  // (2 x i x minor + major) mod (2 x major)
};

}  // namespace korvelin
