/*
 * Runs jobs from one shared heap on the thread in run() and on the helper threads, which all loop
 * in work(). The mutex covers the heap, the counters and the first failure, and is released while
 * a job runs so that the job can push more. A thread leaves its loop only when the heap is empty
 * and no job is running.
 */
#include "gerber/TaskQueue.h"

#include <algorithm>
#include <utility>

namespace korvelin::gerber {

// Drops the waiting jobs, then joins helpers that run() has not taken: destroying a joinable
// std::thread would end the program.
TaskQueue::~TaskQueue()
{
    {
        const std::lock_guard<std::mutex> lock(guard_);
        jobs_.clear();
    }
    changed_.notify_all();
    for (std::thread& t : helpers_)
        if (t.joinable())
            t.join();
}

namespace {

template <class Waiting>
bool startsLater(const Waiting& a, const Waiting& b)
{
    // The heap keeps its greatest element on top, so "less" means "starts later": of two jobs with
    // equal priority, the one with the higher order number.
    return a.priority != b.priority ? a.priority < b.priority : a.order > b.order;
}

}  // namespace

void TaskQueue::push(std::function<void()> job, double priority)
{
    {
        const std::lock_guard<std::mutex> lock(guard_);
        if (failure_)
            return;
        jobs_.push_back({priority, pushed_++, std::move(job)});
        std::push_heap(jobs_.begin(), jobs_.end(), startsLater<Waiting>);
    }
    changed_.notify_one();
}

void TaskQueue::startHelpers(unsigned helpers)
{
    const std::lock_guard<std::mutex> lock(guard_);
    if (started_)
        return;
    started_ = true;
    for (unsigned t = 0; t < helpers; ++t)
        helpers_.emplace_back([this] { work(); });
}

// Takes jobs until there are none and none running that could push more.
void TaskQueue::work()
{
    std::unique_lock<std::mutex> lock(guard_);
    for (;;) {
        // An empty heap is not the end while a job runs, since that job may still push.
        changed_.wait(lock, [&] { return !jobs_.empty() || running_ == 0; });
        if (jobs_.empty())
            break;
        std::pop_heap(jobs_.begin(), jobs_.end(), startsLater<Waiting>);
        std::function<void()> job = std::move(jobs_.back().job);
        jobs_.pop_back();
        ++running_;
        lock.unlock();
        std::exception_ptr failed;
        try {
            job();
        } catch (...) {
            failed = std::current_exception();
        }
        job = nullptr;  // what the job holds goes before the others may see the queue done
        lock.lock();
        --running_;
        if (failed && !failure_) {
            failure_ = failed;
            jobs_.clear();
        }
        if (running_ == 0 || !jobs_.empty())
            changed_.notify_all();
    }
    changed_.notify_all();
}

void TaskQueue::run()
{
    work();
    std::vector<std::thread> helpers;
    {
        // Taken out under the lock but joined without it, because the helpers need the mutex to
        // finish.
        const std::lock_guard<std::mutex> lock(guard_);
        helpers.swap(helpers_);
    }
    for (std::thread& t : helpers)
        t.join();
    const std::lock_guard<std::mutex> lock(guard_);
    if (failure_)
        std::rethrow_exception(failure_);
}

}  // namespace korvelin::gerber
