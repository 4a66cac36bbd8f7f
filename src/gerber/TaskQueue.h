// Jobs that make more jobs as they go (a piece's levels of rings, each level's gaps, the pieces a
// level falls apart into), run by the thread that waits for them and by helper threads started
// once there is enough to share.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korvelin::gerber {

class TaskQueue {
public:
    TaskQueue() = default;
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;
    ~TaskQueue();

    // Adds a job; any thread may call it, also from within a job. Waiting jobs start by their
    // priority, the highest first (the costliest, so that none starts late and holds up the
    // end), and of equal priority in the order they came.
    void push(std::function<void()> job, double priority = 0);
    // Starts up to `helpers` threads beside the one in run(), once; later calls do nothing.
    void startHelpers(unsigned helpers);
    // Runs jobs on this thread until every job pushed, and every job they push, has ended, and
    // the helpers with them. After a job throws, jobs not yet started are dropped and the first
    // failure is rethrown here.
    void run();

private:
    void work();

    std::mutex guard_;
    std::condition_variable changed_;
    struct Waiting {
        double priority;
        std::size_t order;
        std::function<void()> job;
    };
    std::vector<Waiting> jobs_;  // a heap, the first job to start on top
    std::size_t pushed_ = 0;
    std::size_t running_ = 0;
    std::exception_ptr failure_;
    bool started_ = false;
    std::vector<std::thread> helpers_;
};

}  // namespace korvelin::gerber
