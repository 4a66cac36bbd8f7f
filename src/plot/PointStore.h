// The points of a plot's paths, held side by side in a few large blocks: cutting, joining and
// writing a plot of a hundred thousand paths allocate (and fault in) a few blocks, not a vector a
// path. Blocks never move, so a path is a place in one and a count.
#pragma once

#include "plot/PlotReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <vector>

namespace korvelin::plot {

// Drawn with the pen down from its first point to its last; a single point is a dot. Its points
// belong to the PointStore that handed them out.
struct Path {
    XY* first = nullptr;
    std::uint32_t count = 0;
    // Whether drawing it the other way round steps the same positions (see drawsAlikeBothWays;
    // told by the cut).
    bool reversible = true;

    std::span<XY> points() const { return {first, count}; }
    XY front() const { return first[0]; }
    XY back() const { return first[count - 1]; }
};

class PointStore {
public:
    PointStore() = default;
    PointStore(PointStore&& other) noexcept;
    PointStore& operator=(PointStore&& other) noexcept;

    // Room for `count` points side by side, in a block of its own; safe on several threads.
    XY* allocate(std::size_t count);

    // The path being cut, a point at a time: when its block is full, the path so far moves on to
    // a fresh one.
    void add(XY p);
    // The path being cut is dropped, begun again at `p`.
    void restart(XY p);
    bool openEmpty() const { return open_ == 0; }
    std::span<const XY> open() const { return {tail_ + used_, open_}; }
    // The path being cut is closed; the next one begins after it.
    Path close(bool reversible);

private:
    // Raw room: a point is an aggregate of two doubles, there as soon as it is written; room
    // never written is never faulted in.
    struct Release {
        void operator()(XY* points) const { ::operator delete(points); }
    };
    using Block = std::unique_ptr<XY, Release>;
    std::vector<Block> blocks_;
    std::mutex guard_;  // over blocks_ while joins on several threads allocate
    // The block the cut adds to, its points closed and open.
    XY* tail_ = nullptr;
    std::size_t tailSize_ = 0, used_ = 0, open_ = 0;

    XY* newBlock(std::size_t count);
};

}  // namespace korvelin::plot
