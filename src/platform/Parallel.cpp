#include "platform/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <numeric>
#include <thread>

namespace korvelin {

namespace {

// More threads than this gain little: the polygon library allocates heavily, and the
// allocator's arenas become the limit; the searches over a plot's paths are bound by memory.
constexpr unsigned MaxThreads = 8;

}  // namespace

void forEachInParallel(const std::vector<std::size_t>& order, const std::function<void(std::size_t)>& job)
{
    const auto threads = static_cast<std::size_t>(
        std::min<unsigned>({std::max(1u, std::thread::hardware_concurrency()), MaxThreads,
                            static_cast<unsigned>(std::min<std::size_t>(order.size(), MaxThreads))}));
    std::atomic<std::size_t> next{0};
    std::mutex guard;
    std::map<std::size_t, std::exception_ptr> failures;
    std::atomic<bool> failed{false};
    const auto work = [&] {
        // A job taken is run: every job before one that failed has run too.
        while (!failed) {
            const std::size_t k = next++;
            if (k >= order.size())
                break;
            try {
                job(order[k]);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(guard);
                failures.emplace(order[k], std::current_exception());
                failed = true;
            }
        }
    };
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        pool.reserve(threads - 1);
        for (std::size_t t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread& t : pool)
            t.join();
    }
    if (!failures.empty())
        std::rethrow_exception(failures.begin()->second);
}

void forEachIndexInParallel(std::size_t count, const std::function<void(std::size_t)>& job)
{
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    forEachInParallel(order, job);
}

}  // namespace korvelin
