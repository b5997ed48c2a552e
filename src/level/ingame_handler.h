// The level attempt: the countdown and its text, the hurry-up cue, the mission, help, pause,
// resume-offer, completed and failed panels, the completion reward, the time taken and the best
// time, why the level failed, the rewarded resume, and the HUD buttons that restart the level,
// go on to the next one or leave. The ship's collision rules drive it through its
// public flags, counters and the operations LevelFailed and LevelCompleted.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/shared_instance.h"
#include "platform/core/template.h"
#include "platform/store/settings_store.h"
#include "platform/ui/graphic.h"

namespace game {

// The countdown text, "{minutes}:{seconds:00}" with both rounded down: 125 s gives "2:05" and
// 9.9 s "0:09". Time past the end shows as "0:00".
std::string countdownText(float seconds);

// A time taken, "{minutes}:{seconds:00}.{tenths}" rounded down: 65.37 s gives "1:05.3".
std::string lapTimeText(float seconds);

// The stored best time of a level, in seconds.
std::string bestTimeKey(int level);

class IngameHandler : public sw::Component {
public:
    // --- authored ---
    float timeLeft = 20.0f;  // the level's time; at run time what is left of it
    sw::Ref<sw::Text> TimerText;
    sw::Ref<sw::SceneObject> LevelCompletedPanel;
    sw::Ref<sw::SceneObject> LevelFailPanel;
    sw::Ref<sw::SceneObject> MissionPanel;
    sw::Ref<sw::SceneObject> InGameUI;
    sw::Ref<sw::SceneObject> ControlPanel;
    sw::Ref<sw::SceneObject> PausePanel;
    sw::Ref<sw::SceneObject> WatchVideoResumePanel;
    sw::Ref<sw::SceneObject> HelpPanel;
    sw::Ref<sw::SceneObject> Medal;  // carries the medal image of the completed panel
    std::string GoldSprite;
    std::string SilverSprite;
    std::string BronzeSprite;
    std::string MedalGraySprite;
    sw::Ref<sw::Text> CompleteReward;
    sw::Ref<sw::Text> TotalCoins;
    sw::Ref<sw::Text> CoinsCollected;
    sw::Ref<sw::Text> TimeTakenText;   // the completed panel's time of this attempt
    sw::Ref<sw::Text> BestTimeText;    // and the level's best
    sw::Ref<sw::Text> FailReasonText;  // the failed panel's line that says why
    int coinsCollected = 0;            // coins from coin boxes in this attempt
    // --- set by the ship's collision rules ---
    bool isLevelComplete = false;
    bool isLevelFailed = false;
    std::string failReason;  // what ended the attempt, shown on the failed panel
    // --- authored effect templates the collision rules spawn ---
    sw::TemplateRef FuelMineEffect1;
    sw::TemplateRef MedalEffect;
    sw::TemplateRef CoinBoxEffect;
    int SavePointCount = 0;  // save points passed in this attempt
    // --- working ---
    float TimeValFrLevel = 0.0f;  // the level's full time
    bool StartGame = false;       // the player has started from the mission panel
    std::string niceTime;         // the last countdown text
    int countOfRadars = 0;        // radar checkpoints counted 1 s after the start
    bool isOnce = false;          // the frozen countdown has been zeroed
    bool isOnce1 = false;         // the countdown has failed the level
    bool isHurryUp = false;       // the hurry-up cue has sounded
    bool isResume = false;        // the resume offer is open
    float timeTaken = 0.0f;       // seconds the countdown has run in this attempt

    // The handler of the loaded scene: the first one found, kept until it is destroyed.
    static IngameHandler* Instance() { return _instance.get(); }
    static void SetInstance(IngameHandler* handler) { _instance.set(handler); }

    // Run by the collision rules (and LevelFailed by the countdown).
    void LevelFailed();
    void LevelCompleted();
    // Run by the ad service once a rewarded video for the resume has been watched.
    void WatchVideoForResume();
    void SetFireOff();

    // Bound to HUD buttons.
    void StartTimer();
    void BtnPause();
    void RestartGamewithTimeScale();
    void CloseVideoToFail();
    void WatchVideoRestart();
    void LevelSelection();
    void NextLevel();
    void MainMenu();
    void MoreGames();
    void HornSoundIngame();

    // Reached through delayed calls.
    void LateCallRadar();
    void HelpOff();

    void start() override;
    void update() override;

private:
    inline static sw::SharedInstance<IngameHandler> _instance;

    void showTime(float seconds);
    void showTimes(sw::SettingsStore& store, int level);
};

}  // namespace game
