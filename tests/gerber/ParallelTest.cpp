// Work spread over threads: every job runs once, a failure stops what has not started and comes
// back to the caller, and a plan made on threads is the same every time.
#include "platform/Parallel.h"
#include "gerber/LevelFeed.h"
#include "gerber/PenPaths.h"
#include "gerber/PolygonOps.h"
#include "gerber/TaskQueue.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>

namespace korvelin::test {
namespace {

using ClipperLib::Path;
using ClipperLib::Paths;
using gerber::Coord;

std::size_t threadsOfThisProcess()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// A thread that finds the gaps waits for a level and the one after it; after the last level it
// gets the level alone, and past the end nothing, however the two threads run.
TEST(LevelFeed, AReaderGetsEachLevelWithTheNextThenTheLastAloneThenNothing)
{
    gerber::LevelFeed feed;
    const auto level = [](Coord x) { return Paths{{{x, 0}, {x + 1, 0}, {x, 1}}}; };
    std::vector<std::pair<Coord, Coord>> seen;  // first x of the level and of the next, -1 for none
    std::thread reader([&] {
        for (std::size_t k = 0; k < 3; ++k) {
            const auto [at, next] = feed.levelAndNext(k);
            seen.emplace_back(at ? (*at)[0][0].X : -1, next ? (*next)[0][0].X : -1);
        }
    });
    feed.push(level(10));
    feed.push(level(20));
    feed.finish();
    reader.join();
    const std::vector<std::pair<Coord, Coord>> expected{{10, 20}, {20, -1}, {-1, -1}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(feed.size(), 2u);
}

// Jobs that push jobs, with helpers started from within one of them: every job runs once, and
// run() returns only when the last has ended.
TEST(TaskQueue, RunsEveryJobAndEveryJobItPushesOnce)
{
    gerber::TaskQueue queue;
    std::vector<std::atomic<int>> runs(1 + 50 + 50 * 20);
    queue.push([&] {
        ++runs[0];
        queue.startHelpers(4);
        for (std::size_t i = 0; i < 50; ++i)
            queue.push([&, i] {
                ++runs[1 + i];
                for (std::size_t k = 0; k < 20; ++k)
                    queue.push([&, i, k] { ++runs[51 + i * 20 + k]; }, static_cast<double>(k));
            });
    });
    queue.run();
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].load(), 1) << i;
}

// On its own thread the queue starts the job of the highest priority first, and of equal
// priority the one pushed first.
TEST(TaskQueue, StartsTheHighestPriorityFirst)
{
    gerber::TaskQueue queue;
    std::vector<int> started;
    queue.push([&] {
        for (const auto& [id, priority] : std::vector<std::pair<int, double>>{{1, 1}, {2, 3}, {3, 2}, {4, 3}, {5, 0}})
            queue.push([&started, id = id] { started.push_back(id); }, priority);
    });
    queue.run();
    EXPECT_EQ(started, (std::vector<int>{2, 4, 3, 1, 5}));
}

// A failing job drops the jobs not yet started and comes back from run(), on the queue's own
// thread (where the order is fixed: the failing job starts first) and with helpers, which have
// all ended when it does.
TEST(TaskQueue, AFailureDropsWhatHasNotStartedAndComesBack)
{
    for (const unsigned helpers : {0u, 3u}) {
        const std::size_t before = threadsOfThisProcess();
        std::atomic<int> ran{0};
        gerber::TaskQueue queue;
        queue.push([&] {
            if (helpers > 0)
                queue.startHelpers(helpers);
            queue.push([] { throw std::runtime_error("refused"); }, 10);
            for (int i = 0; i < 1000; ++i)
                queue.push([&] { ++ran; });
        });
        try {
            queue.run();
            ADD_FAILURE() << "no failure came back with " << helpers << " helpers";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "refused");
        }
        if (helpers == 0) {
            EXPECT_EQ(ran.load(), 0);
        }
        // A joined thread may linger in the process's list for a moment after it ended.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (threadsOfThisProcess() > before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        EXPECT_EQ(threadsOfThisProcess(), before);
    }
}

TEST(ForEachInParallel, RunsEveryJobOnce)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < 1000; ++i)
        order.push_back(999 - i);
    std::vector<std::atomic<int>> runs(1000);
    forEachInParallel(order, [&](std::size_t i) { ++runs[i]; });
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].load(), 1) << i;
}

TEST(ForEachInParallel, NothingToDoIsDone)
{
    bool ran = false;
    forEachInParallel({}, [&](std::size_t) { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(ForEachInParallel, TheFailureOfTheSmallestIndexComesBackAfterEveryEarlierJobRan)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < 100'000; ++i)
        order.push_back(i);
    std::vector<std::atomic<bool>> ran(order.size());
    try {
        forEachInParallel(order, [&](std::size_t i) {
            ran[i] = true;
            if (i == 3 || i == 5)
                throw std::runtime_error("job " + std::to_string(i));
        });
        FAIL() << "no failure came back";
    } catch (const std::runtime_error& e) {
        // Job 3 starts before job 5 on every thread count; both may have failed.
        EXPECT_EQ(std::string(e.what()), "job 3");
    }
    // Every job before the failed one has run. How many after it start before the other threads
    // see the failure depends on their timing (a thread stalled while it records the failure lets
    // the others go on), so no test can pin that down.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(ran[i]) << "job " << i;
}

Path pad(double x, double y, double radius)
{
    Path circle;
    for (int i = 0; i < 64; ++i) {
        const double a = 2 * std::numbers::pi * i / 64;
        circle.emplace_back(std::llround((x + radius * std::cos(a)) * 10000),
                            std::llround((y + radius * std::sin(a)) * 10000));
    }
    return circle;
}

// Many pieces planned side by side: the threads' timing must not show in the plan.
TEST(PenPathsOnThreads, TheSamePlanEveryTime)
{
    Paths pads;
    std::vector<gerber::CopperHole> holes;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 20; ++column) {
            pads.push_back(pad(1 + 2.54 * column, 1 + 2.54 * row, 0.5 + 0.05 * (column % 5)));
            holes.push_back({std::llround((1 + 2.54 * column) * 10000), std::llround((1 + 2.54 * row) * 10000), 2000});
        }
    const gerber::PenPlan first = gerber::planPenPaths(pads, holes, 3000);
    ASSERT_FALSE(first.paths.empty());
    for (int again = 0; again < 5; ++again) {
        const gerber::PenPlan plan = gerber::planPenPaths(pads, holes, 3000);
        EXPECT_EQ(plan.paths, first.paths);
        EXPECT_EQ(plan.narrowPlaces, first.narrowPlaces);
    }
}

// A plan refused while a deep piece's gaps and centre lines are being found on threads of their
// own, and other pieces are planned beside it: one error comes back, no plan, and every thread
// the planning started has ended.
TEST(PenPathsOnThreads, ARefusalWhileHelperThreadsRunComesBackOnceAndLeavesNoThreadRunning)
{
    // A 64-sided pad 30 mm wide keeps its 64 corners ring after ring, 58 levels of them at a
    // 0.3 mm pen; its gap threads start at the 8th level. Square pads of 1.6 mm beside it are
    // planned on the other threads; the limit is their points and 20 of the pad's rings.
    Paths squares;
    for (int column = 0; column < 40; ++column) {
        const Coord x = 400'000 + 25'400 * column;
        squares.push_back({{x, 42'000}, {x + 16'000, 42'000}, {x + 16'000, 58'000}, {x, 58'000}});
    }
    const auto pointsOf = [](const gerber::PenPlan& plan) {
        std::size_t points = 0;
        for (const Path& path : plan.paths)
            points += path.size();
        return points;
    };
    const std::size_t limit = pointsOf(gerber::planPenPaths(squares, {}, 3000)) + 20 * 64;
    Paths copper = squares;
    copper.push_back(pad(20, 20, 15));
    ASSERT_GT(pointsOf(gerber::planPenPaths(copper, {}, 3000)), limit + 20 * 64)
        << "the fixture is not deep enough to fail in its rings";

    const std::size_t before = threadsOfThisProcess();
    int refusals = 0;
    std::string message;
    try {
        (void)gerber::planPenPaths(copper, {}, 3000, limit);
    } catch (const Error& e) {
        ++refusals;
        message = e.what();
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_NE(
        message.find("too fine for this copper: its paths would hold more than " + std::to_string(limit) + " points"),
        std::string::npos)
        << message;
    // A joined thread may linger in the process's list for a moment after it ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (threadsOfThisProcess() > before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(threadsOfThisProcess(), before);
}

// A ground zone of some 3 500 points (40 x 30 mm with 48 round openings) and two tracks 0.2 mm
// wide leading off it to pads, narrower than a 0.3 mm pen: its centre lines are made beside its
// ground and its rings.
Paths groundZoneWithTracks()
{
    constexpr Coord Mm = 10000;
    const auto rectangle = [](Coord x0, Coord y0, Coord x1, Coord y1) {
        return Path{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    };
    Paths copper{rectangle(0, 0, 40 * Mm, 30 * Mm), rectangle(40 * Mm, 10 * Mm, 45 * Mm, 10 * Mm + 2000),
                 rectangle(40 * Mm, 20 * Mm, 45 * Mm, 20 * Mm + 2000), rectangle(45 * Mm, 9 * Mm, 47 * Mm, 11 * Mm),
                 rectangle(45 * Mm, 19 * Mm, 47 * Mm, 21 * Mm)};
    Paths openings;
    for (Coord x = 3 * Mm; x < 40 * Mm; x += 5 * Mm)
        for (Coord y = 3 * Mm; y < 30 * Mm; y += 5 * Mm)
            openings.push_back(gerber::circlePolygon(x, y, 8000, gerber::ArcTolerance / 4));
    return gerber::subtract(gerber::unite(copper), openings);
}

// The plan of a piece that large is the same every time, and its centre lines run along both
// tracks.
TEST(PenPathsOnThreads, ALargePieceHasItsCentreLinesInTheSamePlanEveryTime)
{
    const Paths zone = groundZoneWithTracks();
    std::size_t points = 0;
    for (const Path& contour : zone)
        points += contour.size();
    ASSERT_GT(points, 3000u) << "the fixture is too small to be planned as a large piece";
    const gerber::PenPlan first = gerber::planPenPaths(zone, {}, 3000);
    EXPECT_EQ(first.narrowPlaces, 2);
    for (const Coord trackY : {Coord{100'000}, Coord{200'000}}) {
        bool along = false;  // a stroke across the middle of the track, within a plotter unit of its centre
        for (const Path& path : first.paths)
            for (std::size_t k = 1; k < path.size(); ++k) {
                const ClipperLib::IntPoint a = path[k - 1], b = path[k];
                constexpr Coord middle = 425'000;
                if ((a.X - middle) * (b.X - middle) > 0 || a.X == b.X)
                    continue;
                const double y = static_cast<double>(a.Y) + static_cast<double>(b.Y - a.Y) *
                                                                static_cast<double>(middle - a.X) /
                                                                static_cast<double>(b.X - a.X);
                along = along || std::fabs(y - static_cast<double>(trackY + 1000)) <= 250;
            }
        EXPECT_TRUE(along) << "no centre line along the track at y = " << trackY;
    }
    for (int again = 0; again < 5; ++again) {
        const gerber::PenPlan plan = gerber::planPenPaths(zone, {}, 3000);
        EXPECT_EQ(plan.paths, first.paths);
        EXPECT_EQ(plan.narrowPlaces, first.narrowPlaces);
    }
}

// A refusal while a large piece's centre lines are made on their own thread: one error, and
// every thread the planning started has ended.
TEST(PenPathsOnThreads, ARefusalBesideALargePiecesCentreLinesLeavesNoThreadRunning)
{
    const Paths zone = groundZoneWithTracks();
    const std::size_t before = threadsOfThisProcess();
    for (const std::size_t limit : {std::size_t{1}, std::size_t{2000}}) {
        int refusals = 0;
        try {
            (void)gerber::planPenPaths(zone, {}, 3000, limit);
        } catch (const Error& e) {
            ++refusals;
            EXPECT_NE(std::string(e.what()).find("its paths would hold more than " + std::to_string(limit) + " points"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(refusals, 1) << "limit " << limit;
    }
    // A joined thread may linger in the process's list for a moment after it ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (threadsOfThisProcess() > before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(threadsOfThisProcess(), before);
}

}  // namespace
}  // namespace korvelin::test
