#include "app/window/LayerCache.h"

#include <QMetaObject>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <thread>

namespace korvelin::window {

namespace {

// The reduced levels a layer keeps: the one shown and the one shown before, which stands in
// while the next is made.
constexpr std::size_t KeptLevels = 2;

int log2Of(int factor)
{
    return std::bit_width(unsigned(std::max(factor, 1))) - 1;
}

}  // namespace

LayerCache::LayerCache(QObject* owner, std::function<void()> ready) : owner_(owner), ready_(std::move(ready))
{
    pool_.setMaxThreadCount(int(std::clamp(std::thread::hardware_concurrency(), 1U, 4U)));
}

LayerCache::~LayerCache()
{
    pool_.waitForDone();
}

std::vector<LayerCache::Entry>::iterator LayerCache::findEntry(const LayerImage* image)
{
    return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.image == image; });
}

LayerCache::Entry& LayerCache::entryFor(const LayerImage& image, bool transparent)
{
    auto found = findEntry(&image);
    if (found == entries_.end()) {
        entries_.push_back(Entry{});
        found = entries_.end() - 1;
        found->image = &image;
    }
    Entry& entry = *found;
    if (!entry.full || !entry.full->showsPixelsOf(image, transparent)) {
        // The old level may hold the last share of the layer's old pixels.
        std::vector<Level> dropped{std::move(entry.full)};
        for (auto& [factor, level] : entry.reduced)
            dropped.push_back(std::move(level));
        releaseElsewhere(std::move(dropped));
        entry.full = std::make_shared<const ScreenLevel>(image, transparent);
        ++entry.version;
        entry.reduced.clear();
        entry.making.clear();
        entry.failed.clear();
    }
    return entry;
}

LayerCache::Level LayerCache::fullOf(const LayerImage& image, bool transparent)
{
    return entryFor(image, transparent).full;
}

LayerCache::Found LayerCache::reducedOf(const LayerImage& image, bool transparent, int factor)
{
    Entry& entry = entryFor(image, transparent);
    if (factor <= 1)
        return {entry.full, 1};
    std::erase(entry.recent, factor);
    entry.recent.insert(entry.recent.begin(), factor);
    if (const auto found = entry.reduced.find(factor); found != entry.reduced.end())
        return {found->second, factor};
    if (!entry.making.contains(factor) && !entry.failed.contains(factor)) {
        entry.making.insert(factor);
        const Level full = entry.full;
        const std::uint64_t version = entry.version;
        const LayerImage* layer = &image;
        runElsewhere([this, full, factor, version, layer]() -> std::function<void()> {
            Level made;
            try {
                made = std::make_shared<const ScreenLevel>(full->reduced(factor));
            } catch (...) {
                // Memory ran out: the view goes on showing the level it has.
            }
            return [this, layer, version, factor, made] { reductionDone(layer, version, factor, made); };
        });
    }
    return nearest(entry, factor);
}

LayerCache::Found LayerCache::nearest(const Entry& entry, int factor)
{
    Found best;
    int bestDistance = 0;
    const auto consider = [&](const Level& level, int levelFactor) {
        const int distance = std::abs(log2Of(levelFactor) - log2Of(factor));
        if (!best.level || distance < bestDistance) {
            best = {level, levelFactor};
            bestDistance = distance;
        }
    };
    for (const auto& [levelFactor, level] : entry.reduced)
        consider(level, levelFactor);
    if (!best.level)
        consider(entry.full, 1);
    return best;
}

void LayerCache::reductionDone(const LayerImage* image, std::uint64_t version, int factor, Level made)
{
    const auto found = findEntry(image);
    if (found == entries_.end() || found->version != version)
        return;  // the raster changed meanwhile; the reduction is of pixels no longer shown
    Entry& entry = *found;
    entry.making.erase(factor);
    if (!made) {
        entry.failed.insert(factor);
        return;
    }
    entry.reduced[factor] = std::move(made);
    ++conversions_;
    // Only the levels shown last are kept.
    std::vector<Level> dropped;
    for (auto level = entry.reduced.begin(); level != entry.reduced.end();) {
        const auto rank = std::find(entry.recent.begin(), entry.recent.end(), level->first);
        if (rank == entry.recent.end() || std::size_t(rank - entry.recent.begin()) >= KeptLevels) {
            dropped.push_back(std::move(level->second));
            level = entry.reduced.erase(level);
        } else {
            ++level;
        }
    }
    if (entry.recent.size() > KeptLevels)
        entry.recent.resize(KeptLevels);
    releaseElsewhere(std::move(dropped));
}

// Handing a level of a hundred megabytes back to the system takes tens of milliseconds: levels
// no longer shown are freed on another thread.
void LayerCache::releaseElsewhere(std::vector<Level> levels)
{
    if (!levels.empty())
        pool_.start([levels = std::move(levels)]() mutable { levels.clear(); });
}

void LayerCache::runElsewhere(std::function<std::function<void()>()> work)
{
    ++running_;
    pool_.start([this, work = std::move(work)] {
        std::function<void()> then = work();
        // Queued to the owner, which outlives the pool: the pool is waited for first.
        QMetaObject::invokeMethod(
            owner_,
            [this, then = std::move(then)] {
                --running_;
                if (then)
                    then();
                ready_();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace korvelin::window
