// The cross-network ads facade: banners, interstitials and rewarded ads behind one interface,
// with events for completed ads. Here it serves the house ads; what is ready and how a rewarded
// ad ends follow the house-ads settings. Every call is reported as an "ad" platform event, and
// the completion events are raised from the frame loop, never inside the call that showed the
// ad.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine_service.h"

namespace sw {

class Engine;
class HouseAds;

enum class BannerPosition { Top, Bottom };
enum class BannerSize { Standard };

class AdsFacade : public EngineService {
public:
    // The network that served the ad and the ad's placement.
    using CompletionHandler =
        std::function<void(const std::string& network, const std::string& location)>;

    static constexpr const char* kNetwork = "house";
    static constexpr const char* kLocation = "default";

    explicit AdsFacade(Engine& engine);

    bool isInitialized() const { return initialized_; }
    void initialize();

    void showBanner(BannerPosition position, BannerSize size = BannerSize::Standard);
    void hideBanner();

    bool isInterstitialReady() const;
    void showInterstitial();

    bool isRewardedAdReady() const;
    void showRewardedAd();

    // Raised once for a rewarded ad watched to its end.
    int subscribeRewardedAdCompleted(CompletionHandler handler);
    // Raised when an interstitial has been closed.
    int subscribeInterstitialAdCompleted(CompletionHandler handler);
    // Either kind; an unknown id does nothing.
    void unsubscribe(int id);

private:
    struct Subscription {
        int id;
        CompletionHandler handler;
    };
    void raise(const std::vector<Subscription>& list);
    bool refuse(const char* call) const;

    HouseAds& house_;
    bool initialized_ = false;
    int nextId_ = 1;
    std::vector<Subscription> rewarded_;
    std::vector<Subscription> interstitial_;
};

}  // namespace sw
