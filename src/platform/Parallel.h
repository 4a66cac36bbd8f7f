// Work spread over the machine's cores, for jobs independent of each other: the pieces of a
// board's copper, planned one by one, or the parts of a search whose results are put together
// in a fixed order afterwards.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace korvelin {

// Calls job(order[k]) for every k, on up to as many threads as the machine has cores, each
// thread taking the next index of `order` when it is done (put the costliest first). Returns
// when all are done. After a job throws, no further job starts (a refused plan need not be
// finished), and the exception is rethrown here; of several, the one of the smallest index.
void forEachInParallel(const std::vector<std::size_t>& order, const std::function<void(std::size_t)>& job);
// The same for every k below `count`, in that order.
void forEachIndexInParallel(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace korvelin
