#include "platform/WorkBudget.h"

#include <algorithm>
#include <string>

namespace korvelin {

namespace {
thread_local WorkBudget* current = nullptr;
std::atomic<bool> cancelRequested{false};
std::atomic<double> readShare{-1};
}  // namespace

// About 100 times the most that one job was measured to use, of every sample plot in the full
// HPGL mode with itself as a 16 px wide HPGL mask, every sample drill file, and the benchmark
// board K = 3 with its drill file and a 0.4 mm pen. The wide-stroke area is 100 times the
// samples' and 3.7 times the board K = 3 masked by itself 16 px wide (13.4 billion); the output
// counts the dumps too, which for that board with every dump come to 1.4 GB.
const WorkBudget::Limits WorkBudget::DefaultLimits = {
    5'000'000,       // fill strokes: kicad-laser with itself as the mask, 46 450
    600'000'000,     // fill pixels: pic_programmer B_Cu with itself as the mask, 5.9 million
    6'400'000'000,   // hole area: the board K = 3 with a 0.4 mm pen, 62.6 million
    50'000'000'000,  // wide-stroke area: pic_programmer B_Cu as its own mask 16 px wide, 526 million
    3'200'000'000,   // output bytes: the board K = 3's output, 31.9 MB
};

WorkBudget::WorkBudget(const Limits& limits) : limits_(limits), before_(current)
{
    current = this;
    cancelRequested = false;
    readShare = -1;
}

WorkBudget::~WorkBudget()
{
    current = before_;
}

bool WorkBudget::active()
{
    return current != nullptr;
}

void WorkBudget::poll()
{
    if (cancelRequested.load(std::memory_order_relaxed) && current)
        throw WorkCancelled();
}

void WorkBudget::reached(std::int64_t done, std::int64_t total)
{
    if (!current)
        return;
    poll();
    if (total > 0)
        readShare.store(double(std::clamp<std::int64_t>(done, 0, total)) / double(total), std::memory_order_relaxed);
}

double WorkBudget::progress()
{
    return readShare.load(std::memory_order_relaxed);
}

void WorkBudget::charge(Measure measure, std::int64_t amount)
{
    if (!current)
        return;
    poll();
    const std::size_t k = std::size_t(measure);
    std::int64_t& spent = current->spent_[k];
    const std::int64_t limit = current->limits_[k];
    spent = amount > limit - spent ? limit + 1 : spent + amount;
    if (spent > limit)
        throw WorkRefused(measure, limit);
}

void WorkBudget::require(Measure measure, std::int64_t amount)
{
    if (!current)
        return;
    const std::size_t k = std::size_t(measure);
    if (amount > current->limits_[k] - current->spent_[k])
        throw WorkRefused(measure, current->limits_[k]);
}

void WorkBudget::requestCancel()
{
    cancelRequested = true;
}

const char* measureName(WorkBudget::Measure measure)
{
    switch (measure) {
    case WorkBudget::Measure::FillStrokes:
        return "fill strokes";
    case WorkBudget::Measure::FillPixels:
        return "pixels of fill strokes";
    case WorkBudget::Measure::HoleArea:
        return "pixels of drill holes";
    case WorkBudget::Measure::WideStrokeArea:
        return "pixels of wide strokes";
    case WorkBudget::Measure::OutputBytes:
        break;
    }
    return "bytes of output";
}

WorkRefused::WorkRefused(WorkBudget::Measure measure, std::int64_t limit)
    : Error("Work limit reached: more than " + std::to_string(limit) + " " + measureName(measure))
{
}

WorkCancelled::WorkCancelled() : Error("Work cancelled") {}

}  // namespace korvelin
