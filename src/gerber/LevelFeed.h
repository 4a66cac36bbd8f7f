// The levels of a piece's rings handed from the thread that makes them, one after another, to
// the threads that find the gaps between them meanwhile.
#pragma once

#include "gerber/Copper.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace korvelin::gerber {

// push() each level in order, and finish() after the last, also when making them failed, so that
// no thread waits for ever.
class LevelFeed {
public:
    void push(ClipperLib::Paths level)
    {
        {
            const std::lock_guard<std::mutex> lock(guard_);
            levels_.push_back(std::move(level));
        }
        changed_.notify_all();
    }
    void finish()
    {
        {
            const std::lock_guard<std::mutex> lock(guard_);
            done_ = true;
        }
        changed_.notify_all();
    }
    std::size_t size()
    {
        const std::lock_guard<std::mutex> lock(guard_);
        return levels_.size();
    }
    // Levels k and k + 1 once both are made or the rings ended; null where there is none. A
    // level, once made, stays where it is (a deque does not move its elements as it grows).
    std::pair<const ClipperLib::Paths*, const ClipperLib::Paths*> levelAndNext(std::size_t k)
    {
        std::unique_lock<std::mutex> lock(guard_);
        changed_.wait(lock, [&] { return done_ || levels_.size() > k + 1; });
        return {k < levels_.size() ? &levels_[k] : nullptr, k + 1 < levels_.size() ? &levels_[k + 1] : nullptr};
    }

private:
    std::mutex guard_;
    std::condition_variable changed_;
    std::deque<ClipperLib::Paths> levels_;
    bool done_ = false;
};

}  // namespace korvelin::gerber
