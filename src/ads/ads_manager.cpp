#include "ads/ads_manager.h"

#include <climits>
#include <cstdint>

#include "build_settings.h"
#include "level/ingame_handler.h"
#include "menus/boat_selection_page_handler.h"
#include "menus/main_menu_handler.h"
#include "platform/ads/ads_facade.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

namespace {

constexpr int kCoinsReward = 500;

// A balance near the top of the int range (a damaged store) stays at the top instead of wrapping
// round to a debt.
int addCoins(int balance, int amount) {
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

}  // namespace

const char* rewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::None:
            return "None";
        case RewardType::Coins:
            return "Coins";
        case RewardType::Unlock:
            return "Unlock";
        case RewardType::WatchToResume:
            return "WatchToResume";
    }
    return "None";
}

AdsManager::AdsManager() : gameId(sw::build::kAdGameId) {}

// The first ad service of the run stays; a copy brought in by a later scene removes itself and
// does nothing further, so the first keeps its banner and its subscriptions.
void AdsManager::awake() {
    sw::AdsFacade& facade = engine().service<sw::AdsFacade>();
    if (!facade.isInitialized())
        facade.initialize();
    engine().device().setSleepTimeout(sw::Device::kNeverSleep);
    AdsManager* first = _instance.get();
    if (first && first != this) {
        discarded_ = true;
        engine().destroy(object());
        return;
    }
    engine().scene().keepOnLoad(object());
    _instance.set(this);
}

void AdsManager::start() {
    if (discarded_)
        return;
    engine().service<sw::VideoAdClient>().initialize(gameId, false);
    ShowAdmobBannerAdsTop();
}

// The handlers reach the service through a handle: an event raised after the service is gone
// finds nobody.
void AdsManager::onEnable() {
    if (discarded_)
        return;
    sw::AdsFacade& facade = engine().service<sw::AdsFacade>();
    sw::Ref<AdsManager> self(this);
    rewardedSubscription_ = facade.subscribeRewardedAdCompleted(
        [self](const std::string& network, const std::string& location) {
            if (AdsManager* ads = self.get())
                ads->RewardedAdCompletedHandler(network, location);
        });
    interstitialSubscription_ = facade.subscribeInterstitialAdCompleted(
        [self](const std::string& network, const std::string& location) {
            if (AdsManager* ads = self.get())
                ads->InterstitialAdCompletedHandler(network, location);
        });
}

void AdsManager::onDisable() {
    sw::AdsFacade* facade = engine().findService<sw::AdsFacade>();
    if (!facade)
        return;
    if (rewardedSubscription_)
        facade->unsubscribe(rewardedSubscription_);
    if (interstitialSubscription_)
        facade->unsubscribe(interstitialSubscription_);
    rewardedSubscription_ = interstitialSubscription_ = 0;
}

void AdsManager::ShowAdmobBannerAdsTop() {
    engine().service<sw::AdsFacade>().showBanner(sw::BannerPosition::Top, sw::BannerSize::Standard);
    sw::Log::line("Banner Top");
}

void AdsManager::HideAdmobBannerAds() {
    engine().service<sw::AdsFacade>().hideBanner();
}

void AdsManager::ShowInterstitialAdsOnLoading() {
    sw::AdsFacade& facade = engine().service<sw::AdsFacade>();
    if (facade.isInterstitialReady())
        facade.showInterstitial();
}

// The video network comes first and the facade second; with neither ready nothing happens and
// the purpose stays pending until a later request replaces it.
void AdsManager::ShowRewardedVideo(RewardType type) {
    sw::Log::line("Show Rewarded ad");
    currentRewardType = type;
    sw::Log::line(std::string("Reward Type ") + rewardTypeName(type));
    sw::VideoAdClient& client = engine().service<sw::VideoAdClient>();
    if (client.isReady(sw::VideoAdClient::kRewardedPlacement)) {
        sw::Ref<AdsManager> self(this);
        sw::ShowOptions options;
        options.resultCallback = [self](sw::ShowResult result) {
            if (AdsManager* ads = self.get())
                ads->HandleShowResult(result);
        };
        client.show(sw::VideoAdClient::kRewardedPlacement, std::move(options));
        return;
    }
    sw::AdsFacade& facade = engine().service<sw::AdsFacade>();
    if (facade.isRewardedAdReady())
        facade.showRewardedAd();
}

void AdsManager::ShowRewardedVideo(int type) {
    if (type < static_cast<int>(RewardType::None) ||
        type > static_cast<int>(RewardType::WatchToResume)) {
        sw::Log::line("AdsManager: no reward type " + std::to_string(type));
        return;
    }
    ShowRewardedVideo(static_cast<RewardType>(type));
}

void AdsManager::HandleShowResult(sw::ShowResult result) {
    if (result == sw::ShowResult::Finished)
        VideoRewardSuccess();
}

void AdsManager::RewardedAdCompletedHandler(const std::string&, const std::string&) {
    sw::Log::line("Rewarded ad has completed. The user should be rewarded now.");
    VideoRewardSuccess();
}

void AdsManager::InterstitialAdCompletedHandler(const std::string&, const std::string&) {
    sw::Log::line("Interstitial ad has been closed.");
}

// A reward whose screen is no longer loaded is dropped; the purpose is cleared either way.
// Coins are paid whatever screen is loaded.
void AdsManager::VideoRewardSuccess() {
    sw::Log::line("Video RewardSuccess here");
    switch (currentRewardType) {
        case RewardType::WatchToResume:
            if (IngameHandler* level = IngameHandler::Instance())
                level->WatchVideoForResume();
            break;
        case RewardType::Unlock:
            if (BoatSelectionPageHandler* ships = BoatSelectionPageHandler::Instance())
                ships->WatchVideoToUnlockShip();
            break;
        case RewardType::Coins: {
            sw::SettingsStore& store = engine().store();
            store.setInt("TotalCoins", addCoins(store.getInt("TotalCoins"), kCoinsReward));
            if (MainMenuHandler* menu = MainMenuHandler::Instance())
                menu->UpdateCoins();
            break;
        }
        case RewardType::None:
            break;
    }
    currentRewardType = RewardType::None;
}

}  // namespace game
