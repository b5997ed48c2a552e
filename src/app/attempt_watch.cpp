/*
 * Turns the level controller's flags, its panels and the stored totals into one result. begin
 * takes the starting values; after that beforeFrame and afterFrame bracket each frame, so that
 * what the frame paid can be told from what was there before. decided_ freezes the used time, and
 * over_ ends the watch.
 */
#include "app/attempt_watch.h"

#include <algorithm>

#include "level/collision_detection_script.h"
#include "level/ingame_handler.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace sw::app {

using game::CollisionDetectionScript;
using game::IngameHandler;

bool AttemptWatch::begin(Engine& engine, const std::string& level, int ship) {
    result_ = AutopilotResult{};
    result_.level = level;
    result_.ship = ship;
    IngameHandler* handler = IngameHandler::Instance();
    if (!handler) {
        result_.error = "the scene has no level controller";
        return false;
    }
    result_.loaded = true;
    result_.timeLimit = handler->TimeValFrLevel;
    // Counts Radar0, Radar1 and so on up to the first missing number, so a gap in the names hides
    // the checkpoints after it.
    for (int i = 0; engine.scene().find("Radar" + std::to_string(i)); ++i)
        result_.checkpointTotal = i + 1;
    // Stands unless a later frame proves another ending.
    result_.outcome = "timeout";
    lastLeft_ = handler->timeLeft;
    levelsOpen_ = engine.store().getInt("TotalUnlockLevels");
    result_.timeUsed = result_.timeLimit - std::max(lastLeft_, 0.0f);
    return true;
}

void AttemptWatch::beforeFrame(Engine& engine) {
    // The balance without this level's pickups. With 700 stored and 200 collected it is 500; if
    // the completion raises the store to 2200, the reward comes out as 2200 - 200 - 500 = 1500.
    if (const IngameHandler* handler = IngameHandler::Instance())
        coinsBefore_ = engine.store().getInt("TotalCoins") - handler->coinsCollected;
}

bool AttemptWatch::afterFrame(Engine& engine) {
    IngameHandler* handler = IngameHandler::Instance();
    if (over_ || !handler)
        return over_ = true;
    if (auto* rules = CollisionDetectionScript::Instance()) {
        result_.medals = rules->medalCount;
        result_.checkpoints = rules->radarCount;
    }
    result_.coins = handler->coinsCollected;
    SettingsStore& store = engine.store();
    if (!decided_ && (handler->isLevelComplete || handler->isLevelFailed)) {
        decided_ = true;
        // lastLeft_ still holds the time left after the frame before, so a flag raised with the
        // clock already at zero stays a timeout.
        if (lastLeft_ > 0.0f)
            result_.outcome = handler->isLevelComplete ? "parked" : "crashed";
        decidedAt_ = engine.time().time();
    } else if (!decided_ && handler->isOnce1) {
        decided_ = true;  // the countdown ran out
        decidedAt_ = engine.time().time();
    }
    if (!decided_)
        lastLeft_ = handler->timeLeft;
    result_.timeUsed = result_.timeLimit - std::max(lastLeft_, 0.0f);
    const auto shown = [](const Ref<SceneObject>& r) { return r && r->activeInHierarchy(); };
    if (shown(handler->LevelCompletedPanel)) {
        if (result_.outcome == "parked") {
            result_.outcome = "completed";
            // Coin boxes pay into the same key: the rest of the rise is the reward.
            result_.reward = store.getInt("TotalCoins") - handler->coinsCollected - coinsBefore_;
            if (store.getInt("TotalUnlockLevels") > levelsOpen_)
                result_.unlockedLevels = store.getInt("TotalUnlockLevels");
        }
        over_ = true;
    } else if (shown(handler->LevelFailPanel) || handler->isResume) {
        over_ = true;
    }
    return over_;
}

// With a limit of 95 and 2 extra seconds this is 97 until the decision; a decision at 61.3 makes
// it 71.3.
double AttemptWatch::giveUpAt(double extra) const {
    return decided_ ? decidedAt_ + kLongestEnding : result_.timeLimit + extra;
}

}  // namespace sw::app
