// The main menu: the coin balance, the menu music, the way on to ship selection, the settings
// page with the two volume sliders, the store links, and the starting balance of a new player.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/shared_instance.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace game {

class MainMenuHandler : public sw::Component {
public:
    // Authored.
    sw::Ref<sw::Text> TotalCoins;
    sw::Ref<sw::SceneObject> MenuPage;
    sw::Ref<sw::SceneObject> SettingPage;
    sw::Ref<sw::Slider> SoundSlider;
    sw::Ref<sw::Slider> MusicSlider;

    // The menu of the loaded scene, or null outside the main menu.
    static MainMenuHandler* Instance() { return _instance.get(); }
    static void SetInstance(MainMenuHandler* menu) { _instance.set(menu); }

    // Shows the stored balance; the ad service calls it after paying free coins.
    void UpdateCoins();
    void CallBtnClickSound();
    void AirPlaneSound();
    // Bound to the sliders' value-changed events.
    void SoundVolumeChanged();
    void MusicVolumeChanged();

    // Bound to the screen's buttons.
    void StartGame();
    void BtnSettingPage();
    void BtnSettingPageBack();
    void BtnMoreGames();
    void BtnRate();
    void BtnFreeCoins();
    void BtnGift();

    void start() override;

private:
    inline static sw::SharedInstance<MainMenuHandler> _instance;
};

}  // namespace game
