// The intro's timeline and skip, and the loading screen: its 2-s wait, the level it loads, and the
// percentage that freezes once the level may come in.
#include "frame/load_game_script.h"
#include "frame_world.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace game {
namespace {

class Intro : public FrameWorld {
protected:
    bool shown(const char* name) {
        sw::SceneObject* o = engine->scene().findPath(std::string("IntroCanvas/") + name);
        return o && o->activeSelf();
    }
    // Steps until the main menu is asked for; the game time of that frame.
    double untilMainMenuRequested(double limit) {
        while (log.count(sw::EventKind::Load, "MainMenu") == 0 && engine->time().time() < limit)
            engine->frame(kDt);
        return engine->time().time();
    }
};

TEST_F(Intro, ReachesTheMainMenuTenPointSixSecondsAfterItStarts) {
    open("Intro");
    const double started = engine->time().time();
    EXPECT_TRUE(shown("Admiral"));
    EXPECT_FALSE(shown("Captain"));

    runFor(10.45);
    EXPECT_TRUE(shown("Admiral"));
    runFor(0.1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Intro");
    EXPECT_NE(engine->scene().find("IntroHandler"), nullptr);
    EXPECT_FALSE(shown("Admiral"));
    EXPECT_FALSE(shown("Captain"));

    double asked = untilMainMenuRequested(started + 20.0);
    EXPECT_GE(asked - started, 10.6 - 1e-4);
    EXPECT_LE(asked - started, 10.6 + kDt + 1e-4);
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MainMenu");
}

TEST_F(Intro, TheSkipButtonLeavesAtOnceAndOnlyOnce) {
    open("Intro");
    runFor(3.0);
    auto* skip = engine->scene().findPath("IntroCanvas/Skip")->getComponent<sw::Button>();
    ASSERT_NE(skip, nullptr);
    skip->onClick().invoke();
    EXPECT_EQ(log.count(sw::EventKind::Load, "MainMenu"), 1);
    runFor(12.0);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(log.count(sw::EventKind::Load, "MainMenu"), 1);
}

class Loading : public FrameWorld {
protected:
    sw::Text& text() {
        return *engine->scene().findPath("LoadingCanvas/LoadingText")->getComponent<sw::Text>();
    }
    float bar() {
        return engine->service<sw::MaterialLibrary>().named("ProgressBar")->getFloat("_Progress");
    }
};

TEST_F(Loading, WaitsTwoSecondsThenLoadsTheChosenLevelAndFreezesAtTheSwitch) {
    engine->store().setInt("CurrentLevel", 7);
    open("Loading");
    const double opened = engine->time().time();
    EXPECT_EQ(log.count(sw::EventKind::Sound, "Horn"), 1);
    EXPECT_EQ(LoadGameScript::levelName, "Level7");
    EXPECT_TRUE(engine->store().hasKey("ISFromLoadingPage"));
    EXPECT_EQ(engine->store().getInt("ISFromLoadingPage"), 0);

    // Waiting: nothing loads, the screen shows nothing done.
    while (log.count(sw::EventKind::Load, "Level7") == 0 && engine->time().time() < opened + 5) {
        EXPECT_EQ(text().text(), "Loading 0 %");
        EXPECT_EQ(bar(), 0.0f);
        engine->frame(kDt);
    }
    const double loadStarted = engine->time().time();
    EXPECT_GE(loadStarted - opened, 2.0 - 1e-4);
    EXPECT_LE(loadStarted - opened, 2.0 + kDt + 1e-4);

    // Loading: the screen follows the progress until it first reaches 0.85, then holds, though
    // the load goes on to 0.9 before the level comes in (see the fixture).
    std::vector<std::string> texts;
    std::vector<float> bars;
    while (engine->time().time() < loadStarted + 5) {
        engine->frame(kDt);
        if (engine->scenes().activeSceneName() != "Loading")
            break;
        texts.push_back(text().text());
        bars.push_back(bar());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading 9 %", "Loading 85 %", "Loading 85 %"}));
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_GE(bars[1], 0.85f);
    EXPECT_LT(bars[1], 0.9f);
    EXPECT_EQ(bars[2], bars[1]);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level7");
    EXPECT_NE(engine->scene().find("Level7Marker"), nullptr);
}

TEST_F(Loading, ALevelTheBuildLacksLeavesTheScreenWaiting) {
    engine->store().setInt("CurrentLevel", 99);
    open("Loading");
    runFor(4.0);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Loading");
    EXPECT_EQ(text().text(), "Loading 0 %");
    EXPECT_EQ(bar(), 0.0f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Level99"), std::string::npos) << log.lines()[0];
}

// Opened without a sound player, a text or a bar (a run that starts here), the screen still
// waits and loads: each missing piece only skips its own step.
TEST_F(Loading, WorksWithoutSoundPlayerTextOrBar) {
    engine->store().setInt("CurrentLevel", 7);
    engine->scene().create("Loader").addComponent<LoadGameScript>();
    runFor(2.2);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level7");
    EXPECT_EQ(log.count(sw::EventKind::Sound, "Horn"), 0);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(LoadingText, TruncatesThePercentage) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "Loading 0 %"},   {0.42f, "Loading 42 %"}, {0.849f, "Loading 84 %"},
        {0.85f, "Loading 85 %"}, {0.9f, "Loading 90 %"},  {0.999f, "Loading 99 %"},
        {1.0f, "Loading 100 %"},
    };
    for (auto [progress, text] : cases)
        EXPECT_EQ(loadingText(progress), text) << progress;
}

}  // namespace
}  // namespace game
