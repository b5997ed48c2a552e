/*
 * Builds the name tables through which the menus' components can be reached by text: each chain
 * ties a type's name to its class, field names to data members and op names to methods. Nothing
 * here creates a component or runs a method; it only records member pointers. The strings are
 * independent of the C++ names, so the compiler catches a member that is renamed or removed but
 * not a string that no longer agrees with its users. State that a component works out at run time
 * is left out where the headers mark it so.
 */
#include "menus/menu_types.h"

#include "menus/boat_selection_page_handler.h"
#include "menus/camera_lerp.h"
#include "menus/level_selection.h"
#include "menus/main_menu_handler.h"
#include "menus/menu_cruise.h"
#include "menus/rate_us_script.h"
#include "menus/settings_panel.h"
#include "platform/core/type_builder.h"

namespace game {

// Only members accessible from outside a class can be listed, since this is a free function that
// takes their addresses. Private helpers such as MainMenuHandler::ShowStoreNotice and
// RateUsScript::rate therefore stay internal, and a new authored field or button handler must be
// public before it is added to a chain.
void registerMenuTypes() {
    // This type has no ops: its work is done in start, update and lateUpdate, and no button drives
    // it. The three references come first, then seven floats that tune the sailing and the camera,
    // whose defaults stand in the header. The route points, the lap count and the camera's facing
    // are private and built up while the menu runs.
    sw::registerType<MenuCruise>("MenuCruise")
        .field("Ship", &MenuCruise::Ship)
        .field("Course", &MenuCruise::Course)
        .field("Camera", &MenuCruise::Camera)
        .field("passRadius", &MenuCruise::passRadius)
        .field("followDistance", &MenuCruise::followDistance)
        .field("followHeight", &MenuCruise::followHeight)
        .field("followSide", &MenuCruise::followSide)
        .field("lookAhead", &MenuCruise::lookAhead)
        .field("lookAside", &MenuCruise::lookAside)
        .field("followRate", &MenuCruise::followRate);

    // QuitConfirm is the object that holds the question, while BtnQuitConfirm is the method that
    // answers it. The string "AirPlaneSound" is also what start passes to invokeRepeating, so a
    // new name has to be changed in both places. The two volume ops take no argument: they read
    // the slider through its registered field, which must point at the slider whose event calls
    // them.
    sw::registerType<MainMenuHandler>("MainMenuHandler")
        .field("TotalCoins", &MainMenuHandler::TotalCoins)
        .field("MenuPage", &MainMenuHandler::MenuPage)
        .field("SettingPage", &MainMenuHandler::SettingPage)
        .field("SoundSlider", &MainMenuHandler::SoundSlider)
        .field("MusicSlider", &MainMenuHandler::MusicSlider)
        .field("StoreNotice", &MainMenuHandler::StoreNotice)
        .field("StoreNoticeText", &MainMenuHandler::StoreNoticeText)
        .field("QuitButton", &MainMenuHandler::QuitButton)
        .field("QuitConfirm", &MainMenuHandler::QuitConfirm)
        .op("UpdateCoins", &MainMenuHandler::UpdateCoins)
        .op("CallBtnClickSound", &MainMenuHandler::CallBtnClickSound)
        .op("AirPlaneSound", &MainMenuHandler::AirPlaneSound)
        .op("SoundVolumeChanged", &MainMenuHandler::SoundVolumeChanged)
        .op("MusicVolumeChanged", &MainMenuHandler::MusicVolumeChanged)
        .op("StartGame", &MainMenuHandler::StartGame)
        .op("BtnSettingPage", &MainMenuHandler::BtnSettingPage)
        .op("BtnSettingPageBack", &MainMenuHandler::BtnSettingPageBack)
        .op("BtnMoreGames", &MainMenuHandler::BtnMoreGames)
        .op("BtnRate", &MainMenuHandler::BtnRate)
        .op("BtnFreeCoins", &MainMenuHandler::BtnFreeCoins)
        .op("BtnGift", &MainMenuHandler::BtnGift)
        .op("BtnQuit", &MainMenuHandler::BtnQuit)
        .op("BtnQuitConfirm", &MainMenuHandler::BtnQuitConfirm)
        .op("BtnQuitCancel", &MainMenuHandler::BtnQuitCancel);

    // SoundSlider, MusicSlider and the two volume ops have the same names as in MainMenuHandler,
    // but each chain binds the members of its own class. A change to one type's entry leaves the
    // other's as it was.
    sw::registerType<SettingsPanel>("SettingsPanel")
        .field("FullscreenLabel", &SettingsPanel::FullscreenLabel)
        .field("QualityLabel", &SettingsPanel::QualityLabel)
        .field("FpsLabel", &SettingsPanel::FpsLabel)
        .field("InvertSwipeLabel", &SettingsPanel::InvertSwipeLabel)
        .field("GhostLabel", &SettingsPanel::GhostLabel)
        .field("KeysPage", &SettingsPanel::KeysPage)
        .field("SoundSlider", &SettingsPanel::SoundSlider)
        .field("MusicSlider", &SettingsPanel::MusicSlider)
        .op("Open", &SettingsPanel::Open)
        .op("Close", &SettingsPanel::Close)
        .op("BtnFullscreen", &SettingsPanel::BtnFullscreen)
        .op("BtnQuality", &SettingsPanel::BtnQuality)
        .op("BtnShowFps", &SettingsPanel::BtnShowFps)
        .op("BtnInvertSwipe", &SettingsPanel::BtnInvertSwipe)
        .op("BtnGhost", &SettingsPanel::BtnGhost)
        .op("BtnKeys", &SettingsPanel::BtnKeys)
        .op("BtnKeysBack", &SettingsPanel::BtnKeysBack)
        .op("BtnKeyDefaults", &SettingsPanel::BtnKeyDefaults)
        .op("BtnRebind", &SettingsPanel::BtnRebind)
        .op("SoundVolumeChanged", &SettingsPanel::SoundVolumeChanged)
        .op("MusicVolumeChanged", &SettingsPanel::MusicVolumeChanged);

    // The key is the whole of what ties a field to its text name, so unlike styles such as
    // "BTN_RIGHT" and "shipsInfo" have to be kept letter for letter.
    sw::registerType<BoatSelectionPageHandler>("BoatSelectionPageHandler")
        .field("BTN_RIGHT", &BoatSelectionPageHandler::BTN_RIGHT)
        .field("BTN_LEFT", &BoatSelectionPageHandler::BTN_LEFT)
        .field("WatchVideoBtn", &BoatSelectionPageHandler::WatchVideoBtn)
        .field("OrLabel", &BoatSelectionPageHandler::OrLabel)
        .field("PlayBtn", &BoatSelectionPageHandler::PlayBtn)
        .field("YouTube", &BoatSelectionPageHandler::YouTube)
        .field("BuyCar", &BoatSelectionPageHandler::BuyCar)
        .field("TotalCoins", &BoatSelectionPageHandler::TotalCoins)
        .field("CarPrice", &BoatSelectionPageHandler::CarPrice)
        .field("TEXT_WATCHUNLOCK", &BoatSelectionPageHandler::TEXT_WATCHUNLOCK)
        .field("BuyCarTex", &BoatSelectionPageHandler::BuyCarTex)
        .field("shipsInfo", &BoatSelectionPageHandler::shipsInfo)
        .field("ShipSelectionPage", &BoatSelectionPageHandler::ShipSelectionPage)
        .op("CallDebug", &BoatSelectionPageHandler::CallDebug)
        .op("WatchVideoToUnlockShip", &BoatSelectionPageHandler::WatchVideoToUnlockShip)
        .op("UnlockSecondShip", &BoatSelectionPageHandler::UnlockSecondShip)
        .op("BuyCarByCoins", &BoatSelectionPageHandler::BuyCarByCoins)
        .op("SetCarIndex", &BoatSelectionPageHandler::SetCarIndex)
        .op("OnClick", &BoatSelectionPageHandler::OnClick)
        .op("SetShipInfo", &BoatSelectionPageHandler::SetShipInfo)
        .op("AirPlaneSound", &BoatSelectionPageHandler::AirPlaneSound);

    // One field and two ops, the smallest entry here.
    sw::registerType<CameraLerp>("CameraLerp")
        .field("Boat_CamPos", &CameraLerp::Boat_CamPos)
        .op("At_FirstTruck", &CameraLerp::At_FirstTruck)
        .op("HandCamera", &CameraLerp::HandCamera);

    // The type name starts with a small letter and the op "LevelSelection" with a capital: they
    // differ only in case, and a method spelled just like the class would be a constructor.
    // TotalUnlockLevels and countLevel are public but not listed, because they are working values
    // rather than authored ones. OnClick takes a button's name, and LoadScene and LockedLevel take
    // a level number, so their bindings must supply an argument; the other ops take none.
    sw::registerType<levelSelection>("levelSelection")
        .field("_Levels", &levelSelection::_Levels)
        .field("LevelGroup", &levelSelection::LevelGroup)
        .field("BTN_RIGHT", &levelSelection::BTN_RIGHT)
        .field("BTN_LEFT", &levelSelection::BTN_LEFT)
        .field("GoldSprite", &levelSelection::GoldSprite)
        .field("SilverSprite", &levelSelection::SilverSprite)
        .field("BronzeSprite", &levelSelection::BronzeSprite)
        .field("MedalGray", &levelSelection::MedalGray)
        .field("MedalPlay", &levelSelection::MedalPlay)
        .field("Medals", &levelSelection::Medals)
        .field("BestTimes", &levelSelection::BestTimes)
        .op("CheckUnlockLevels", &levelSelection::CheckUnlockLevels)
        .op("SetLevelGroupFirstTime", &levelSelection::SetLevelGroupFirstTime)
        .op("SetLevelGroup", &levelSelection::SetLevelGroup)
        .op("SetMedal", &levelSelection::SetMedal)
        .op("SetBestTimes", &levelSelection::SetBestTimes)
        .op("OnClick", &levelSelection::OnClick)
        .op("LoadScene", &levelSelection::LoadScene)
        .op("LockedLevel", &levelSelection::LockedLevel)
        .op("LevelSelection", &levelSelection::LevelSelection)
        .op("MainMenu", &levelSelection::MainMenu)
        .op("Example", &levelSelection::Example);

    // The five star ops take no argument, each standing for one fixed rating. "CloseRateUsPanel"
    // and "RateGame" are also the strings that rate passes to invoke for its delayed calls, so
    // those names must stay the same in both files.
    sw::registerType<RateUsScript>("RateUsScript")
        .field("Star1", &RateUsScript::Star1)
        .field("Star2", &RateUsScript::Star2)
        .field("Star3", &RateUsScript::Star3)
        .field("Star4", &RateUsScript::Star4)
        .field("Star5", &RateUsScript::Star5)
        .field("ThanksText", &RateUsScript::ThanksText)
        .field("RateUsPanel", &RateUsScript::RateUsPanel)
        .op("RateOneStar", &RateUsScript::RateOneStar)
        .op("RateTwoStars", &RateUsScript::RateTwoStars)
        .op("RateThreeStars", &RateUsScript::RateThreeStars)
        .op("RateFourStars", &RateUsScript::RateFourStars)
        .op("RateFiveStars", &RateUsScript::RateFiveStars)
        .op("BackButton", &RateUsScript::BackButton)
        .op("CloseRateUsPanel", &RateUsScript::CloseRateUsPanel)
        .op("RateGame", &RateUsScript::RateGame);
}

}  // namespace game
