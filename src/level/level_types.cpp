/*
 * Registers the level's component types under string names, each with the fields and operations
 * that can be reached by name. A chain starts with the type's name, then ties each field string to
 * a member and each op string to a method. The strings are separate from the C++ identifiers:
 * renaming a member in its class does not change the name it is registered under. Members left out
 * of a chain are reached from C++ alone as far as this table goes.
 */
#include "level/level_types.h"

#include "level/arrow_look_at.h"
#include "level/desktop_controls.h"
#include "level/driving_hud.h"
#include "level/fps_hud.h"
#include "level/game_pause.h"
#include "level/ghost_race.h"
#include "level/in_game_controller.h"
#include "level/ingame_handler.h"
#include "level/split_times.h"
#include "platform/core/type_builder.h"

namespace game {

void registerLevelTypes() {
    // CarIndex and Ship are left out because the code fills them itself: awake() overwrites
    // CarIndex from the settings store, and InstantaiteShip() finds Ship by its tag. The op string
    // "LateCall" is the one start() hands to invoke(), so the two must change together.
    sw::registerType<InGameController>("InGameController")
        .field("gearSlider", &InGameController::gearSlider)
        .field("ShipPrefab", &InGameController::ShipPrefab)
        .field("ShipInstantiatePos", &InGameController::ShipInstantiatePos)
        .op("InstantaiteShip", &InGameController::InstantaiteShip)
        .op("LateCall", &InGameController::LateCall);

    // timeLeft has to hold the level's full time before start() copies it to TimeValFrLevel; a
    // resume then gives half of that, so 120 s authored restarts at 60 s. SavePointCount is best
    // authored as 0: with 1, the first failure would open the resume offer with no save point
    // passed. "LateCallRadar" and "HelpOff" must match the strings given to invoke().
    sw::registerType<IngameHandler>("IngameHandler")
        .field("timeLeft", &IngameHandler::timeLeft)
        .field("TimerText", &IngameHandler::TimerText)
        .field("LevelCompletedPanel", &IngameHandler::LevelCompletedPanel)
        .field("LevelFailPanel", &IngameHandler::LevelFailPanel)
        .field("MissionPanel", &IngameHandler::MissionPanel)
        .field("InGameUI", &IngameHandler::InGameUI)
        .field("ControlPanel", &IngameHandler::ControlPanel)
        .field("PausePanel", &IngameHandler::PausePanel)
        .field("WatchVideoResumePanel", &IngameHandler::WatchVideoResumePanel)
        .field("HelpPanel", &IngameHandler::HelpPanel)
        .field("Medal", &IngameHandler::Medal)
        .field("GoldSprite", &IngameHandler::GoldSprite)
        .field("SilverSprite", &IngameHandler::SilverSprite)
        .field("BronzeSprite", &IngameHandler::BronzeSprite)
        .field("MedalGraySprite", &IngameHandler::MedalGraySprite)
        .field("CompleteReward", &IngameHandler::CompleteReward)
        .field("TotalCoins", &IngameHandler::TotalCoins)
        .field("CoinsCollected", &IngameHandler::CoinsCollected)
        .field("TimeTakenText", &IngameHandler::TimeTakenText)
        .field("BestTimeText", &IngameHandler::BestTimeText)
        .field("FailReasonText", &IngameHandler::FailReasonText)
        .field("coinsCollected", &IngameHandler::coinsCollected)
        .field("FuelMineEffect1", &IngameHandler::FuelMineEffect1)
        .field("MedalEffect", &IngameHandler::MedalEffect)
        .field("CoinBoxEffect", &IngameHandler::CoinBoxEffect)
        .field("SavePointCount", &IngameHandler::SavePointCount)
        .op("StartTimer", &IngameHandler::StartTimer)
        .op("BtnPause", &IngameHandler::BtnPause)
        .op("RestartGamewithTimeScale", &IngameHandler::RestartGamewithTimeScale)
        .op("CloseVideoToFail", &IngameHandler::CloseVideoToFail)
        .op("WatchVideoRestart", &IngameHandler::WatchVideoRestart)
        .op("LevelSelection", &IngameHandler::LevelSelection)
        .op("NextLevel", &IngameHandler::NextLevel)
        .op("MainMenu", &IngameHandler::MainMenu)
        .op("MoreGames", &IngameHandler::MoreGames)
        .op("HornSoundIngame", &IngameHandler::HornSoundIngame)
        .op("LateCallRadar", &IngameHandler::LateCallRadar)
        .op("HelpOff", &IngameHandler::HelpOff)
        .op("LevelFailed", &IngameHandler::LevelFailed)
        .op("LevelCompleted", &IngameHandler::LevelCompleted)
        .op("WatchVideoForResume", &IngameHandler::WatchVideoForResume)
        .op("SetFireOff", &IngameHandler::SetFireOff);

    sw::registerType<ArrowLookAt>("ArrowLookAt");

    sw::registerType<DesktopControls>("DesktopControls")
        .field("leverSpeed", &DesktopControls::leverSpeed)
        .field("turnSpeed", &DesktopControls::turnSpeed)
        .field("leverStep", &DesktopControls::leverStep);

    sw::registerType<DrivingHud>("DrivingHud")
        .field("CheckpointText", &DrivingHud::CheckpointText)
        .field("MedalText", &DrivingHud::MedalText)
        .field("SpeedText", &DrivingHud::SpeedText);

    // No fields: the run to race against is handed over in C++ through race().
    sw::registerType<GhostRace>("GhostRace");

    sw::registerType<SplitTimes>("SplitTimes")
        .field("SplitPanel", &SplitTimes::SplitPanel)
        .field("SplitText", &SplitTimes::SplitText)
        .field("showSeconds", &SplitTimes::showSeconds);

    sw::registerType<GamePause>("GamePause")
        .op("PauseGame", &GamePause::PauseGame)
        .op("ResumeGame", &GamePause::ResumeGame);

    // The measured rate, fps, is a static that InGameController::LateCall reads once, so it is not
    // registered; 28 there gives a far clipping distance of 800.
    sw::registerType<FPSHUD>("FPSHUD").field("updateInterval", &FPSHUD::updateInterval);
}

}  // namespace game
