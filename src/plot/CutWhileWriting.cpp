/*
 * Queues the writer's pieces for one worker thread, which takes them off in order and feeds them
 * to cutter_. The mutex covers pieces_ and ended_; cutter_ and failure_ need no lock, because
 * finish() touches them after the join.
 */
#include "plot/CutWhileWriting.h"

#include <utility>

namespace korvelin::plot {

CutWhileWriting::CutWhileWriting()
{
    thread_ = std::thread([this] { work(); });
}

CutWhileWriting::~CutWhileWriting()
{
    if (!thread_.joinable())
        return;
    {
        // Emptying the queue lets the thread leave after the piece it has in hand.
        const std::lock_guard<std::mutex> lock(guard_);
        pieces_.clear();
    }
    end();
}

PlotPaths CutWhileWriting::finish()
{
    end();
    if (failure_)
        std::rethrow_exception(failure_);
    return cutter_.finish();
}

void CutWhileWriting::read(std::string piece)
{
    if (piece.empty())
        return;
    {
        const std::lock_guard<std::mutex> lock(guard_);
        pieces_.push_back(std::move(piece));
    }
    ready_.notify_one();
}

void CutWhileWriting::end()
{
    {
        const std::lock_guard<std::mutex> lock(guard_);
        ended_ = true;
    }
    ready_.notify_one();
    thread_.join();
}

void CutWhileWriting::work()
{
    for (;;) {
        std::string piece;
        {
            std::unique_lock<std::mutex> lock(guard_);
            ready_.wait(lock, [this] { return !pieces_.empty() || ended_; });
            // An ended writer is not enough to leave: what is still queued gets read first.
            if (pieces_.empty())
                return;
            piece = std::move(pieces_.front());
            pieces_.pop_front();
        }
        if (failure_)
            continue;  // the rest is dropped: finish() reports the failure
        try {
            cutter_.read(piece);
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
}

}  // namespace korvelin::plot
