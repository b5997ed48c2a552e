// The keys' focus on every shipped screen: where it lands first, and that the arrows reach every
// control the screen offers from there, so that nothing is left to the mouse; while driving it
// leaves the arrows to the ship.
#include <functional>
#include <set>
#include <string>

#include "menu_world.h"
#include "platform/input/input.h"
#include "platform/ui/focus.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/steering_wheel.h"

namespace game {
namespace {

std::string pathOf(const sw::Selectable* s) {
    if (!s)
        return "";
    std::string path;
    for (const sw::SceneObject* o = &s->object(); o; o = o->parent())
        path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

class FocusScreens : public MenuWorld {
protected:
    sw::Focus& focus() { return engine->service<sw::UiService>().focus(); }
    void show(const std::string& path, bool shown = true) { object(path).setActive(shown); }

    // Every control the arrows reach, starting from each one reached so far.
    std::set<std::string> reachable() {
        std::set<std::string> seen{pathOf(focus().focused())};
        std::vector<sw::Selectable*> todo{focus().focused()};
        while (!todo.empty()) {
            sw::Selectable* from = todo.back();
            todo.pop_back();
            for (const char* arrow : {"up", "down", "left", "right"}) {
                focus().focusOn(*from);
                key(arrow);
                sw::Selectable* to = focus().focused();
                if (to && seen.insert(pathOf(to)).second)
                    todo.push_back(to);
            }
        }
        return seen;
    }
};

struct Screen {
    const char* name;
    const char* scene;
    std::function<void()> before;  // before the scene opens
    std::function<void()> after;   // once it has started
    const char* first;             // where the focus lands
};

TEST_F(FocusScreens, EachLandsOnItsMainControlAndReachesEveryOther) {
    auto none = [] {};
    auto ship = [this](int index) { return [this, index] { store().setInt("CarIndex", index); }; };
    auto panel = [this](const char* name) {
        return [this, name] {
            show("HUD/MissionPanel", false);
            show(std::string("HUD/") + name);
        };
    };
    const Screen screens[] = {
        {"main menu", "MainMenu", none, none, "MenuCanvas/MenuPage/Play"},
        {"settings", "MainMenu", none, [this] { press("MenuCanvas/MenuPage/Settings"); },
         "MenuCanvas/SettingPage/Box/SoundSlider"},
        {"rating prompt", "MainMenu",
         [this] {
             store().setInt("SerPlayerPref", 1);
             store().setInt("RateUs", 2);
         },
         none, "MenuCanvas/RateUs/RateUsPanel/Box/Close"},
        {"ship to play", "ShipSelection", ship(0), none,
         "SelectionCanvas/ShipSelectionPage/Offers/PlayBtn"},
        {"ship behind the channel step", "ShipSelection", ship(1), none,
         "SelectionCanvas/ShipSelectionPage/Offers/YouTube"},
        {"locked ship", "ShipSelection", ship(2), none,
         "SelectionCanvas/ShipSelectionPage/Offers/BuyCar"},
        {"level selection", "LevelSelection", [this] { store().setInt("TotalUnlockLevels", 12); },
         none, "LevelCanvas/LevelGroup1/Cell11/Button"},
        {"mission", "Level1", none, none, "HUD/MissionPanel/Box/StartButton"},
        {"pause", "Level1", none, panel("PausePanel"), "HUD/PausePanel/Box/ResumeButton"},
        {"resume offer", "Level1", none, panel("WatchVideoResumePanel"),
         "HUD/WatchVideoResumePanel/Box/WatchButton"},
        {"completed", "Level1", none, panel("LevelCompletedPanel"),
         "HUD/LevelCompletedPanel/Box/NextLevelButton"},
        {"failed", "Level1", none, panel("LevelFailPanel"), "HUD/LevelFailPanel/Box/RestartButton"},
        {"interstitial", "MainMenu", none,
         [this] {
             house().showInterstitial([] {});
             frames(1);
         },
         "HouseAds/Interstitial/Card/Close"},
        {"video", "MainMenu", none,
         [this] {
             house().settings().videoSeconds = 600.0f;
             house().showVideo([](bool) {});
             frames(1);
         },
         "HouseAds/Video/Card/Skip"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        firstRun();
        s.before();
        open(s.scene);
        frames(2);
        s.after();
        focus().hide();
        key("down");
        ASSERT_EQ(pathOf(focus().focused()), s.first);
        std::set<std::string> all;
        for (sw::Selectable* c : focus().candidates())
            all.insert(pathOf(c));
        EXPECT_GE(all.size(), 1u);
        EXPECT_EQ(reachable(), all);
        house().hideBanner();
        if (house().interstitialShown())
            house().closeInterstitial();
        if (house().videoShown())
            house().skipVideo();
    }
}

// While driving nothing on screen is for the focus: the arrows turn the wheel and move the lever.
TEST_F(FocusScreens, WhileDrivingTheArrowsAreTheShips) {
    firstRun();
    open("Level1");
    house().hideBanner();  // as level selection does on the way in
    key("down");
    ASSERT_EQ(pathOf(focus().focused()), "HUD/MissionPanel/Box/StartButton");
    key("return");
    ASSERT_FALSE(shown("HUD/MissionPanel"));
    EXPECT_EQ(focus().focused(), nullptr);
    EXPECT_TRUE(focus().candidates().empty());
    engine->service<sw::Input>().keyEvent("up", true);
    runFor(0.5);
    engine->service<sw::Input>().keyEvent("up", false);
    frames(1);
    auto* gear = object("HUD/ControlPanel/GearSlider").getComponent<sw::Slider>();
    ASSERT_NE(gear, nullptr);
    EXPECT_GT(gear->value(), 0.5f);

    // A panel over the running level (the resume offer leaves the controls on screen) takes the
    // arrows from the ship: the lever and the wheel stay where they are.
    show("HUD/WatchVideoResumePanel");
    frames(1);
    ASSERT_EQ(pathOf(focus().focused()), "HUD/WatchVideoResumePanel/Box/WatchButton");
    const float lever = gear->value();
    engine->service<sw::Input>().keyEvent("up", true);
    runFor(0.5);
    engine->service<sw::Input>().keyEvent("up", false);
    key("right");
    EXPECT_EQ(pathOf(focus().focused()), "HUD/WatchVideoResumePanel/Box/NoThanksButton");
    EXPECT_EQ(gear->value(), lever);
    EXPECT_EQ(sw::SteeringWheel::instance()->angle(), 0.0f);
}

}  // namespace
}  // namespace game
