// The main menu: the coin balance, the menu music, the way on to ship selection, the settings
// page with the two volume sliders, the store links, and the starting balance of a new player.
// Beside these it shows a notice while progress cannot be saved, so that nobody plays for
// nothing.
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
    // Authored, optional: the notice that progress is not being saved, and its text.
    sw::Ref<sw::SceneObject> StoreNotice;
    sw::Ref<sw::Text> StoreNoticeText;
    // Authored, optional: the button that leaves the game, shown only where quitting makes sense
    // (a window, not a headless run), and the question it asks first.
    sw::Ref<sw::SceneObject> QuitButton;
    sw::Ref<sw::SceneObject> QuitConfirm;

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
    void BtnQuit();
    void BtnQuitConfirm();
    void BtnQuitCancel();

    void start() override;
    // Keeps the notice in step with the store, which may stop or start saving at any commit.
    void update() override;

private:
    void ShowStoreNotice();

    inline static sw::SharedInstance<MainMenuHandler> _instance;
};

}  // namespace game
