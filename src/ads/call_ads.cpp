/*
 * Routes the three video buttons through one helper, which calls the RewardType overload of
 * ShowRewardedVideo, so no purpose passes through the overload that takes a number.
 */
#include "ads/call_ads.h"

#include "ads/ads_manager.h"

namespace game {

namespace {

void request(RewardType type) {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowRewardedVideo(type);
}

}  // namespace

void CallAds::CallRewardedAds() {
    request(RewardType::Coins);
}

void CallAds::CallUnlockShip() {
    request(RewardType::Unlock);
}

void CallAds::CallResumeGame() {
    request(RewardType::WatchToResume);
}

// Interstitials on pause are switched off.
void CallAds::showInterstitialsOnPause() {}

}  // namespace game
