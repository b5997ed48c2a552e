#include "level/ingame_handler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/ads_manager.h"
#include "build_settings.h"
#include "camera/camera_btn_press.h"
#include "frame/audio_manager.h"
#include "level/collision_detection_script.h"
#include "level/in_game_controller.h"
#include "level/ship_engine_audio.h"
#include "platform/ads/ads_facade.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

namespace {

void setShown(const sw::Ref<sw::SceneObject>& panel, bool shown) {
    if (sw::SceneObject* o = panel.get())
        o->setActive(shown);
}

void setText(const sw::Ref<sw::Text>& label, const std::string& text) {
    if (sw::Text* t = label.get())
        t->setText(text);
}

// Cues asked for while no sound player exists are lost, as they are anywhere in the game.
void playSound(const char* cue) {
    if (AudioManager* player = AudioManager::Instance())
        player->PlaySound(cue);
}
void playMusic(const char* cue) {
    if (AudioManager* player = AudioManager::Instance())
        player->PlayMusic(cue);
}
void stopMusic(const char* cue) {
    if (AudioManager* player = AudioManager::Instance())
        player->StopMusic(cue);
}

void silenceEngine() {
    if (ShipEngineAudio* ship = ShipEngineAudio::find())
        ship->silenceEngineAudio();
}

const char* const kRadarMarkers = "CanvasRadar/GameObject/Radar";
const char* const kTimeRanOut = "The time ran out";
// The last level scene; completing it leads back to the level selection.
constexpr int kLastLevel = 25;

}  // namespace

std::string countdownText(float seconds) {
    // Past the end (the frame in which the time runs out) reads 0:00, not -1:59.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        seconds = 0.0f;
    int minutes = sw::floorToInt(seconds / 60.0f);
    int secs = sw::floorToInt(seconds - static_cast<float>(minutes) * 60.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, secs);
    return text;
}

std::string lapTimeText(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        seconds = 0.0f;
    const long tenths = static_cast<long>(std::floor(static_cast<double>(seconds) * 10.0));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string bestTimeKey(int level) {
    return "BestTimeLevel" + std::to_string(level);
}

void IngameHandler::showTime(float seconds) {
    niceTime = countdownText(seconds);
    setText(TimerText, niceTime);
}

void IngameHandler::start() {
    TimeValFrLevel = timeLeft;
    invoke("LateCallRadar", 1.0f);
    if (AudioManager* player = AudioManager::Instance()) {
        sw::Log::line("WarningSiren");
        player->PlayMusic("Sea");
        player->PlaySound("WarningSiren");
    }
    StartGame = false;
    setShown(LevelCompletedPanel, false);
    setShown(LevelFailPanel, false);
    setShown(InGameUI, false);
    setShown(ControlPanel, false);
    setShown(MissionPanel, true);
    setShown(WatchVideoResumePanel, false);
    setShown(HelpPanel, false);
}

// The countdown runs from the first frame, also behind the mission panel, and stops at 0:00 once
// the ship has crashed or parked, or while the resume offer is open.
void IngameHandler::update() {
    if ((isResume && !StartGame) || isLevelComplete || isLevelFailed) {
        if (!isOnce) {
            timeLeft = 0.0f;
            isOnce = true;
            showTime(0.0f);
        }
        return;
    }
    const float dt = engine().time().deltaTime();
    timeLeft -= dt;
    // The time taken is measured in the countdown's own steps rather than read off it: without a
    // rewarded resume the two agree (the level's time minus what is left at parking), and after
    // one, which restarts the countdown from half the level's time, every second it ran counts.
    timeTaken += dt;
    showTime(timeLeft);
    if (!isOnce1 && !isLevelComplete && timeLeft < 0.0f) {
        isOnce1 = true;
        failReason = kTimeRanOut;
        LevelFailed();
        StartGame = false;
    }
    if (!isHurryUp && timeLeft < 50.0f) {
        playSound("HurryUp");
        isHurryUp = true;
    }
}

// Only the marker of the first checkpoint is seen when driving begins; the collision rules move
// it on as checkpoints are passed.
void IngameHandler::LateCallRadar() {
    sw::Scene& scene = engine().scene();
    if (sw::SceneObject* first = scene.findPath(std::string(kRadarMarkers) + "0_Marker"))
        first->setActive(true);
    countOfRadars = static_cast<int>(scene.findAllWithTag("RadarTest").size());
    for (int i = 1; i < countOfRadars; ++i)
        if (sw::SceneObject* marker = scene.findPath(kRadarMarkers + std::to_string(i) + "_Marker"))
            marker->setActive(false);
}

void IngameHandler::StartTimer() {
    playSound("Button_Click");
    setShown(MissionPanel, false);
    sw::SettingsStore& store = engine().store();
    if (store.getInt("HelpPref") == 0) {
        setShown(HelpPanel, true);
        store.setInt("HelpPref", 1);
        invoke("HelpOff", 4.0f);
    }
    setShown(InGameUI, true);
    setShown(ControlPanel, true);
    StartGame = true;
}

void IngameHandler::HelpOff() {
    setShown(HelpPanel, false);
}

// With a save point passed the attempt may go on after a rewarded video; the countdown then
// stands at 0:00 and the parking point no longer completes the level.
void IngameHandler::LevelFailed() {
    if (SavePointCount <= 0) {
        CloseVideoToFail();
        return;
    }
    setShown(WatchVideoResumePanel, true);
    StartGame = false;
    isResume = true;
}

void IngameHandler::CloseVideoToFail() {
    stopMusic("Sea");
    playSound("Button_Click");
    setShown(InGameUI, false);
    setShown(ControlPanel, false);
    setShown(WatchVideoResumePanel, false);
    setText(FailReasonText, failReason);
    setShown(LevelFailPanel, true);
}

// The camera button's counter at 2 makes its next step the free-hand view and restarts its
// cycle; the rules' failure is re-armed so that a later crash fails the level again.
void IngameHandler::WatchVideoForResume() {
    SetFireOff();
    if (CameraBtnPress* button = CameraBtnPress::Instance()) {
        button->testCam = 2;
        button->Test();
    }
    if (ShipEngineAudio* ship = ShipEngineAudio::find())
        ship->enableEngineAudio();
    if (CollisionDetectionScript* rules = CollisionDetectionScript::Instance())
        rules->once = false;
    isResume = false;
    isLevelFailed = false;
    failReason.clear();
    isOnce1 = false;
    timeLeft = TimeValFrLevel * 0.5f;
    playSound("Button_Click");
    setShown(WatchVideoResumePanel, false);
    if (InGameController* controller = InGameController::Instance())
        controller->InstantaiteShip();
}

void IngameHandler::SetFireOff() {
    sw::SceneObject* explosion = engine().scene().find("ShipExplosion");
    if (!explosion)
        return;
    for (const char* fire : {"Fire1", "Fire2", "Fire3", "Fire4", "Fire5"})
        if (sw::SceneObject* o = explosion->findChild(fire))
            o->setActive(false);
}

// The reward follows the best medal count stored for the level, which already holds this
// attempt's medals, and is paid on every completion.
void IngameHandler::LevelCompleted() {
    sw::SettingsStore& store = engine().store();
    const std::string medalKey = "MedalLevel" + std::to_string(store.getInt("CurrentLevel"));
    int medals = store.getInt(medalKey);
    if (medals < 0 || medals > 3) {
        sw::Log::line("IngameHandler: \"" + medalKey + "\" holds " + std::to_string(medals) +
                      ", outside 0 to 3; rewarding it as " + (medals < 0 ? "0" : "3"));
        medals = std::clamp(medals, 0, 3);
    }
    struct Reward {
        int coins;
        const char* text;
        const std::string* sprite;
    };
    const Reward rewards[] = {
        {500, "Reward : 500 Coins", &MedalGraySprite},
        {700, "Reward : 700 Coins", &BronzeSprite},
        {1000, "Reward : 1000 Coins", &SilverSprite},
        {1500, "Reward : 1500 Coins", &GoldSprite},
    };
    const Reward& reward = rewards[medals];
    store.setInt("TotalCoins", store.getInt("TotalCoins") + reward.coins);
    setText(CompleteReward, reward.text);
    if (sw::SceneObject* medal = Medal.get())
        if (sw::Image* image = medal->getComponent<sw::Image>())
            image->setSprite(*reward.sprite);
    setText(TotalCoins, "Total Coins :" + std::to_string(store.getInt("TotalCoins")));
    setText(CoinsCollected, "Collected Coins :" + std::to_string(coinsCollected));
    showTimes(store, store.getInt("CurrentLevel"));
    setShown(InGameUI, false);
    setShown(ControlPanel, false);
    setShown(LevelCompletedPanel, true);
}

// A stored best that is not a positive time (a damaged store) counts as none and is replaced.
void IngameHandler::showTimes(sw::SettingsStore& store, int level) {
    const std::string key = bestTimeKey(level);
    const float stored = store.hasKey(key) ? store.getFloat(key) : 0.0f;
    const bool hadBest = stored > 0.0f && std::isfinite(stored);
    const bool beaten = !hadBest || timeTaken < stored;
    if (beaten)
        store.setFloat(key, timeTaken);
    setText(TimeTakenText, "Time " + lapTimeText(timeTaken));
    setText(BestTimeText,
            (beaten ? "New best " : "Best ") + lapTimeText(beaten ? timeTaken : stored));
}

void IngameHandler::BtnPause() {
    silenceEngine();
    engine().time().setTimeScale(0.0f);
    stopMusic("Sea");
    playSound("Button_Click");
    setShown(PausePanel, true);
}

void IngameHandler::RestartGamewithTimeScale() {
    engine().time().setTimeScale(1.0f);
    playSound("Button_Click");
    engine().scenes().loadScene("Level" + std::to_string(engine().store().getInt("CurrentLevel")));
}

void IngameHandler::WatchVideoRestart() {
    playSound("Button_Click");
    setShown(InGameUI, true);
    setShown(ControlPanel, true);
    setShown(LevelFailPanel, false);
    engine().time().setTimeScale(1.0f);
}

// Leaves the time scale as it is: it belongs on the panels shown while the game runs.
void IngameHandler::LevelSelection() {
    playSound("Button_Click");
    stopMusic("Sea");
    playMusic("Music1");
    engine().scenes().loadScene("ShipSelection");
}

// The next level starts through the loading screen as it does from the level selection; past the
// last level, or with the next one still locked, the level selection comes instead.
void IngameHandler::NextLevel() {
    playSound("Button_Click");
    sw::SettingsStore& store = engine().store();
    const int next = store.getInt("CurrentLevel") + 1;
    if (next < 1 || next > kLastLevel || next > store.getInt("TotalUnlockLevels")) {
        stopMusic("Sea");
        playMusic("Music1");
        engine().scenes().loadScene("LevelSelection");
        return;
    }
    store.setInt("CurrentLevel", next);
    engine().scenes().loadScene("Loading");
    engine().service<sw::AdsFacade>().hideBanner();
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowInterstitialAdsOnLoading();
}

void IngameHandler::MainMenu() {
    engine().time().setTimeScale(1.0f);
    playSound("Button_Click");
    stopMusic("Sea");
    engine().scenes().loadScene("ShipSelection");
}

void IngameHandler::MoreGames() {
    engine().time().setTimeScale(1.0f);
    playSound("Button_Click");
    engine().device().openUrl(sw::build::kDeveloperUrl);
}

void IngameHandler::HornSoundIngame() {
    playSound("Horn");
}

}  // namespace game
