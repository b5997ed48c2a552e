// The ad service: one object for the whole run that starts the two advertising platforms, shows
// the banner, shows an interstitial when a level is started, and runs rewarded videos, paying the
// reward of the purpose pending when a video has been watched to its end.
#pragma once

#include <string>

#include "frame/game_enums.h"
#include "platform/ads/video_ad_client.h"
#include "platform/core/component.h"
#include "platform/core/shared_instance.h"

namespace game {

// "None", "Coins", "Unlock", "WatchToResume".
const char* rewardTypeName(RewardType type);

class AdsManager : public sw::Component {
public:
    AdsManager();

    // The app's identifier at the video-ad network (a build setting).
    std::string gameId;
    // The purpose of the video last requested and not yet paid.
    RewardType currentRewardType = RewardType::None;

    // The first ad service of the run, kept until it is destroyed; searched for when empty.
    static AdsManager* Instance() { return _instance.get(); }
    static void SetInstance(AdsManager* service) { _instance.set(service); }

    void ShowAdmobBannerAdsTop();
    void HideAdmobBannerAds();
    void ShowInterstitialAdsOnLoading();
    void ShowRewardedVideo(RewardType type);
    // The same for a purpose given as its number (a scene binding); other numbers are refused
    // with a log line.
    void ShowRewardedVideo(int type);
    void HandleShowResult(sw::ShowResult result);
    void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
    void InterstitialAdCompletedHandler(const std::string& network, const std::string& location);
    void VideoRewardSuccess();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    inline static sw::SharedInstance<AdsManager> _instance;

    bool discarded_ = false;  // a later copy, removing itself
    int rewardedSubscription_ = 0;
    int interstitialSubscription_ = 0;
};

}  // namespace game
