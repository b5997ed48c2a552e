#include "ads/ads_types.h"

#include "ads/ads_manager.h"
#include "ads/call_ads.h"
#include "platform/core/type_builder.h"

namespace game {

void registerAdsTypes() {
    using ByNumber = void (AdsManager::*)(int);
    // The game identifier is a build setting, so it is not authored; paying a reward is left to
    // the platforms' completions, so VideoRewardSuccess is not bindable.
    sw::registerType<AdsManager>("AdsManager")
        .op("ShowAdmobBannerAdsTop", &AdsManager::ShowAdmobBannerAdsTop)
        .op("HideAdmobBannerAds", &AdsManager::HideAdmobBannerAds)
        .op("ShowInterstitialAdsOnLoading", &AdsManager::ShowInterstitialAdsOnLoading)
        .op("ShowRewardedVideo", static_cast<ByNumber>(&AdsManager::ShowRewardedVideo));

    sw::registerType<CallAds>("CallAds")
        .op("CallRewardedAds", &CallAds::CallRewardedAds)
        .op("CallUnlockShip", &CallAds::CallUnlockShip)
        .op("CallResumeGame", &CallAds::CallResumeGame)
        .op("showInterstitialsOnPause", &CallAds::showInterstitialsOnPause);
}

}  // namespace game
