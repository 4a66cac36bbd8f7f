// The layers' pixels as the screen shows them: each layer's 1:1 level, and one reduced level
// for each of the last zoom-out levels shown, kept until its raster changes. Reducing a layer
// of the dense boards takes a tenth of a second to a second, so reductions are made on other
// threads; until one is ready, the view shows the nearest level at hand.
#pragma once

#include "app/window/ScreenLevel.h"

#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace korvelin::window {

class LayerCache {
public:
    using Level = std::shared_ptr<const ScreenLevel>;

    // `ready` is called on the owner's thread each time work made on another thread is done.
    LayerCache(QObject* owner, std::function<void()> ready);
    // Waits for the reductions still being made.
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // The layer's pixels as they are now, at 1:1.
    Level fullOf(const LayerImage& image, bool transparent);

    // A level to show the layer reduced by `factor`, and the reduction it is at: the layer's own
    // reduction when made; otherwise that is started on another thread and the nearest level at
    // hand is given.
    struct Found {
        Level level;
        int factor = 1;
    };
    Found reducedOf(const LayerImage& image, bool transparent, int factor);

    // Runs `work` on another thread, then what it returns on the owner's thread.
    void runElsewhere(std::function<std::function<void()>()> work);
    // Whether work started with runElsewhere (reductions included) is not yet done.
    bool busy() const { return running_ > 0; }

    // How many reductions were made; lets tests see that unchanged rasters are not reduced again.
    int conversions() const { return conversions_; }

private:
    struct Entry {
        const LayerImage* image = nullptr;
        Level full;
        std::uint64_t version = 0;     // counts the changes of the raster
        std::map<int, Level> reduced;  // by factor
        std::set<int> making;          // factors being reduced
        std::set<int> failed;          // factors whose reduction failed (memory ran out)
        std::vector<int> recent;       // factors asked for, the latest first
    };
    QObject* owner_;
    std::function<void()> ready_;
    std::vector<Entry> entries_;
    int conversions_ = 0;
    int running_ = 0;
    QThreadPool pool_;  // last: destroyed, and so waited for, first

    // The layer's entry, or entries_.end().
    std::vector<Entry>::iterator findEntry(const LayerImage* image);
    Entry& entryFor(const LayerImage& image, bool transparent);
    void reductionDone(const LayerImage* image, std::uint64_t version, int factor, Level made);
    static Found nearest(const Entry& entry, int factor);
    void releaseElsewhere(std::vector<Level> levels);
};

}  // namespace korvelin::window
