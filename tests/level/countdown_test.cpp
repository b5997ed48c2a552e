// The level attempt over time: the start of a level, the countdown and its text, the hurry-up
// cue, failure with and without a save point, and the rewarded resume.
#include <cmath>
#include <limits>

#include "level_world.h"

namespace game {
namespace {

// The text is whole minutes, a colon and two-digit seconds, with any fraction dropped: 125 s is 2
// minutes and 5 seconds, so "2:05".
TEST(CountdownText, MinutesAndTwoDigitSecondsRoundedDown) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 59.999 and 0.5 would read a second higher if rounded to the nearest, so they pin the
    // rounding down. Times below zero and a time that is not a number must both read "0:00".
    const Case cases[] = {
        {125.0f, "2:05"},
        {9.9f, "0:09"},
        {60.0f - 1.0f / 60.0f, "0:59"},
        {60.0f, "1:00"},
        {59.999f, "0:59"},
        {600.0f, "10:00"},
        {0.5f, "0:00"},
        {0.0f, "0:00"},
        // The frame in which the time runs out goes past 0; it must not read -1:59.
        {-0.01f, "0:00"},
        {-75.0f, "0:00"},
        {std::numeric_limits<float>::quiet_NaN(), "0:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countdownText(c.seconds), c.text) << c.seconds;
}

class LevelStart : public LevelWorld {};

TEST_F(LevelStart, BriefingWithTheCountdownAlreadyRunning) {
    open("Level1");
    // Opening the level already runs a frame of the countdown, so a little under 60 s is left and
    // rounds down to 0:59. The text is kept up to date although its panel, InGameUI, is still
    // hidden.
    EXPECT_EQ(text("HUD/InGameUI/TimerText"), "0:59");
    EXPECT_EQ(handler().niceTime, "0:59");
    // The level's full time stays at 60 while timeLeft counts down; a resume is later given half
    // of it.
    EXPECT_FLOAT_EQ(handler().TimeValFrLevel, 60.0f);
    EXPECT_FALSE(handler().StartGame);
    EXPECT_TRUE(shown("HUD/MissionPanel"));
    for (const char* hidden :
         {"HUD/LevelCompletedPanel", "HUD/LevelFailPanel", "HUD/InGameUI", "HUD/ControlPanel",
          "HUD/WatchVideoResumePanel", "HUD/HelpPanel", "HUD/PausePanel"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(log.hasLine("WarningSiren"));
    EXPECT_EQ(cues("WarningSiren"), 1);
    EXPECT_EQ(log.count(sw::EventKind::MusicStart, "Sea"), 1);

    // Only the first checkpoint's marker is seen, from 1 s on.
    EXPECT_FALSE(shown("CanvasRadar/GameObject/Radar0_Marker"));
    runFor(1.0);
    EXPECT_EQ(handler().countOfRadars, 3);
    EXPECT_TRUE(shown("CanvasRadar/GameObject/Radar0_Marker"));
    EXPECT_FALSE(shown("CanvasRadar/GameObject/Radar1_Marker"));
    EXPECT_FALSE(shown("CanvasRadar/GameObject/Radar2_Marker"));
    EXPECT_EQ(text("HUD/InGameUI/TimerText"), "0:58");  // still behind the mission panel

    press("HUD/MissionPanel/Box/StartButton");
    EXPECT_TRUE(handler().StartGame);
    EXPECT_FALSE(shown("HUD/MissionPanel"));
    EXPECT_TRUE(shown("HUD/InGameUI"));
    EXPECT_TRUE(shown("HUD/ControlPanel"));
    EXPECT_EQ(cues("Button_Click"), 1);
}

TEST_F(LevelStart, TheChosenShipAtTheSpawnPoint) {
    struct Case {
        int carIndex;
        bool spawned;
    };
    for (Case c : {Case{1, true}, Case{2, false}, Case{-1, false}}) {
        // The choice has to be in the store before the level opens, as the controller picks it up
        // from there.
        engine->store().setInt("CarIndex", c.carIndex);
        log.clear();
        open("Level1");
        EXPECT_EQ(controller().CarIndex, c.carIndex);
        auto ships = engine->scene().findAllWithTag("BoatPlayer");
        // This stops the test on a wrong count, so ships[0] below is only reached when there is a
        // ship.
        ASSERT_EQ(ships.size(), c.spawned ? 1u : 0u) << c.carIndex;
        EXPECT_EQ(controller().Ship.get(), nullptr);  // filled when a resume puts it back
        if (!c.spawned) {
            EXPECT_TRUE(log.hasLine("InGameController: no ship template for ship index " +
                                    std::to_string(c.carIndex) + "; the level has no ship"));
            continue;
        }
        sw::Transform& ship = ships[0]->transform();
        sw::Vec3 p = ship.position();
        EXPECT_NEAR(p.x, 10.0f, 1e-5f);
        EXPECT_NEAR(p.z, -5.0f, 1e-5f);
        EXPECT_NEAR(ship.forward().x, 1.0f, 1e-5f);  // the spawn point's 90° yaw
        // The lever the ship's controller reads is the HUD's.
        EXPECT_EQ(controller().gearSlider.get(),
                  object("HUD/ControlPanel/GearSlider").getComponent<sw::Slider>());
        // The lever's range reaches down to -1 and it starts at 0, in neutral.
        EXPECT_FLOAT_EQ(controller().gearSlider->minValue(), -1.0f);
        EXPECT_FLOAT_EQ(controller().gearSlider->value(), 0.0f);
    }
}

// Level1 starts above the 50 s mark and has to count down to it; Level2 starts with 40 s, so its
// cue is due in the very first frame.
TEST_F(LevelStart, HurryUpSoundsOnceInTheFirstFrameUnder50Seconds) {
    struct Case {
        const char* scene;
        float firstFrameLeft;
    };
    for (Case c : {Case{"Level1", 60.0f - kDt}, Case{"Level2", 40.0f - kDt}}) {
        log.clear();
        open(c.scene);
        bool under = c.firstFrameLeft < 50.0f;
        EXPECT_EQ(cues("HurryUp"), under ? 1 : 0) << c.scene;
        // Steps a frame at a time and checks for silence before each step, so the cue must come in
        // the same frame that takes timeLeft below 50. For Level2 the loop body never runs.
        while (handler().timeLeft >= 50.0f) {
            EXPECT_EQ(cues("HurryUp"), 0);
            frames(1);
        }
        EXPECT_EQ(cues("HurryUp"), 1) << c.scene;
        // Five more seconds below the mark must not sound the cue again.
        runFor(5.0);
        EXPECT_EQ(cues("HurryUp"), 1) << c.scene;
    }
}

class LevelFailure : public LevelWorld {
protected:
    void startDriving() {
        open("Level1");
        press("HUD/MissionPanel/Box/StartButton");
        // Cues are counted from the log, so clearing it here keeps the start button's click out of
        // the tests' counts.
        log.clear();
    }
    // Runs the time out: the countdown fails the level.
    void timeOut() {
        // Half a second left and 0.6 s run takes the countdown past zero without playing out the
        // whole minute.
        handler().timeLeft = 0.5f;
        runFor(0.6);
    }
    // What the ship's collision rules do: the crash, then the failure handed over later.
    void crash() {
        // The flag goes up first and LevelFailed() follows half a second later, so the level
        // spends some frames failed but with no panel chosen yet.
        handler().isLevelFailed = true;
        runFor(0.5);
        handler().LevelFailed();
        frames(1);
    }
};

TEST_F(LevelFailure, FailedPanelWithoutASavePointResumeOfferWithOne) {
    struct Case {
        bool byTimeout;
        int savePoints;
    };
    // Both causes are tried with and without a save point; the count of 2 shows that more than one
    // behaves like one.
    const Case cases[] = {{true, 0}, {true, 1}, {false, 0}, {false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.byTimeout ? "timeout" : "crash") + ", save points " +
                     std::to_string(c.savePoints));
        startDriving();
        handler().SavePointCount = c.savePoints;
        c.byTimeout ? timeOut() : crash();
        bool offer = c.savePoints > 0;
        EXPECT_EQ(shown("HUD/WatchVideoResumePanel"), offer);
        EXPECT_EQ(shown("HUD/LevelFailPanel"), !offer);
        // The driving HUD stays up behind the resume offer and goes away behind the failed panel.
        EXPECT_EQ(shown("HUD/InGameUI"), offer);
        EXPECT_EQ(shown("HUD/ControlPanel"), offer);
        EXPECT_EQ(handler().isResume, offer);
        // A crash without a save point leaves the flag as the failed panel found it.
        EXPECT_EQ(handler().StartGame, !offer && !c.byTimeout);
        // No button is pressed here: the click and the end of the music come with the failed
        // panel, so an offer has neither.
        EXPECT_EQ(cues("Button_Click"), offer ? 0 : 1);
        EXPECT_EQ(log.count(sw::EventKind::MusicStop, "Sea"), offer ? 0 : 1);
        runFor(1.0);
        // A crash comes with nearly a minute left, so here the failure itself must bring the time
        // to zero.
        EXPECT_EQ(text("HUD/InGameUI/TimerText"), "0:00");
        // For a timeout without a save point only the text is checked, which reads 0:00 for
        // negative times too.
        if (offer || !c.byTimeout) {
            EXPECT_FLOAT_EQ(handler().timeLeft, 0.0f);  // frozen
        }
    }
}

TEST_F(LevelFailure, RewardedResumeGoesOnWithHalfTheLevelsTime) {
    startDriving();
    handler().SavePointCount = 1;
    shipEngine().silenceEngineAudio();  // as the rules do when they fail the level
    // Only three of the five fires are lit, but the resume must leave all five out.
    for (const char* fire : {"Fire1", "Fire3", "Fire5"})
        object("TestShip/ShipExplosion/" + std::string(fire)).setActive(true);
    timeOut();
    ASSERT_TRUE(handler().isResume);
    log.clear();

    handler().WatchVideoForResume();
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(shown("TestShip/ShipExplosion/Fire" + std::to_string(i))) << i;
    EXPECT_TRUE(shipEngine().audioOn);
    EXPECT_FALSE(handler().isResume);
    EXPECT_FALSE(handler().isLevelFailed);
    EXPECT_FALSE(handler().isOnce1);
    // Half of the level's 60 s, whatever was left at the failure.
    EXPECT_FLOAT_EQ(handler().timeLeft, 30.0f);
    EXPECT_EQ(cues("Button_Click"), 1);
    EXPECT_FALSE(shown("HUD/WatchVideoResumePanel"));
    ASSERT_NE(controller().Ship.get(), nullptr);
    EXPECT_TRUE(controller().Ship->compareTag("BoatPlayer"));

    frames(1);
    EXPECT_EQ(text("HUD/InGameUI/TimerText"), "0:29");
    // Running out again fails again.
    runFor(30.5);
    EXPECT_TRUE(handler().isResume);
    EXPECT_TRUE(shown("HUD/WatchVideoResumePanel"));
    EXPECT_EQ(text("HUD/InGameUI/TimerText"), "0:00");
}

TEST_F(LevelFailure, DecliningTheOfferShowsTheFailedPanel) {
    startDriving();
    handler().SavePointCount = 1;
    timeOut();
    press("HUD/WatchVideoResumePanel/Box/NoThanksButton");
    EXPECT_TRUE(shown("HUD/LevelFailPanel"));
    EXPECT_FALSE(shown("HUD/WatchVideoResumePanel"));
    EXPECT_FALSE(shown("HUD/InGameUI"));
    // The failed panel brings its own click, as it does after a timeout with no press, so the
    // total stays at one.
    EXPECT_EQ(cues("Button_Click"), 1);
    EXPECT_EQ(log.count(sw::EventKind::MusicStop, "Sea"), 1);
}

}  // namespace
}  // namespace game
