// Work cut into numbered shares, independent of each other.
#pragma once

#include "platform/Parallel.h"

#include <algorithm>
#include <cstddef>
#include <functional>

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
    forEachIndexInParallel(count, job);
}

// Runs job(k) for every k below `count`, `perShare` consecutive ones a share, each share on one
// thread (see forEachShare): for steps that do too little for each k to be worth a thread each.
inline void forEachInShares(std::size_t count, std::size_t perShare, const std::function<void(std::size_t)>& job,
                            bool parallel = true)
{
    forEachShare((count + perShare - 1) / perShare,
                 [&](std::size_t share) {
                     const std::size_t end = std::min(count, (share + 1) * perShare);
                     for (std::size_t k = share * perShare; k < end; ++k)
                         job(k);
                 },
                 parallel);
}

}  // namespace korvelin::plot
