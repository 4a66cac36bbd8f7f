// A plot cut into its paths while it is being written: the pieces handed over are read in order
// on a thread of their own, so the writer hardly waits for the cut.
#pragma once

#include "plot/PlotPaths.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace korvelin::plot {

class CutWhileWriting {
public:
    CutWhileWriting();
    // Without finish() (the writing failed): the thread stops and the paths are dropped.
    ~CutWhileWriting();
    CutWhileWriting(const CutWhileWriting&) = delete;
    CutWhileWriting& operator=(const CutWhileWriting&) = delete;

    // About this many bytes a piece: few enough hand-overs to cost nothing, and the last piece,
    // read after the writing ended, small.
    static constexpr std::size_t PieceBytes = std::size_t(1) << 16;

    // The next piece of the plot: whole commands.
    void read(std::string piece);
    // The paths of every piece handed over: the same as cutIntoPaths of their whole text.
    PlotPaths finish();

private:
    PathCutter cutter_;
    std::mutex guard_;
    std::condition_variable ready_;
    std::deque<std::string> pieces_;
    bool ended_ = false;
    std::exception_ptr failure_;  // the thread's, read after it ended
    std::thread thread_;

    void end();
    void work();
};

}  // namespace korvelin::plot
