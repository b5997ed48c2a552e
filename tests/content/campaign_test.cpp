// Every level can be finished: the driving bot completes it within its time, with all three
// medals, with at least one of the six ships; and full throttle straight ahead finishes none.
// The bot's runs last until their end has taken effect, on a store file when given one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/campaign_report.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace {

using sw::app::AutopilotOptions;
using sw::app::AutopilotResult;
using sw::app::resultLine;
using sw::app::runAutopilot;

// A coarse frame time keeps the suite quick; physics steps at 0.02 s whatever the frame time.
constexpr double kFrame = 0.02;

AutopilotOptions options(int level, int ship) {
    AutopilotOptions o;
    o.scene = "Level" + std::to_string(level);
    o.ship = ship;
    o.dt = kFrame;
    // The build tree is laid out as the program finds its data: the shipped assets linked beside
    // it and the generated clips and ship models.
    o.programDir = SEAWARD_BINARY_DIR;
    return o;
}

std::vector<int> levels() {
    std::vector<int> out;
    for (int level = 1; level <= sw::app::kLevelCount; ++level)
        out.push_back(level);
    return out;
}

std::string levelName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

class EveryLevelByBot : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevelByBot, SomeShipCompletesItInTimeWithAllMedals) {
    std::string tried;
    for (int ship = 0; ship < sw::app::kShipCount; ++ship) {
        AutopilotResult r = runAutopilot(options(GetParam(), ship));
        ASSERT_TRUE(r.loaded) << r.error;
        ASSERT_EQ(r.checkpointTotal > 0, true);
        if (r.completed() && r.medals == 3) {
            EXPECT_LT(r.timeUsed, r.timeLimit);
            return;
        }
        tried += resultLine(r) + "\n";
    }
    FAIL() << "no ship completed the level with all medals:\n" << tried;
}

TEST_P(EveryLevelByBot, FullThrottleStraightAheadDoesNotComplete) {
    for (int ship : {0, 5}) {
        AutopilotOptions o = options(GetParam(), ship);
        o.straight = true;
        AutopilotResult r = runAutopilot(o);
        ASSERT_TRUE(r.loaded) << r.error;
        EXPECT_FALSE(r.completed()) << resultLine(r);
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, EveryLevelByBot, ::testing::ValuesIn(levels()), levelName);

class BotOnAStore : public ::testing::Test {
protected:
    BotOnAStore() {
        dir = std::filesystem::temp_directory_path() /
              ("seaward-bot-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    ~BotOnAStore() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// The completion's reward and unlock land in the player's store beside what was there, and the
// result line says what was stored; progress past the level stays.
TEST_F(BotOnAStore, ACompletionStoresItsRewardAndUnlock) {
    struct Case {
        int coins, levelsOpen;  // stored before the run (0 levels: a store without the key)
        int levelsAfter;
        std::string says;
    };
    const std::vector<Case> cases = {
        {0, 0, 2, "unlocked level 2"},
        {1234, 5, 5, "nothing unlocked"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = dir / ("store" + std::to_string(c.levelsOpen) + ".db");
        {
            auto store = sw::SettingsStore::openFile(file);
            store->setInt("TotalCoins", c.coins);
            if (c.levelsOpen > 0)
                store->setInt("TotalUnlockLevels", c.levelsOpen);
        }
        AutopilotOptions o = options(1, 0);
        o.store = file;
        AutopilotResult r = runAutopilot(o);
        ASSERT_TRUE(r.completed()) << resultLine(r);
        EXPECT_TRUE(r.storeNotes.empty());
        EXPECT_GE(r.reward, 500) << resultLine(r);
        auto stored = sw::SettingsStore::openFile(file);
        EXPECT_EQ(stored->getInt("TotalCoins"), c.coins + r.coins + r.reward);
        EXPECT_EQ(stored->getInt("TotalUnlockLevels"), c.levelsAfter);
        EXPECT_EQ(stored->getInt("MedalLevel1"), r.medals);
        const std::string line = resultLine(r);
        EXPECT_NE(
            line.find(", completed, reward " + std::to_string(r.reward) + " coins, " + c.says),
            std::string::npos)
            << line;
    }
}

// A crash ends the run only once the failure has taken effect, 6.5 s later.
TEST(BotRun, ACrashEndsOnceTheFailureHasTakenEffect) {
    AutopilotOptions o = options(12, 5);
    o.straight = true;
    sw::LogCapture log;
    AutopilotResult r = runAutopilot(o);
    ASSERT_EQ(r.outcome, "crashed") << resultLine(r);
    EXPECT_TRUE(log.hasLine("Inside Level Failed"));
}

// A rock's collider is the hull of its stone; the bot must reckon it as wide as the stone. Set
// a rock on the first leg of a level, square in the way, and the bot still completes it.
TEST(BotRun, SteersRoundARockSquareOnTheCourse) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "seaward_rock_on_the_course";
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directory_symlink(fs::path(SEAWARD_ASSETS) / "prefabs", root / "prefabs");
    for (const char* generated : {"meshes", "sounds"})
        fs::create_directory_symlink(fs::path(SEAWARD_BINARY_DIR) / "generated" / generated,
                                     root / generated);
    std::ifstream in(fs::path(SEAWARD_ASSETS) / "scenes" / "Level2.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    nlohmann::json first;
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "Radar0")
            first = o["position"];
    ASSERT_TRUE(first.is_array());
    scene["objects"].push_back(
        {{"template", "Rock"},
         {"name", "InTheWay"},
         {"position", {first[0].get<double>() * 0.5, 0.0, first[2].get<double>() * 0.5}}});
    std::ofstream(root / "scenes" / "Level2.json") << scene.dump();

    AutopilotOptions o = options(2, 0);
    o.assets = root;
    AutopilotResult r = runAutopilot(o);
    EXPECT_EQ(r.outcome, "completed") << resultLine(r);
}

TEST(BotRun, TheResultLineSaysWhatTheCompletionStored) {
    AutopilotResult r;
    r.loaded = true;
    r.level = "Level25";
    r.outcome = "completed";
    r.reward = 700;
    struct Case {
        int unlocked;
        std::string says;
    };
    for (const Case& c : std::vector<Case>{{0, "reward 700 coins, nothing unlocked"},
                                           {4, "reward 700 coins, unlocked level 4"},
                                           {26, "reward 700 coins, every level unlocked"}}) {
        r.unlockedLevels = c.unlocked;
        const std::string line = resultLine(r);
        EXPECT_EQ(line.substr(line.size() - c.says.size()), c.says) << line;
    }
    AutopilotResult missing;
    missing.level = "\x1b[31mNowhere";
    missing.error = "no such scene";
    EXPECT_EQ(resultLine(missing), "\"\\x1b[31mNowhere\" ship 0: not played: no such scene");
}

}  // namespace
