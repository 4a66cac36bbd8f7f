// The work one job may do, summed over the whole job and not only per piece: a small file that
// repeats a large fill, hole or wide stroke thousands of times would otherwise cost minutes and
// gigabytes. Each limit lies far above what any real board needs (see DefaultLimits).
//
// A budget counts while it lives, on its own thread (the innermost one counts); without one the
// charges cost nothing and refuse nothing. The same points of the work also see a request to
// cancel it, from any thread.
#pragma once

#include "platform/Errors.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace korvelin {

class WorkBudget {
public:
    enum class Measure {
        FillStrokes,     // strokes of fill hatching
        FillPixels,      // the length of those strokes, in pixels
        HoleArea,        // the pixels of the drill holes drawn, clipped to their layer
        WideStrokeArea,  // the pixels a wide pen covers (an HPGL mask drawn with its line width)
        OutputBytes,     // the bytes of the output and of the pictures dumped beside it
    };
    static constexpr std::size_t MeasureCount = 5;
    using Limits = std::array<std::int64_t, MeasureCount>;
    // About 100 times what the largest sample and benchmark board uses in one job.
    static const Limits DefaultLimits;

    explicit WorkBudget(const Limits& limits = DefaultLimits);
    ~WorkBudget();
    WorkBudget(const WorkBudget&) = delete;
    WorkBudget& operator=(const WorkBudget&) = delete;

    // Adds `amount` to the current budget's measure; throws WorkRefused past its limit, and
    // WorkCancelled when the work was asked to stop.
    static void charge(Measure measure, std::int64_t amount);
    // Throws WorkRefused when `amount` more would pass the limit, charging nothing: for work
    // whose whole cost is known before it starts.
    static void require(Measure measure, std::int64_t amount);
    // Throws WorkCancelled when the work was asked to stop; for work that charges nothing.
    static void poll();
    // As poll, telling how far the work has read the file it reads: `done` of `total` bytes.
    static void reached(std::int64_t done, std::int64_t total);
    // The share of its file the work under way last said it had read, 0 to 1; below 0 when it
    // has said nothing since its budget started. Read from any thread.
    static double progress();

    // Whether a budget counts on this thread.
    static bool active();

    std::int64_t spent(Measure measure) const { return spent_[std::size_t(measure)]; }
    void setLimit(Measure measure, std::int64_t limit) { limits_[std::size_t(measure)] = limit; }

    // Asks the work under way, on whatever thread, to stop at its next charge or poll. Cleared
    // when a budget starts.
    static void requestCancel();

private:
    Limits limits_;
    Limits spent_{};
    WorkBudget* before_;
};

// Work past a limit of the budget: "Work limit reached: more than 50000000 fill strokes".
class WorkRefused : public Error {
public:
    WorkRefused(WorkBudget::Measure measure, std::int64_t limit);
};

// Work stopped at the user's request: "Work cancelled".
class WorkCancelled : public Error {
public:
    WorkCancelled();
};

// What a measure counts, as the messages name it: "fill strokes".
const char* measureName(WorkBudget::Measure measure);

}  // namespace korvelin
