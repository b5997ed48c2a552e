#include "menus/main_menu_handler.h"

#include <string>

#include "build_settings.h"
#include "frame/audio_manager.h"
#include "menus/menu_helpers.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/device/display_settings.h"

namespace game {

namespace {

// The store gives its problem as a phrase ("the disk is full"); the notice makes it a sentence.
std::string noticeFor(const std::string& problem) {
    std::string reason = problem;
    if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z')
        reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    return "Progress is not being saved:\n" + reason + ".";
}

}  // namespace

void MainMenuHandler::start() {
    sw::SettingsStore& store = engine().store();
    // Each slider reports the stored value to its handler when it differs from the authored one;
    // the sound manager is given both stored volumes as well, so that a stored volume equal to
    // the slider's authored value still takes effect.
    const float music = store.getFloat("SetMusicVolume");
    const float sound = store.getFloat("SetSoundVolume");
    if (sw::Slider* s = MusicSlider.get())
        s->setValue(music);
    if (sw::Slider* s = SoundSlider.get())
        s->setValue(sound);
    sw::SoundManager& manager = engine().service<sw::SoundManager>();
    manager.setMusicVolume(store.getFloat("SetMusicVolume"));
    manager.setSoundVolume(store.getFloat("SetSoundVolume"));

    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayMusic("Music1");
    invokeRepeating("AirPlaneSound", 0.0f, 12.0f);
    menu::setShown(MenuPage, true);
    menu::setShown(SettingPage, false);
    menu::setShown(QuitButton, engine().service<sw::DisplaySettings>().quitAvailable());
    menu::setShown(QuitConfirm, false);
    if (!store.hasKey("SetPlayerPref")) {
        store.setInt("SetPlayerPref", 0);
        store.setInt("TotalCoins", 1000);
    }
    UpdateCoins();
    ShowStoreNotice();
}

void MainMenuHandler::update() {
    ShowStoreNotice();
}

void MainMenuHandler::ShowStoreNotice() {
    const sw::SettingsStore& store = engine().store();
    menu::setShown(StoreNotice, !store.saving());
    if (sw::Text* t = StoreNoticeText.get(); t && !store.saving())
        t->setText(noticeFor(store.problem()));
}

void MainMenuHandler::UpdateCoins() {
    if (sw::Text* t = TotalCoins.get())
        t->setText(std::to_string(engine().store().getInt("TotalCoins")));
}

void MainMenuHandler::CallBtnClickSound() {
    menu::playSound("Button_Click");
}

void MainMenuHandler::AirPlaneSound() {
    menu::playSound("AirPlane");
}

void MainMenuHandler::SoundVolumeChanged() {
    menu::storeVolume(engine(), SoundSlider, menu::Volume::Sound);
}

void MainMenuHandler::MusicVolumeChanged() {
    menu::storeVolume(engine(), MusicSlider, menu::Volume::Music);
}

void MainMenuHandler::StartGame() {
    CallBtnClickSound();
    engine().scenes().loadScene("ShipSelection");
}

void MainMenuHandler::BtnSettingPage() {
    CallBtnClickSound();
    menu::setShown(SettingPage, true);
}

void MainMenuHandler::BtnSettingPageBack() {
    CallBtnClickSound();
    menu::setShown(SettingPage, false);
}

void MainMenuHandler::BtnMoreGames() {
    CallBtnClickSound();
    engine().device().openUrl(sw::build::kDeveloperUrl);
}

void MainMenuHandler::BtnRate() {
    CallBtnClickSound();
    engine().device().openUrl(sw::build::kStoreUrl);
}

// The video itself is asked for by the ad-call binding on the same button.
void MainMenuHandler::BtnFreeCoins() {
    CallBtnClickSound();
}

void MainMenuHandler::BtnGift() {
    CallBtnClickSound();
}

void MainMenuHandler::BtnQuit() {
    CallBtnClickSound();
    menu::setShown(QuitConfirm, true);
}

void MainMenuHandler::BtnQuitConfirm() {
    CallBtnClickSound();
    engine().service<sw::DisplaySettings>().requestQuit();
}

void MainMenuHandler::BtnQuitCancel() {
    CallBtnClickSound();
    menu::setShown(QuitConfirm, false);
}

}  // namespace game
