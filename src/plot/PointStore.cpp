/*
 * Hands out room for points from blocks that blocks_ owns. The open path grows at the tail's end
 * through add, and close turns it into a Path and moves used_ past it.
 */
#include "plot/PointStore.h"

#include <algorithm>
#include <new>
#include <utility>

namespace korvelin::plot {

namespace {

// Points a block the cut adds to holds (1 MiB): paths longer than this get a block of their own.
constexpr std::size_t CutBlockPoints = std::size_t(1) << 16;

}  // namespace

PointStore::PointStore(PointStore&& other) noexcept
{
    *this = std::move(other);
}

PointStore& PointStore::operator=(PointStore&& other) noexcept
{
    blocks_ = std::move(other.blocks_);
    // The tail fields are zeroed in other, so its next add takes a new block instead of writing
    // into one given away.
    tail_ = std::exchange(other.tail_, nullptr);
    tailSize_ = std::exchange(other.tailSize_, 0);
    used_ = std::exchange(other.used_, 0);
    open_ = std::exchange(other.open_, 0);
    return *this;
}

XY* PointStore::newBlock(std::size_t count)
{
    Block block(static_cast<XY*>(::operator new(count * sizeof(XY))));
    XY* points = block.get();
    const std::lock_guard<std::mutex> lock(guard_);
    blocks_.push_back(std::move(block));
    return points;
}

XY* PointStore::allocate(std::size_t count)
{
    return newBlock(std::max<std::size_t>(count, 1));
}

void PointStore::add(XY p)
{
    if (used_ + open_ == tailSize_) {
        // Twice the open points leaves room to grow: 65536 open points filling a block move to one
        // of 131072. The old block stays in blocks_, so closed paths in it remain valid.
        const std::size_t size = std::max(CutBlockPoints, 2 * open_);
        XY* fresh = newBlock(size);
        std::copy_n(tail_ + used_, open_, fresh);
        tail_ = fresh;
        tailSize_ = size;
        used_ = 0;
    }
    tail_[used_ + open_++] = p;
}

void PointStore::restart(XY p)
{
    open_ = 0;
    add(p);
}

Path PointStore::close(bool reversible)
{
    const Path path{tail_ + used_, std::uint32_t(open_), reversible};
    used_ += open_;
    open_ = 0;
    return path;
}

}  // namespace korvelin::plot
