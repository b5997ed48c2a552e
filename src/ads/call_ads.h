// The button operations that ask the ad service for a rewarded video of one purpose; each does
// nothing when the run has no ad service.
#pragma once

#include "platform/core/component.h"

namespace game {

class CallAds : public sw::Component {
public:
    void CallRewardedAds();  // free coins
    void CallUnlockShip();   // one step toward unlocking the ship on show
    void CallResumeGame();   // a second chance in a failed level
    void showInterstitialsOnPause();
};

}  // namespace game
