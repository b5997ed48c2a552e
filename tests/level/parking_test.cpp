// The parking zone: it completes the level at once (fireworks, the countdown frozen, the crash
// rules off) and 7 s later counts a rating step, unlocks the next level when this was the newest,
// and shows the completed panel; while crashed, on the resume offer or after the countdown has
// failed the level it does nothing.
#include <algorithm>
#include <string>

#include "camera/camera_btn_press.h"
#include "rules_world.h"

namespace game {
namespace {

TEST_F(RulesWorld, ParkingCompletesAtOnceAndTheCompletionFollowsSevenSecondsLater) {
    engine->store().setInt("RateUs", 10);
    openRules();
    shipTo("ParkingPoint");
    steps(1);
    EXPECT_TRUE(handler().isLevelComplete);
    EXPECT_TRUE(rules().isOnce);
    EXPECT_TRUE(log.hasLine("CompleteFalseFalseTrue"));
    EXPECT_TRUE(shown("Firework_EfectOn/FireEffect"));
    EXPECT_EQ(CameraBtnPress::Instance()->testCam, 5);
    steps(1);
    EXPECT_EQ(text("HUD/InGameUI/TimerText"), "0:00");

    runSteps(6.9);  // still in the zone: the rule fired once
    EXPECT_EQ(log.count(sw::EventKind::Log, "CompleteFalseFalseTrue"), 1);
    EXPECT_FALSE(log.hasLine("Level Completed"));
    EXPECT_FALSE(shown("HUD/LevelCompletedPanel"));
    runSteps(0.12);
    EXPECT_TRUE(log.hasLine("Level Completed"));
    EXPECT_EQ(cues("levelComplete"), 1);
    EXPECT_EQ(log.count(sw::EventKind::MusicStop, "Sea"), 1);
    EXPECT_TRUE(shown("HUD/LevelCompletedPanel"));
    EXPECT_FALSE(shipEngine().audioOn);
    EXPECT_EQ(engine->store().getInt("RateUs"), 11);
}

TEST_F(RulesWorld, AfterParkingTheCrashRulesAreOff) {
    openRules();
    shipTo("ParkingPoint");
    steps(1);
    shipTo("Rock");
    steps(1);
    EXPECT_FALSE(rules().isOnceRocks);
    EXPECT_FALSE(handler().isLevelFailed);
    EXPECT_EQ(vibrations(), 0);
}

struct UnlockCase {
    const char* name;
    int level;
    int unlocked;
    int unlockedAfter;
    int rateUs;
    int rateUsAfter;
};

class Unlocks : public RulesWorld, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocks, OnlyTheNewestLevelUnlocksAnotherAndTheRatingCountStopsAtFifty) {
    const UnlockCase& c = GetParam();
    engine->store().setInt("CurrentLevel", c.level);
    engine->store().setInt("TotalUnlockLevels", c.unlocked);
    engine->store().setInt("RateUs", c.rateUs);
    openRules();
    shipTo("ParkingPoint");
    steps(1);
    runSteps(7.1);
    ASSERT_TRUE(log.hasLine("Level Completed"));
    EXPECT_EQ(engine->store().getInt("TotalUnlockLevels"), c.unlockedAfter);
    EXPECT_EQ(rules().currentLevel, c.level == c.unlocked ? c.level + 1 : c.level);
    EXPECT_EQ(engine->store().getInt("RateUs"), c.rateUsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Completion, Unlocks,
    ::testing::Values(UnlockCase{"NewestUnlocksTheNext", 3, 3, 4, 0, 1},
                      UnlockCase{"AnEarlierLevelChangesNothing", 2, 4, 4, 49, 50},
                      UnlockCase{"TheLastLevelUnlocksTwentySix", 25, 25, 26, 50, 50},
                      UnlockCase{"TheFirstLevel", 1, 1, 2, 7, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// How the attempt stands when the ship reaches the zone.
class BlockedParking : public RulesWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(BlockedParking, ParkingDoesNothingWhileTheAttemptHasFailed) {
    const std::string state = GetParam();
    openRules();
    if (state == "crashed") {
        shipTo("Rock");
        steps(1);
    } else {
        if (state == "resume offer") {
            shipTo("SavePoint1");  // the countdown's failure then offers the resume
            steps(1);
        }
        shipAway();
        steps(1);
        handler().timeLeft = 0.05f;
        runSteps(0.2);
        EXPECT_TRUE(state == "resume offer" ? handler().isResume : shown("HUD/LevelFailPanel"));
        EXPECT_FALSE(handler().isLevelFailed);
    }
    shipTo("ParkingPoint");
    runSteps(7.5);
    EXPECT_FALSE(handler().isLevelComplete);
    EXPECT_FALSE(rules().isOnce);
    EXPECT_FALSE(shown("Firework_EfectOn/FireEffect"));
    EXPECT_FALSE(log.hasLine("Level Completed"));
    EXPECT_FALSE(shown("HUD/LevelCompletedPanel"));
}

INSTANTIATE_TEST_SUITE_P(States, BlockedParking,
                         ::testing::Values("crashed", "resume offer", "timed out"),
                         [](const auto& info) {
                             std::string n = info.param;
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

}  // namespace
}  // namespace game
