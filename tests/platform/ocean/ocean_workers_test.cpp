// The sea computed ahead on worker threads is the sea computed on the calling thread, bit for
// bit, whatever the updates do: steady steps it expected, jumps it did not, the same time again,
// time running back, the sea switched off, the threads changed mid-run; and a simulation with
// work in flight can be moved and destroyed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/worker_threads.h"
#include "platform/ocean/ocean_simulation.h"
#include "platform/ocean/test_seas.h"

namespace sw {
namespace {

// Everything a reader can see of a sea at one moment.
std::vector<float> everything(OceanSimulation& sea) {
    std::vector<float> seen;
    std::vector<Vec3> points;
    for (float x = -70.0f; x < 200.0f; x += 13.7f)
        points.push_back(Vec3(x, 0.0f, 0.37f * x - 21.0f));
    for (const Vec3& p : points) {
        seen.push_back(sea.interpolatedHeight(p.x, p.z));
        seen.push_back(sea.lastInterpolatedHeight());
        seen.push_back(sea.cellHeight(p.x, p.z));
        seen.push_back(sea.lastCellChoppiness());
        seen.push_back(sea.choppiness(p.x, p.z));
    }
    std::vector<float> heights(points.size());
    sea.displacedHeights(points, true, heights);
    seen.insert(seen.end(), heights.begin(), heights.end());
    seen.push_back(sea.lastInterpolatedHeight());
    const size_t cells = static_cast<size_t>(sea.gridSize()) * sea.gridSize();
    for (const float* grid : {sea.heights(), sea.displacementsX(), sea.displacementsZ()})
        seen.insert(seen.end(), grid, grid + cells);
    seen.push_back(sea.time());
    return seen;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// One update as a game frame makes it: the time, and the step it expects to repeat (0: none).
struct Frame {
    double time;
    double step;
    bool read;  // whether anything reads the sea after it
};

// Steady frames it expects, then a pause, a jump, time running back, repeats, unread frames.
std::vector<Frame> aRun() {
    std::vector<Frame> frames;
    double t = 0.0;
    const double step = static_cast<double>(1.0f / 60.0f);
    for (int f = 0; f < 40; ++f) {
        t += step;
        frames.push_back({t, step, f % 6 != 5});
    }
    frames.push_back({t, 0.0, true});  // paused: the same time again
    t += 3.25;
    frames.push_back({t, 3.25, true});  // a jump it did not expect
    for (int f = 0; f < 5; ++f) {
        t += 0.05;
        frames.push_back({t, 0.05, f != 2});
    }
    frames.push_back({1.5, 0.0, true});  // back in time
    frames.push_back({1.5 + step, step, false});
    frames.push_back({1.5 + 2 * step, step, true});
    frames.push_back({999.99, step, true});  // across the sea's repeat period
    frames.push_back({1000.01, step, true});
    return frames;
}

void play(OceanSimulation& sea, const Frame& frame) {
    sea.update(static_cast<float>(frame.time));
    sea.expectUpdates(frame.time, frame.step);
}

struct WorkersCase {
    const char* name;
    OceanSettings settings;
    int threads;
};

void PrintTo(const WorkersCase& c, std::ostream* out) {
    *out << c.name;
}

class OceanWorkers : public testing::TestWithParam<WorkersCase> {};

TEST_P(OceanWorkers, GiveTheSeaOfTheCallingThreadBitForBit) {
    OceanSimulation alone(GetParam().settings);
    OceanSimulation ahead(GetParam().settings);
    ahead.setWorkerThreads(GetParam().threads);
    const bool large = GetParam().settings.gridSize > 128;
    EXPECT_EQ(ahead.workerThreads(), large ? 0 : GetParam().threads);
    const std::vector<Frame> frames = aRun();
    for (size_t f = 0; f < frames.size(); ++f) {
        play(alone, frames[f]);
        play(ahead, frames[f]);
        if (frames[f].read) {
            ASSERT_TRUE(sameBits(everything(alone), everything(ahead))) << "frame " << f;
        }
    }
}

OceanSettings calm() {
    OceanSettings s = test::moderateSea(32, 3);
    s.choppyScale = 0.0f;
    return s;
}

INSTANTIATE_TEST_SUITE_P(Seas, OceanWorkers,
                         testing::Values(WorkersCase{"OneThread", test::moderateSea(64), 1},
                                         WorkersCase{"ThreeThreads", test::moderateSea(64), 3},
                                         WorkersCase{"NoChop", calm(), 2},
                                         WorkersCase{"Grid128", test::moderateSea(128), 2},
                                         WorkersCase{"Grid256StaysOnTheCaller",
                                                     test::moderateSea(256), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OceanWorkersChange, ThreadsChangedMidRunOrSeaSwitchedOffKeepTheSea) {
    OceanSimulation alone(test::moderateSea(64));
    OceanSimulation ahead(test::moderateSea(64));
    const std::vector<Frame> frames = aRun();
    for (size_t f = 0; f < frames.size(); ++f) {
        if (f % 7 == 3)
            ahead.setWorkerThreads(static_cast<int>(f % 3));
        const bool off = f >= 20 && f < 24;
        alone.setEnabled(!off);
        ahead.setEnabled(!off);
        play(alone, frames[f]);
        play(ahead, frames[f]);
        ASSERT_TRUE(sameBits(everything(alone), everything(ahead))) << "frame " << f;
    }
}

TEST(OceanWorkersChange, WorkInFlightSurvivesAMoveAndEndsWithTheSimulation) {
    OceanSimulation alone(test::moderateSea(64));
    auto ahead = std::make_unique<OceanSimulation>(test::moderateSea(64));
    ahead->setWorkerThreads(3);
    const double step = 0.02;
    ahead->update(0.02f);
    ahead->expectUpdates(0.02, step);
    OceanSimulation moved(std::move(*ahead));
    ahead.reset();
    alone.update(0.02f);
    EXPECT_TRUE(sameBits(everything(alone), everything(moved)));
    moved.update(0.04f);
    alone.update(0.04f);
    EXPECT_TRUE(sameBits(everything(alone), everything(moved)));
    // Destroyed with three seas still being computed.
    moved.expectUpdates(0.04, step);
}

TEST(WorkerThreadsTest, RunEveryJobPostedBeforeTheyEnd) {
    std::atomic<int> ran{0};
    {
        WorkerThreads threads(3);
        for (int i = 0; i < 100; ++i)
            threads.post([&ran] { ran.fetch_add(1); });
    }
    EXPECT_EQ(ran.load(), 100);
    WorkerThreads none(0);
    none.post([&ran] { ran.fetch_add(1); });  // no threads: run at once
    EXPECT_EQ(ran.load(), 101);
    EXPECT_GE(WorkerThreads::availableCores(), 1);
    EXPECT_EQ(WorkerThreads::forHeadless(0), 0);
    EXPECT_LE(WorkerThreads::forHeadless(3), 3);
}

}  // namespace
}  // namespace sw
