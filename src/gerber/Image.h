// An image under construction: runs of dark or clear shapes in file order. Shapes of one run are
// united in one go (in batches when there are many); a clear run is cut from everything before it.
#pragma once

#include "gerber/Copper.h"
#include "gerber/Fault.h"

#include <cstddef>
#include <vector>

namespace korvelin::gerber {

// Counts every polygon point made for one layer, so that a hostile file stops at a clear error
// rather than exhausting memory.
class PointBudget {
public:
    explicit PointBudget(std::size_t limit = MaxLayerPoints) : limit_(limit) {}
    std::size_t limit() const { return limit_; }
    void spend(std::size_t points);
    // Refuses beforehand what would overrun the budget (copies made in bulk).
    void check(std::size_t points, std::size_t times) const;

private:
    std::size_t limit_;
    std::size_t spent_ = 0;
};

struct Run {
    bool dark = true;
    ClipperLib::Paths shapes;  // counter-clockwise outlines, clockwise holes (non-zero winding)
    std::size_t pending = 0;   // points added since the run was last united
};

class Image {
public:
    // A folding image (the layer itself) merges its runs as it goes; an image that is replayed
    // later (a block, a step-and-repeat) keeps them, since its clear runs cut whatever lies below.
    Image(PointBudget& budget, bool folding) : budget_(&budget), folding_(folding) {}

    void add(bool dark, ClipperLib::Paths shapes);
    void add(bool dark, ClipperLib::Path shape);

    const std::vector<Run>& runs() const { return runs_; }
    // Each run's shapes united into a single set.
    std::vector<Run> takeRuns();
    // The final picture: dark runs united, clear runs cut, in order.
    ClipperLib::Paths flatten() const;

private:
    PointBudget* budget_;
    bool folding_;
    std::vector<Run> runs_;
};

// The union of non-zero shapes.
ClipperLib::Paths uniteShapes(const ClipperLib::Paths& shapes);

}  // namespace korvelin::gerber
