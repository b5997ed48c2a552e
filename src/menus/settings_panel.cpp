/*
 * Carries out the panel's button and slider handlers as changes to the settings store, the display
 * settings and the key bindings, and writes the current values into the labels. Most handlers
 * change a value and leave the text alone: update() runs ShowLabels() every frame, and that reads
 * each value afresh, so the panel keeps no copy of a setting that could go stale. Opening or
 * closing the panel, leaving the keys page and restoring the default keys also cancel a key
 * capture that is still waiting.
 */
#include "menus/settings_panel.h"

#include "menus/menu_helpers.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/device/display_settings.h"
#include "platform/input/bindings.h"

namespace game {

namespace {

constexpr const char* kInvertSwipe = "InvertSwipe";
// Stored the other way round from its label: 1 reads "Ghost: Off" and 0 reads "Ghost: On".
constexpr const char* kHideGhost = "HideGhost";

// Runs for several labels every frame, so the text is set only when it differs; a label that was
// not authored is skipped.
void setLabel(const sw::Ref<sw::Text>& label, const std::string& text) {
    if (sw::Text* t = label.get(); t && t->text() != text)
        t->setText(text);
}

std::string onOff(bool on) {
    return on ? "On" : "Off";
}

}  // namespace

void SettingsPanel::start() {
    sw::SettingsStore& store = engine().store();
    // Set without notifying, so that placing the slider at the stored volume does not count as a
    // change made by the player.
    if (sw::Slider* s = SoundSlider.get())
        s->setValueWithoutNotify(store.getFloat("SetSoundVolume"));
    if (sw::Slider* s = MusicSlider.get())
        s->setValueWithoutNotify(store.getFloat("SetMusicVolume"));
    menu::setShown(KeysPage, false);
    ShowLabels();
}

void SettingsPanel::update() {
    ShowLabels();
}

void SettingsPanel::ShowLabels() {
    const sw::DisplaySettings& display = engine().service<sw::DisplaySettings>();
    setLabel(FullscreenLabel, "Fullscreen: " + onOff(display.fullscreen()));
    setLabel(QualityLabel, "Graphics: " + std::string(sw::qualityLabel(display.quality())));
    setLabel(FpsLabel, "FPS counter: " + onOff(display.showFps()));
    setLabel(InvertSwipeLabel,
             "Invert swipe: " + onOff(engine().store().getInt(kInvertSwipe) != 0));
    setLabel(GhostLabel, "Ghost: " + onOff(engine().store().getInt(kHideGhost) == 0));
    // The key rows need a search by path for each action, so they are filled only while the page
    // is really visible. The labels above must stay ahead of this return.
    sw::SceneObject* page = KeysPage.get();
    if (!page || !page->activeInHierarchy())
        return;
    const sw::Bindings& bindings = engine().service<sw::Bindings>();
    for (const sw::KeyAction& a : sw::keyActions()) {
        sw::SceneObject* label = page->findChild("Box/" + std::string(a.name) + "/Label");
        sw::Text* text = label ? label->getComponent<sw::Text>() : nullptr;
        if (!text)
            continue;
        // The action waiting for a key shows the prompt in place of its key, until the capture
        // ends and capturing() no longer names it.
        const std::string key =
            bindings.capturing() == a.name ? "press a key" : sw::keyLabel(bindings.keyFor(a.name));
        if (std::string shown = std::string(a.label) + ": " + key; text->text() != shown)
            text->setText(shown);
    }
}

void SettingsPanel::Open() {
    menu::playSound("Button_Click");
    // A capture left waiting would take the player's next key press for an action whose prompt is
    // no longer in view.
    engine().service<sw::Bindings>().cancelCapture();
    menu::setShown(KeysPage, false);
    object().setActive(true);
    ShowLabels();
}

void SettingsPanel::Close() {
    menu::playSound("Button_Click");
    engine().service<sw::Bindings>().cancelCapture();
    object().setActive(false);
}

void SettingsPanel::BtnFullscreen() {
    menu::playSound("Button_Click");
    sw::DisplaySettings& display = engine().service<sw::DisplaySettings>();
    display.setFullscreen(!display.fullscreen());
}

void SettingsPanel::BtnQuality() {
    menu::playSound("Button_Click");
    sw::DisplaySettings& display = engine().service<sw::DisplaySettings>();
    // Steps to the next quality and wraps after High: if High is 2, the values run 0, 1, 2 and
    // then (2 + 1) % 3 = 0. This relies on High being the last value and on the values running
    // from 0 without gaps.
    const int next = (static_cast<int>(display.quality()) + 1) %
                     (static_cast<int>(sw::GraphicsQuality::High) + 1);
    display.setQuality(static_cast<sw::GraphicsQuality>(next));
}

void SettingsPanel::BtnShowFps() {
    menu::playSound("Button_Click");
    sw::DisplaySettings& display = engine().service<sw::DisplaySettings>();
    display.setShowFps(!display.showFps());
}

void SettingsPanel::BtnInvertSwipe() {
    menu::playSound("Button_Click");
    sw::SettingsStore& store = engine().store();
    // Any nonzero value counts as on and becomes 0; 0 becomes 1.
    store.setInt(kInvertSwipe, store.getInt(kInvertSwipe) != 0 ? 0 : 1);
}

void SettingsPanel::BtnGhost() {
    menu::playSound("Button_Click");
    sw::SettingsStore& store = engine().store();
    store.setInt(kHideGhost, store.getInt(kHideGhost) != 0 ? 0 : 1);
}

void SettingsPanel::BtnKeys() {
    menu::playSound("Button_Click");
    // The page has to be shown first, because ShowLabels() skips the key rows while it is
    // inactive.
    menu::setShown(KeysPage, true);
    ShowLabels();
}

void SettingsPanel::BtnKeysBack() {
    menu::playSound("Button_Click");
    engine().service<sw::Bindings>().cancelCapture();
    menu::setShown(KeysPage, false);
}

void SettingsPanel::BtnKeyDefaults() {
    menu::playSound("Button_Click");
    sw::Bindings& bindings = engine().service<sw::Bindings>();
    bindings.cancelCapture();
    bindings.resetDefaults();
}

void SettingsPanel::BtnRebind(const std::string& action) {
    menu::playSound("Button_Click");
    // Returns before a key is known; the row changes to the prompt at the next ShowLabels().
    engine().service<sw::Bindings>().captureNext(action);
}

void SettingsPanel::SoundVolumeChanged() {
    menu::storeVolume(engine(), SoundSlider, menu::Volume::Sound);
}

void SettingsPanel::MusicVolumeChanged() {
    menu::storeVolume(engine(), MusicSlider, menu::Volume::Music);
}

}  // namespace game
