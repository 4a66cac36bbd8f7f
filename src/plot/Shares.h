// Work cut into numbered shares, independent of each other.
#pragma once

#include "platform/Parallel.h"

#include <cstddef>
#include <functional>
#include <numeric>
#include <vector>

namespace korvelin::plot {

// Runs job(k) for every k below `count`: on several threads, or in turn on this one when not
// `parallel` (work that runs beside other work of its kind already).
inline void forEachShare(std::size_t count, const std::function<void(std::size_t)>& job, bool parallel = true)
{
    if (!parallel) {
        for (std::size_t k = 0; k < count; ++k)
            job(k);
        return;
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    forEachInParallel(order, job);
}

}  // namespace korvelin::plot
