// The settings reached from the pause panel: they open over it with the game still paused, the
// keys' focus moves onto them, their toggles and sliders store what they set, and Esc or Back
// returns to the pause panel. The frame-rate text of the level follows the stored setting.
#include <string>

#include "level_world.h"
#include "platform/audio/sound_manager.h"
#include "platform/ui/focus.h"
#include "platform/ui/selectable.h"

namespace game {
namespace {

// Plays the first level's HUD through button presses, keys and frames, then reads the outcome from
// panel visibility, label texts, the time scale, the store and the sound manager. Four of the
// tests go through pauseAndOpenSettings, which leaves the game paused with the settings on top.
// Volumes to be read on opening are stored before that call. The last test opens no panel and
// writes the store directly.
constexpr const char* kSettings = "HUD/PauseSettings";
constexpr const char* kBox = "HUD/PauseSettings/Box/";

class PauseSettings : public LevelWorld {
protected:
    void pauseAndOpenSettings() {
        open("Level1");
        press("HUD/MissionPanel/Box/StartButton");
        runFor(1.0);
        press("HUD/InGameUI/PauseButton");
        press("HUD/PausePanel/Box/SettingsButton");
    }
    // Climbs from the focused control through its parents, so the panel itself or anything nested
    // in it counts. With no focus the loop has nothing to walk, and an unknown path gives a null
    // panel that no object equals; both answer false.
    bool inside(const sw::Selectable* s, const std::string& path) {
        const sw::SceneObject* panel = engine->scene().findPath(path);
        for (const sw::SceneObject* o = s ? &s->object() : nullptr; o; o = o->parent())
            if (o == panel)
                return true;
        return false;
    }
    sw::Focus& focus() { return engine->service<sw::UiService>().focus(); }
};

TEST_F(PauseSettings, OpenOverThePausePanelWithTimeStillHeld) {
    pauseAndOpenSettings();
    EXPECT_TRUE(shown(kSettings));
    EXPECT_TRUE(shown("HUD/PausePanel"));
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.0f);
    const std::string held = text("HUD/InGameUI/TimerText");
    // Long enough for a countdown that still ran to change its text, which a single frame could
    // miss.
    frames(600);
    EXPECT_EQ(text("HUD/InGameUI/TimerText"), held);
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.0f);

    // Closing the settings is not a resume: the pause panel stays and time remains at 0.
    press(std::string(kBox) + "Back");
    EXPECT_FALSE(shown(kSettings));
    EXPECT_TRUE(shown("HUD/PausePanel"));
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.0f);
}

TEST_F(PauseSettings, TheFocusMovesOntoThemAndEscReturnsToThePausePanel) {
    pauseAndOpenSettings();
    key("down");  // the keys wake the focus up
    EXPECT_TRUE(inside(focus().focused(), kSettings));
    // The pause panel is still shown underneath, so the check follows every arrow and names the
    // one that let the focus slip out.
    for (const char* arrow : {"down", "right", "up", "left", "down", "down"}) {
        key(arrow);
        EXPECT_TRUE(inside(focus().focused(), kSettings)) << arrow;
    }

    key("escape");
    EXPECT_FALSE(shown(kSettings));
    EXPECT_TRUE(shown("HUD/PausePanel"));
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.0f);
    EXPECT_TRUE(inside(focus().focused(), "HUD/PausePanel"));
    // The next Esc is the pause panel's own: it resumes.
    key("escape");
    EXPECT_FALSE(shown("HUD/PausePanel"));
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
}

TEST_F(PauseSettings, TogglesAndSlidersStoreWhatTheySet) {
    pauseAndOpenSettings();
    struct Case {
        const char* button;
        const char* key;
        const char* on;  // the label once pressed
    };
    // The Ghost row runs the other way: its key is HideGhost, so a stored 1 reads as "Ghost: Off".
    const Case cases[] = {{"Fullscreen", "Fullscreen", "Fullscreen: On"},
                          {"Fps", "ShowFps", "FPS counter: On"},
                          {"InvertSwipe", "InvertSwipe", "Invert swipe: On"},
                          {"Ghost", "HideGhost", "Ghost: Off"}};
    for (const Case& c : cases) {
        // The std::string is needed because two C strings can't be added; kBox already ends in a
        // slash.
        press(kBox + std::string(c.button));
        EXPECT_EQ(engine->store().getInt(c.key), 1) << c.button;
        EXPECT_EQ(text(kBox + std::string(c.button) + "/Label"), c.on);
    }
    press(std::string(kBox) + "Quality");
    EXPECT_EQ(engine->store().getInt("GraphicsQuality"), 1);
    EXPECT_EQ(text(std::string(kBox) + "Quality/Label"), "Graphics: Low");

    // The two values differ so that swapped sliders would fail, and both the store and the sound
    // manager are checked because a volume could be saved without being applied.
    engine->service<sw::UiService>().setSlider(std::string(kBox) + "SoundSlider", 0.25f);
    engine->service<sw::UiService>().setSlider(std::string(kBox) + "MusicSlider", 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(engine->store().getFloat("SetSoundVolume"), 0.25f);
    EXPECT_FLOAT_EQ(engine->store().getFloat("SetMusicVolume"), 0.5f);
    EXPECT_FLOAT_EQ(engine->service<sw::SoundManager>().soundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(engine->service<sw::SoundManager>().musicVolume(), 0.5f);
}

TEST_F(PauseSettings, TheyOpenOnTheStoredVolumes) {
    engine->store().setFloat("SetSoundVolume", 0.3f);
    engine->store().setFloat("SetMusicVolume", 0.6f);
    pauseAndOpenSettings();
    EXPECT_FLOAT_EQ(object(std::string(kBox) + "SoundSlider").getComponent<sw::Slider>()->value(),
                    0.3f);
    EXPECT_FLOAT_EQ(object(std::string(kBox) + "MusicSlider").getComponent<sw::Slider>()->value(),
                    0.6f);
}

TEST_F(PauseSettings, TheFrameRateTextFollowsTheSetting) {
    open("Level1");
    sw::Text& fps = *object("HUD/FPSText").getComponent<sw::Text>();
    EXPECT_FALSE(fps.enabled());
    // Written straight to the store, so the text has to pick up the change by itself within one
    // frame.
    engine->store().setInt("ShowFps", 1);
    frames(1);
    EXPECT_TRUE(fps.enabled());
    engine->store().setInt("ShowFps", 0);
    frames(1);
    EXPECT_FALSE(fps.enabled());
}

}  // namespace
}  // namespace game
