// The level's panels and buttons: the completion reward, the help panel once per install, pause
// and resume, and the buttons that restart or leave the level.
#include "build_settings.h"
#include "level/game_pause.h"
#include "level_world.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

// The tests share one engine and settings store across repeated openings of the level, so whatever
// a case stores before entering the level is what the level reads.
class LevelPanels : public LevelWorld {
protected:
    // Store values must be set before this call: the help panel, for one, is decided by the time
    // it returns.
    void startDriving() {
        open("Level1");
        press("HUD/MissionPanel/Box/StartButton");
        // Drops what loading and starting logged, so that later counts cover only what the test
        // itself does.
        log.clear();
    }
};

// Each row stores a medal count, completes a fresh attempt and checks the payment, the panel's
// texts and the medal picture. Counts outside 0 to 3 pay as the nearest end does: 7 pays the 1500
// of gold, -2 the 500 of no medal.
TEST_F(LevelPanels, CompletionPaysByTheStoredBestMedalCount) {
    struct Case {
        int medals;  // stored for the level
        int coins;
        const char* reward;
        const char* sprite;
        bool complaint;  // a value no run can store
    };
    const Case cases[] = {
        {0, 500, "Reward : 500 Coins", "medal_gray", false},
        {1, 700, "Reward : 700 Coins", "medal_bronze", false},
        {2, 1000, "Reward : 1000 Coins", "medal_silver", false},
        {3, 1500, "Reward : 1500 Coins", "medal_gold", false},
        {7, 1500, "Reward : 1500 Coins", "medal_gold", true},
        {-2, 500, "Reward : 500 Coins", "medal_gray", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medals);
        // The stored level number, not the scene's name, selects the medal key: the scene is
        // Level1, yet the reward follows MedalLevel4.
        engine->store().setInt("CurrentLevel", 4);
        engine->store().setInt("MedalLevel4", c.medals);
        engine->store().setInt("TotalCoins", 2000);
        startDriving();
        // Shown on the panel but not paid by the completion: with one medal the total is 2000 +
        // 700 = 2700, not 3000.
        handler().coinsCollected = 300;
        handler().LevelCompleted();
        int total = 2000 + c.coins;
        EXPECT_EQ(engine->store().getInt("TotalCoins"), total);
        EXPECT_EQ(text("HUD/LevelCompletedPanel/Box/CompleteReward"), c.reward);
        EXPECT_EQ(text("HUD/LevelCompletedPanel/Box/TotalCoins"),
                  "Total Coins :" + std::to_string(total));
        EXPECT_EQ(text("HUD/LevelCompletedPanel/Box/CoinsCollected"), "Collected Coins :300");
        EXPECT_EQ(object("HUD/LevelCompletedPanel/Box/Medal").getComponent<sw::Image>()->sprite(),
                  c.sprite);
        EXPECT_TRUE(shown("HUD/LevelCompletedPanel"));
        EXPECT_FALSE(shown("HUD/InGameUI"));
        EXPECT_FALSE(shown("HUD/ControlPanel"));
        // A count in range must leave the log empty; one out of range is reported in exactly one
        // line.
        EXPECT_EQ(log.lines().size(), c.complaint ? 1u : 0u);
    }
}

TEST_F(LevelPanels, HelpPanelOncePerInstall) {
    struct Case {
        int helpPref;
        bool shown;
    };
    for (Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.helpPref);
        engine->store().setInt("HelpPref", c.helpPref);
        startDriving();
        EXPECT_EQ(shown("HUD/HelpPanel"), c.shown);
        // Already stored while the panel is still open, so an attempt abandoned within the 4 s
        // uses up the showing too.
        EXPECT_EQ(engine->store().getInt("HelpPref"), 1);
        runFor(3.9);
        EXPECT_EQ(shown("HUD/HelpPanel"), c.shown);
        // 3.9 + 0.2 = 4.1 s, just past the panel's 4 s.
        runFor(0.2);
        EXPECT_FALSE(shown("HUD/HelpPanel"));
        // The next attempt of the same install shows it no more.
        startDriving();
        EXPECT_FALSE(shown("HUD/HelpPanel"));
    }
}

TEST_F(LevelPanels, PauseHoldsTimeAndResumeBringsMusicAndEngineBack) {
    // The help panel has to be open during the pause, since its wait is one of the two things seen
    // to stand still.
    engine->store().setInt("HelpPref", 0);
    startDriving();
    // Uses up one of the help panel's 4 seconds before the pause.
    runFor(1.0);
    press("HUD/InGameUI/PauseButton");
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.0f);
    EXPECT_TRUE(shown("HUD/PausePanel"));
    EXPECT_FALSE(shipEngine().audioOn);
    EXPECT_EQ(shipEngine().silenced, 1);
    EXPECT_EQ(cues("Button_Click"), 1);
    EXPECT_EQ(log.count(sw::EventKind::MusicStop, "Sea"), 1);

    // Paused: the countdown and the help panel's 4 s wait.
    std::string held = text("HUD/InGameUI/TimerText");
    // About 10 s of frames at 60 a second, far more than the 3 s the help panel has left, so a
    // wait that ignored the time scale would have closed it.
    frames(600);
    EXPECT_EQ(text("HUD/InGameUI/TimerText"), held);
    EXPECT_TRUE(shown("HUD/HelpPanel"));

    press("HUD/PausePanel/Box/ResumeButton");
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
    EXPECT_FALSE(shown("HUD/PausePanel"));
    EXPECT_EQ(log.count(sw::EventKind::MusicStart, "Sea"), 1);
    EXPECT_TRUE(shipEngine().audioOn);
    // 1.0 s before the pause and 3.1 s after it make 4.1 s, so the wait went on from where it
    // stopped rather than starting again.
    runFor(3.1);
    EXPECT_FALSE(shown("HUD/HelpPanel"));
    EXPECT_NE(text("HUD/InGameUI/TimerText"), held);

    // Called directly, without the button, the pause stops time as well.
    object("HUD").getComponent<GamePause>()->PauseGame();
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.0f);
}

TEST_F(LevelPanels, ButtonsThatRestartOrLeaveTheLevel) {
    struct Case {
        const char* name;
        void (IngameHandler::*shows)();  // opens the button's panel; null: the pause button
        const char* button;
        const char* scene;  // loaded next; null: none
        // Null means that Music1 must not start.
        const char* musicStarted;
        // Null leaves the stopping of music unchecked.
        const char* musicStopped;
        bool opensDeveloperPage;
    };
    const Case cases[] = {
        {"restart after failing", &IngameHandler::CloseVideoToFail,
         "HUD/LevelFailPanel/Box/RestartButton", "Level1", nullptr, nullptr, false},
        {"restart from pause", nullptr, "HUD/PausePanel/Box/RestartButton", "Level1", nullptr,
         nullptr, false},
        // The pause already stopped the music.
        {"ships from pause", nullptr, "HUD/PausePanel/Box/MainMenuButton", "ShipSelection", nullptr,
         nullptr, false},
        {"ships after completing", &IngameHandler::LevelCompleted,
         "HUD/LevelCompletedPanel/Box/LevelSelectionButton", "ShipSelection", "Music1", "Sea",
         false},
        {"more games", &IngameHandler::LevelCompleted,
         "HUD/LevelCompletedPanel/Box/MoreGamesButton", nullptr, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startDriving();
        // The panel has to be open before its button is pressed; a row without a method pauses,
        // which also sets the time scale to 0.
        if (c.shows)
            (handler().*c.shows)();
        else
            press("HUD/InGameUI/PauseButton");
        // Pausing logs a click and the stop of Sea, which would otherwise be counted as the tested
        // button's doing.
        log.clear();
        press(c.button);
        EXPECT_EQ(cues("Button_Click"), 1);
        // Matters for the rows that start from the pause: a scene entered at time scale 0 would
        // stand still.
        EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
        // Compares the whole list, so a second load, or one where none is expected, fails too.
        EXPECT_EQ(log.details(sw::EventKind::Load),
                  c.scene ? std::vector<std::string>{c.scene} : std::vector<std::string>{});
        EXPECT_EQ(log.count(sw::EventKind::MusicStart, "Music1"), c.musicStarted ? 1 : 0);
        if (c.musicStopped) {
            EXPECT_EQ(log.count(sw::EventKind::MusicStop, c.musicStopped), 1);
        }
        EXPECT_EQ(log.details(sw::EventKind::Url),
                  c.opensDeveloperPage ? std::vector<std::string>{sw::build::kDeveloperUrl}
                                       : std::vector<std::string>{});
        // The load is logged at the press, but the active scene is checked only after a further
        // frame.
        frames(1);
        if (c.scene) {
            EXPECT_EQ(engine->scenes().activeSceneName(), c.scene);
        }
    }
}

// Real taps at the buttons' places on the screen, with the help overlay shown over the controls.
TEST_F(LevelPanels, TheHudsButtonsTakeTapsWhereTheyAreDrawn) {
    engine->store().setInt("HelpPref", 0);
    open("Level1");
    // Goes through the hit test at the button's centre, where the other tests press by path and
    // would not notice something lying on top.
    auto tap = [&](const std::string& path) {
        sw::Vec2 at = object(path).getComponent<sw::RectTransform>()->screenRect().center();
        sw::UiService& ui = engine->service<sw::UiService>();
        EXPECT_EQ(ui.pressTargetAt(at), &object(path)) << path;
        ui.pointerDown(at);
        ui.pointerUp(at);
        frames(2);  // a touch that begins and ends in one frame is seen to end in the next
    };
    tap("HUD/MissionPanel/Box/StartButton");
    // The later taps depend on the level having started and on the overlay being open, so the test
    // ends here if either is missing.
    ASSERT_TRUE(handler().StartGame);
    ASSERT_TRUE(shown("HUD/HelpPanel"));
    tap("HUD/InGameUI/HornButton");
    EXPECT_EQ(cues("Horn"), 1);
    sw::Vec2 lever = object("HUD/ControlPanel/GearSlider")
                         .getComponent<sw::RectTransform>()
                         ->screenRect()
                         .center();
    // Only the hit test is checked, without moving the lever: the overlay must let touches through
    // to it.
    EXPECT_EQ(engine->service<sw::UiService>().pressTargetAt(lever),
              &object("HUD/ControlPanel/GearSlider"));
    tap("HUD/InGameUI/PauseButton");
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.0f);
    // Taps have to work at time scale 0, or a paused level could not be resumed.
    tap("HUD/PausePanel/Box/ResumeButton");
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
    EXPECT_FALSE(shown("HUD/PausePanel"));
}

// Presses by path, so it checks the sound alone, independent of the button's place on the screen.
TEST_F(LevelPanels, HornButton) {
    startDriving();
    press("HUD/InGameUI/HornButton");
    EXPECT_EQ(cues("Horn"), 1);
}

}  // namespace
}  // namespace game
