// The kept recordings: each level's best stays while the other attempts are pruned to the newest
// few, and a level's best run gives the ghost its ship's path, or nothing when there is none or
// it cannot be read.
#include "replay/best_runs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace replay {
namespace {

namespace fs = std::filesystem;

// These tests write small recordings into a temporary folder through keepAttempt and check which
// files remain and what loadBestTrack reads back. The fixture creates the folder before each test
// and removes it afterwards, and the process id in its name keeps test processes running at once
// apart. The x passed to keep() ends up in the track's positions and so identifies which run a
// file holds.
class KeptRuns : public ::testing::Test {
protected:
    KeptRuns() { fs::create_directories(dir_); }
    ~KeptRuns() override { fs::remove_all(dir_); }

    static Recording run(float x) {
        Recording r;
        // The scene is Level3 even for attempts kept as level 4; the file name follows the level
        // passed to keepAttempt.
        r.tape.scene = "Level3";
        r.ship = 2;
        r.track.add({0.0f, {x, 0.0f, 0.0f}, sw::kIdentity});
        r.track.add({0.1f, {x, 0.0f, 1.0f}, sw::kIdentity});
        r.track.addSplit(0.05f);
        return r;
    }
    void keep(int level, bool best, const std::string& stamp, float x) {
        std::string error;
        EXPECT_TRUE(keepAttempt(dir_, level, best, stamp, run(x), error)) << error;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // A directory is listed in no particular order. Sorted, the attempts come first by time
        // stamp and the best runs last.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_ = fs::temp_directory_path() / ("seaward-kept-" + std::to_string(getpid()));
};

TEST_F(KeptRuns, PruningKeepsTheBestAndTheNewestAttempts) {
    keep(3, true, "", 7.0f);
    // Thirteen attempts get stamps 230010 to 230022, alternating between levels 4 and 3. Pruning
    // counts both levels together: 10, 11 and 12 go, and 13 to 22 stay.
    for (int i = 0; i < 13; ++i)
        keep(i % 2 ? 3 : 4, false, "20261225-2300" + std::to_string(10 + i) + "-000", 1.0f);
    const std::vector<std::string> names = files();
    ASSERT_EQ(names.size(), kKeptAttempts + 1);
    EXPECT_EQ(names.front(), "attempt-20261225-230013-000-Level3.swr");
    EXPECT_EQ(names[kKeptAttempts - 1], "attempt-20261225-230022-000-Level4.swr");
    EXPECT_EQ(names.back(), "best-Level3.swr");

    std::optional<PoseTrack> best = loadBestTrack(dir_, 3);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->samples().size(), 2u);
    EXPECT_EQ(best->samples()[0].position.x, 7.0f);
    EXPECT_EQ(best->splits().size(), 1u);
    // run() sets the ship on the recording and not on its track, so loading must have carried it
    // over.
    EXPECT_EQ(best->ship, 2);
}

TEST_F(KeptRuns, ALevelWithoutAReadableBestHasNone) {
    EXPECT_FALSE(loadBestTrack(dir_, 5));
    EXPECT_FALSE(loadBestTrack(dir_ / "nowhere", 5));
    // The temporary stream closes at the end of this statement, so the five bytes are on disk
    // before the load.
    std::ofstream(bestRunPath(dir_, 6), std::ios::binary) << "SWRP\x01";
    EXPECT_FALSE(loadBestTrack(dir_, 6));
}

TEST_F(KeptRuns, AFasterBestReplacesTheOldOne) {
    keep(3, true, "", 7.0f);
    // Both runs have the same timings, so the best flag alone makes the second replace the first;
    // keepAttempt leaves the comparison to its caller.
    keep(3, true, "", 9.0f);
    EXPECT_EQ(files(), std::vector<std::string>{"best-Level3.swr"});
    EXPECT_EQ(loadBestTrack(dir_, 3)->samples()[0].position.x, 9.0f);
}

TEST(ReplaysFolder, LiesBesideTheStoreFile) {
    EXPECT_EQ(replaysFolder(fs::path("/data/seaward/store.db")), fs::path("/data/seaward/replays"));
    // A store held in memory has no file to lie beside, so there is no folder.
    EXPECT_FALSE(replaysFolder(*sw::SettingsStore::inMemory()));
}

}  // namespace
}  // namespace replay
