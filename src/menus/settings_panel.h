// The settings a player expects beside the two volumes: full screen, graphics quality, the
// frame-rate counter, inverted camera swipes, the ghost of the best run and the key bindings, on a
// page of their own for the keys. The main menu's settings page and the level's pause panel both
// carry one. Each button steps its setting and the labels show what is set; the values live in the
// settings store (the display settings and the key bindings keep their own keys there). Where the
// screen has no volume handler of its own (the pause panel), the panel's own sliders set the
// volumes the way the main menu's do.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

class SettingsPanel : public sw::Component {
public:
    // Authored; every one may be missing.
    sw::Ref<sw::Text> FullscreenLabel;
    sw::Ref<sw::Text> QualityLabel;
    sw::Ref<sw::Text> FpsLabel;
    sw::Ref<sw::Text> InvertSwipeLabel;
    sw::Ref<sw::Text> GhostLabel;
    // The keys page; each action's button is "Box/<action>" below it, with a "Label" text.
    sw::Ref<sw::SceneObject> KeysPage;
    sw::Ref<sw::Slider> SoundSlider;
    sw::Ref<sw::Slider> MusicSlider;

    // Show and hide the panel's own object, for a screen that opens it from a button of its own
    // (the pause panel's Settings); the keys page always opens closed.
    void Open();
    void Close();
    void BtnFullscreen();
    void BtnQuality();
    void BtnShowFps();
    void BtnInvertSwipe();
    // The ghost shows unless hidden, so that a fresh store shows it.
    void BtnGhost();
    void BtnKeys();
    void BtnKeysBack();
    void BtnKeyDefaults();
    // Bound with the action's name: the next key pressed becomes its key.
    void BtnRebind(const std::string& action);
    void SoundVolumeChanged();
    void MusicVolumeChanged();

    void start() override;
    // The labels follow the settings, which a key (F11) or a capture may change at any frame.
    void update() override;

private:
    void ShowLabels();
};

}  // namespace game
