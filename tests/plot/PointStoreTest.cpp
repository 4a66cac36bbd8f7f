// Paths cut a point at a time into the store keep their points while later paths fill blocks and
// open new ones, a path longer than a block included; joined points get room of their own.
#include "plot/PointStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvelin::test {
namespace {

using plot::XY;

// Point k of path i: different for every path and place.
XY pointOf(std::size_t i, std::size_t k)
{
    return {double(i), double(k)};
}

void expectPointsOf(const plot::Path& path, std::size_t i, std::size_t count)
{
    ASSERT_EQ(path.count, count) << "path " << i;
    for (std::size_t k = 0; k < count; ++k)
        ASSERT_EQ(path.first[k], pointOf(i, k)) << "path " << i << ", point " << k;
}

TEST(PointStore, PathsKeepTheirPointsAcrossBlocksOfTheCut)
{
    // Lengths around a block's 65 536 points, so that a path ends at, crosses and outgrows a
    // block's end, and a path dropped half way whose room is taken again.
    const std::vector<std::size_t> lengths = {3, 65530, 1, 10, 65536, 65537, 200000, 2, 70000, 5};
    plot::PointStore store;
    std::vector<plot::Path> paths;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        store.restart({-1, -1});
        for (int k = 0; k < 7; ++k)
            store.add({-2, -2});
        store.restart(pointOf(i, 0));
        EXPECT_FALSE(store.openEmpty());
        for (std::size_t k = 1; k < lengths[i]; ++k)
            store.add(pointOf(i, k));
        ASSERT_EQ(store.open().size(), lengths[i]);
        EXPECT_EQ(store.open().back(), pointOf(i, lengths[i] - 1));
        paths.push_back(store.close(i % 2 == 0));
        EXPECT_TRUE(store.openEmpty());
    }
    const plot::PointStore moved = std::move(store);  // the plot is handed on: its points stay put
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        expectPointsOf(paths[i], i, lengths[i]);
        EXPECT_EQ(paths[i].reversible, i % 2 == 0);
        EXPECT_EQ(paths[i].front(), pointOf(i, 0));
        EXPECT_EQ(paths[i].back(), pointOf(i, lengths[i] - 1));
    }
}

TEST(PointStore, RoomAllocatedLeavesTheCutsPointsAlone)
{
    plot::PointStore store;
    store.restart(pointOf(0, 0));
    store.add(pointOf(0, 1));
    const plot::Path cut = store.close(true);
    XY* room = store.allocate(100000);
    for (std::size_t k = 0; k < 100000; ++k)
        room[k] = pointOf(1, k);
    store.restart(pointOf(2, 0));
    const plot::Path next = store.close(true);
    expectPointsOf(cut, 0, 2);
    expectPointsOf({room, 100000, true}, 1, 100000);
    expectPointsOf(next, 2, 1);
}

}  // namespace
}  // namespace korvelin::test
