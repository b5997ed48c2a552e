// The settings beside the volumes on the main menu's settings page: each button stores its own
// key and its label follows the stored value; the ghost switch answers the keys and the
// controller too; the keys page rebinds an action and Defaults puts every key back; each menu's
// frame-rate text follows its setting. And the way out of the game: the Quit button only where
// quitting is possible, Esc asking first, Stay closing the question.
#include <string>

#include "menu_world.h"
#include "platform/device/display_settings.h"
#include "platform/input/bindings.h"
#include "platform/ui/button.h"
#include "platform/ui/focus.h"

namespace game {
namespace {

constexpr const char* kBox = "MenuCanvas/SettingPage/Box/";
constexpr const char* kKeys = "MenuCanvas/SettingPage/KeysPage/Box/";

class SettingsPanelOnTheMenu : public MenuWorld {
protected:
    void openSettings() {
        firstRun();
        open("MainMenu");
        press("MenuCanvas/MenuPage/Settings");
    }
    std::string label(const std::string& button) { return textOf(kBox + button + "/Label"); }
    sw::DisplaySettings& display() { return engine->service<sw::DisplaySettings>(); }
};

TEST_F(SettingsPanelOnTheMenu, EachToggleStoresItsKeyAndItsLabelFollows) {
    struct Case {
        const char* button;
        const char* key;
        const char* off;  // the label while the key is 0 (unset)
        const char* on;   // and while it is 1
    };
    const Case cases[] = {
        {"Fullscreen", "Fullscreen", "Fullscreen: Off", "Fullscreen: On"},
        {"Fps", "ShowFps", "FPS counter: Off", "FPS counter: On"},
        {"InvertSwipe", "InvertSwipe", "Invert swipe: Off", "Invert swipe: On"},
        // A fresh store shows the ghost: the key hides it.
        {"Ghost", "HideGhost", "Ghost: On", "Ghost: Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        openSettings();
        EXPECT_EQ(label(c.button), c.off);
        press(kBox + std::string(c.button));
        EXPECT_EQ(store().getInt(c.key), 1);
        EXPECT_EQ(label(c.button), c.on);
        press(kBox + std::string(c.button));
        EXPECT_EQ(store().getInt(c.key), 0);
        EXPECT_EQ(label(c.button), c.off);
        // A change made elsewhere (F11 in the window) shows too.
        store().setInt(c.key, 1);
        frames(1);
        EXPECT_EQ(label(c.button), c.on);
        store().setInt(c.key, 0);
    }
}

// The arrows reach it from its neighbour, and Return or the controller's A switch it.
TEST_F(SettingsPanelOnTheMenu, TheGhostSwitchTakesTheKeysAndTheController) {
    openSettings();
    sw::Focus& focus = engine->service<sw::UiService>().focus();
    focus.focusOn(*object(kBox + std::string("Keys")).getComponent<sw::Button>());
    key("left");
    ASSERT_NE(focus.focused(), nullptr);
    ASSERT_EQ(focus.focused()->object().path(), kBox + std::string("Ghost"));
    key("return");
    EXPECT_EQ(store().getInt("HideGhost"), 1);
    EXPECT_EQ(label("Ghost"), "Ghost: Off");
    key("pad-a");
    EXPECT_EQ(store().getInt("HideGhost"), 0);
    EXPECT_EQ(label("Ghost"), "Ghost: On");
}

TEST_F(SettingsPanelOnTheMenu, QualityStepsThroughEveryChoiceAndRoundAgain) {
    openSettings();
    EXPECT_EQ(label("Quality"), "Graphics: Auto");
    for (const char* shown :
         {"Graphics: Low", "Graphics: Medium", "Graphics: High", "Graphics: Auto"}) {
        press(std::string(kBox) + "Quality");
        EXPECT_EQ(label("Quality"), shown);
        EXPECT_EQ(std::string("Graphics: ") + std::string(sw::qualityLabel(display().quality())),
                  shown);
    }
    EXPECT_EQ(store().getInt("GraphicsQuality"), 0);
}

TEST_F(SettingsPanelOnTheMenu, ARebindShowsTheNewKeyAndDefaultsPutEveryKeyBack) {
    openSettings();
    press(std::string(kBox) + "Keys");
    ASSERT_TRUE(shown("MenuCanvas/SettingPage/KeysPage"));
    EXPECT_EQ(textOf(std::string(kKeys) + "Throttle/Label"), "Throttle: W");

    press(std::string(kKeys) + "Throttle");
    EXPECT_EQ(textOf(std::string(kKeys) + "Throttle/Label"), "Throttle: press a key");
    key("i");
    sw::Bindings& bindings = engine->service<sw::Bindings>();
    EXPECT_EQ(bindings.keyFor("Throttle"), "i");
    EXPECT_EQ(store().getInt("Key.Throttle"), sw::keyCode("i"));
    EXPECT_EQ(textOf(std::string(kKeys) + "Throttle/Label"), "Throttle: I");

    press(std::string(kKeys) + "Defaults");
    for (const sw::KeyAction& a : sw::keyActions())
        EXPECT_EQ(bindings.keyFor(a.name), a.defaultKey) << a.name;
    EXPECT_EQ(textOf(std::string(kKeys) + "Throttle/Label"), "Throttle: W");

    press(std::string(kKeys) + "Done");
    EXPECT_FALSE(shown("MenuCanvas/SettingPage/KeysPage"));
    EXPECT_TRUE(shown("MenuCanvas/SettingPage"));
}

// Every menu screen's frame-rate text shows only while the setting asks for it.
TEST_F(SettingsPanelOnTheMenu, TheFrameRateTextOfEachMenuFollowsTheSetting) {
    for (const char* scene : {"MainMenu", "ShipSelection", "LevelSelection"}) {
        SCOPED_TRACE(scene);
        firstRun();
        open(scene);
        sw::Text* fps = object("FpsCanvas/FPSText").getComponent<sw::Text>();
        ASSERT_NE(fps, nullptr);
        EXPECT_FALSE(fps->enabled());
        display().setShowFps(true);
        frames(1);
        EXPECT_TRUE(fps->enabled());
        display().setShowFps(false);
        frames(1);
        EXPECT_FALSE(fps->enabled());
    }
}

constexpr const char* kQuit = "MenuCanvas/MenuPage/Quit";
constexpr const char* kConfirm = "MenuCanvas/QuitConfirm";

TEST_F(SettingsPanelOnTheMenu, TheQuitButtonIsHiddenWhereQuittingIsNotPossible) {
    firstRun();
    open("MainMenu");
    EXPECT_FALSE(shown(kQuit));
    key("escape");
    EXPECT_FALSE(shown(kConfirm));
    EXPECT_FALSE(display().quitRequested());
}

TEST_F(SettingsPanelOnTheMenu, EscAsksBeforeQuittingAndStayCloses) {
    display().setQuitAvailable(true);
    firstRun();
    open("MainMenu");
    ASSERT_TRUE(shown(kQuit));
    key("escape");
    EXPECT_TRUE(shown(kConfirm));
    EXPECT_FALSE(display().quitRequested());

    press(std::string(kConfirm) + "/Box/No");
    EXPECT_FALSE(shown(kConfirm));
    EXPECT_TRUE(shown("MenuCanvas/MenuPage"));
    EXPECT_FALSE(display().quitRequested());

    // Esc with the question up means Stay too.
    key("escape");
    key("escape");
    EXPECT_FALSE(shown(kConfirm));

    press(kQuit);
    press(std::string(kConfirm) + "/Box/Yes");
    EXPECT_TRUE(display().quitRequested());
}

}  // namespace
}  // namespace game
