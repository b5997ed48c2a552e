// What the level tells the player: the failed panel says what ended the attempt, the completed
// panel shows the time taken and the level's best (kept across attempts) and leads on to the next
// level, and the driving HUD counts checkpoints, medals and knots.
#include <cmath>
#include <limits>
#include <string>

#include "frame/load_game_script.h"
#include "level/driving_hud.h"
#include "rules_world.h"

namespace game {
namespace {

TEST(LapTimeText, MinutesSecondsAndTenthsRoundedDown) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, const char*> cases[] = {
        {65.37f, "1:05.3"}, {59.99f, "0:59.9"}, {600.05f, "10:00.0"},
        {0.0f, "0:00.0"},   {-4.0f, "0:00.0"},  {nan, "0:00.0"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(lapTimeText(seconds), text) << seconds;
}

TEST(DrivingHudTexts, CountsAndKnots) {
    EXPECT_EQ(checkpointText(2, 5), "Checkpoint 2/5");
    EXPECT_EQ(medalText(1, 3), "Medals 1/3");
    const std::pair<float, const char*> speeds[] = {
        {0.0f, "0 kn"},
        {5.0f, "10 kn"},
        {10.0f, "19 kn"},
        {-5.0f, "10 kn"},
        {std::numeric_limits<float>::infinity(), "0 kn"},
    };
    for (auto [metresPerSecond, text] : speeds)
        EXPECT_EQ(speedText(metresPerSecond), text) << metresPerSecond;
}

TEST_F(RulesWorld, TheFailedPanelSaysWhatEndedTheAttempt) {
    struct Case {
        const char* hazard;  // empty: the countdown runs out
        const char* reason;
    };
    const Case cases[] = {
        {"Rock", "You hit a rock"},        {"Traffic", "You hit a ship"},
        {"SeaMine", "You hit a sea mine"}, {"FuelMine", "You hit a fuel mine"},
        {"", "The time ran out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        openRules();
        if (*c.hazard) {
            shipTo(c.hazard);
            steps(1);
            shipAway();
            runSteps(6.4);
            EXPECT_FALSE(shown("HUD/LevelFailPanel"));  // the crash's timing is the rules' own
            runSteps(0.2);
        } else {
            handler().timeLeft = 0.5f;
            runSteps(0.6);
        }
        EXPECT_TRUE(shown("HUD/LevelFailPanel"));
        EXPECT_EQ(text("HUD/LevelFailPanel/Box/Reason"), c.reason);
    }
}

// A completion stores its time when it beats the stored best (or there is none, or what is
// stored is no time at all) and the panel says which.
TEST_F(RulesWorld, TheCompletedPanelShowsTheTimeTakenAndKeepsTheBest) {
    struct Attempt {
        double drive;  // seconds before parking
        bool newBest;
    };
    engine->store().setFloat(bestTimeKey(1), -3.0f);  // damaged: counts as none
    const Attempt attempts[] = {{2.0, true}, {4.0, false}, {1.0, true}};
    float best = 0.0f;
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.drive);
        openRules();
        runSteps(a.drive);
        const float left = handler().timeLeft;
        shipTo("ParkingPoint");
        steps(1);
        runSteps(7.1);
        ASSERT_TRUE(shown("HUD/LevelCompletedPanel"));
        const float taken = handler().timeTaken;
        // Without a resume the measured time is the level's time minus what was left.
        EXPECT_NEAR(taken, handler().TimeValFrLevel - left, 0.021f);
        if (a.newBest)
            best = taken;
        EXPECT_FLOAT_EQ(engine->store().getFloat(bestTimeKey(1)), best);
        EXPECT_EQ(text("HUD/LevelCompletedPanel/Box/TimeTaken"), "Time " + lapTimeText(taken));
        EXPECT_EQ(text("HUD/LevelCompletedPanel/Box/BestTime"),
                  (a.newBest ? "New best " : "Best ") + lapTimeText(best));
    }
}

TEST_F(RulesWorld, TheDrivingHudCountsCheckpointsMedalsAndKnots) {
    openRules();
    steps(1);
    EXPECT_EQ(text("HUD/InGameUI/CheckpointText"), "Checkpoint 0/3");
    EXPECT_EQ(text("HUD/InGameUI/MedalText"), "Medals 0/3");
    EXPECT_EQ(text("HUD/InGameUI/SpeedText"), "0 kn");
    shipTo("Radar0");
    steps(2);
    EXPECT_EQ(text("HUD/InGameUI/CheckpointText"), "Checkpoint 1/3");
    runSteps(1.1);  // past the checkpoint guard
    shipTo("Radar1");
    steps(2);
    EXPECT_EQ(text("HUD/InGameUI/CheckpointText"), "Checkpoint 2/3");
    shipTo("Medal1");
    steps(2);
    EXPECT_EQ(text("HUD/InGameUI/MedalText"), "Medals 1/3");
    shipAway();
    ship().getComponent<sw::RigidBody>()->setVelocity(sw::Vec3(3.0f, 0.0f, 4.0f));
    steps(1);
    EXPECT_EQ(text("HUD/InGameUI/SpeedText"), "10 kn");
}

class NextLevel : public LevelWorld {};

// The next level through the loading screen while it is open; past the last level, or with the
// next one locked, the level selection.
TEST_F(NextLevel, LeadsToTheNextLevelsLoadingOrBackToTheLevelSelection) {
    struct Case {
        int level;
        int unlocked;
        const char* scene;
        int levelAfter;
    };
    const Case cases[] = {
        {1, 2, "Loading", 2},
        {3, 9, "Loading", 4},
        {25, 26, "LevelSelection", 25},
        {3, 3, "LevelSelection", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine->store().setInt("CurrentLevel", c.level);
        engine->store().setInt("TotalUnlockLevels", c.unlocked);
        open("Level1");
        handler().LevelCompleted();
        log.clear();
        press("HUD/LevelCompletedPanel/Box/NextLevelButton");
        frames(1);
        EXPECT_EQ(engine->scenes().activeSceneName(), c.scene);
        EXPECT_EQ(engine->store().getInt("CurrentLevel"), c.levelAfter);
        EXPECT_EQ(cues("Button_Click"), 1);
        if (std::string(c.scene) == "Loading") {
            EXPECT_EQ(LoadGameScript::levelName, "Level" + std::to_string(c.levelAfter));
        }
    }
}

}  // namespace
}  // namespace game
