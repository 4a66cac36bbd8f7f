/*
 * Copies a session's working data out as one value and later writes such a value back, which
 * undoes the changes made to that data in between. Both directions go through the five layer
 * images in one fixed order, so that kept pixels reach the image they came from.
 */
#include "workflow/Session.h"

namespace korvelin {

namespace {

std::array<LayerImage*, 5> layerImages(Images& images)
{
    return {&images.Image1, &images.Image2, &images.Image3, &images.Image4, &images.Image5};
}

}  // namespace

Session::Kept Session::keep()
{
    // The values fill Kept by position, so their order must match its fields; the empty braces
    // hold the pixels' place until the loop below.
    Kept kept{state.values(),
              {},
              images.WorkMask,
              stack.snapshot(),
              settings,
              workingFolder,
              tools.rows(),
              gerber_,
              loadStoppedAt_,
              loadNotDrawn_,
              picturePath_,
              drill_,
              bitmapMask_.pictureIndex()};
    const std::array<LayerImage*, 5> layers = layerImages(images);
    for (std::size_t i = 0; i < layers.size(); ++i)
        kept.pixels[i] = layers[i]->pixels();
    return kept;
}

void Session::restore(const Kept& kept)
{
    state.values() = kept.state;
    const std::array<LayerImage*, 5> layers = layerImages(images);
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers[i]->restore(kept.pixels[i]);
    images.WorkMask = kept.workMask;
    stack.restore(kept.layers);
    settings = kept.settings;
    workingFolder = kept.workingFolder;
    // The rows the state points to are kept in place; only those added since go.
    std::deque<ToolTable::Row>& rows = tools.rows();
    // Resizing a deque at its end leaves references to the remaining rows valid.
    rows.resize(kept.tools.size());
    std::copy(kept.tools.begin(), kept.tools.end(), rows.begin());
    gerber_ = kept.gerber;
    loadStoppedAt_ = kept.loadStoppedAt;
    loadNotDrawn_ = kept.loadNotDrawn;
    picturePath_ = kept.picturePath;
    drill_.restoreFindings(kept.drill);
    bitmapMask_.restorePicture(kept.picture);
}

}  // namespace korvelin
