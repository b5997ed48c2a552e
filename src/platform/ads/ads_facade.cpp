/*
 * Checks each ad request against initialisation and the house-ads settings, hands it to HouseAds
 * and turns the outcome into calls to the subscribers. The functions given to HouseAds come back
 * from its frame queue, and raise() then walks the matching subscription list. Rewarded
 * subscribers hear only of a video watched to its end; a skipped, failed or unavailable one leaves
 * just a log event.
 */
#include "platform/ads/ads_facade.h"

#include <algorithm>

#include "platform/ads/house_ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sw {

AdsFacade::AdsFacade(Engine& engine) : house_(engine.service<HouseAds>()) {}

void AdsFacade::initialize() {
    Log::event(EventKind::Ad, "facade initialise");
    initialized_ = true;
}

// A facade that has not been initialised serves nothing, as a real one would.
bool AdsFacade::refuse(const char* call) const {
    if (initialized_)
        return false;
    Log::line(std::string("Ads facade: ") + call + " before it was initialised");
    return true;
}

void AdsFacade::showBanner(BannerPosition position, BannerSize) {
    const bool top = position == BannerPosition::Top;
    Log::event(EventKind::Ad, top ? "banner show top" : "banner show bottom");
    if (refuse("show banner"))
        return;
    if (!house_.settings().bannerFill) {
        Log::event(EventKind::Ad, "banner no fill");
        return;
    }
    house_.showBanner(top);
}

// Not held back by refuse(), so a banner can be taken down whether or not the facade has been
// initialised.
void AdsFacade::hideBanner() {
    Log::event(EventKind::Ad, "banner hide");
    house_.hideBanner();
}

// Also false while either full-screen card is up, since HouseAds shows one at a time. Unlike
// refuse(), asking this before initialisation logs nothing.
bool AdsFacade::isInterstitialReady() const {
    return initialized_ && house_.settings().interstitialReady && !house_.interstitialShown() &&
           !house_.videoShown();
}

void AdsFacade::showInterstitial() {
    Log::event(EventKind::Ad, "interstitial show");
    if (refuse("show interstitial"))
        return;
    // The readiness test comes first, so HouseAds is asked only when it passes; a refusal from
    // either ends in the same "not ready" event. The closing function captures this, so the facade
    // must outlive the card and its queued outcome.
    if (!isInterstitialReady() || !house_.showInterstitial([this] {
            Log::event(EventKind::Ad, "interstitial closed");
            raise(interstitial_);
        }))
        Log::event(EventKind::Ad, "interstitial not ready");
}

bool AdsFacade::isRewardedAdReady() const {
    return initialized_ && house_.settings().rewardedReady && !house_.interstitialShown() &&
           !house_.videoShown();
}

void AdsFacade::showRewardedAd() {
    Log::event(EventKind::Ad, "rewarded show");
    if (refuse("show rewarded ad"))
        return;
    if (!isRewardedAdReady()) {
        Log::event(EventKind::Ad, "rewarded not ready");
        return;
    }
    // Only Played puts a card up and stops game time. The other two endings just queue their log
    // event for the next frame start and call no subscriber.
    switch (house_.settings().ending) {
        case VideoEnding::Played:
            house_.showVideo([this](bool watched) {
                if (!watched) {
                    Log::event(EventKind::Ad, "rewarded skipped");
                    return;
                }
                Log::event(EventKind::Ad, "rewarded completed");
                raise(rewarded_);
            });
            break;
        case VideoEnding::Skipped:
            house_.post([] { Log::event(EventKind::Ad, "rewarded skipped"); });
            break;
        case VideoEnding::Fails:
            house_.post([] { Log::event(EventKind::Ad, "rewarded failed"); });
            break;
    }
}

// Both kinds of subscription draw from one counter that starts at 1: a rewarded handler may get 1
// and an interstitial handler after it 2. An id is therefore in one list at most, and
// unsubscribe() can search both without being told the kind.
int AdsFacade::subscribeRewardedAdCompleted(CompletionHandler handler) {
    rewarded_.push_back({nextId_, std::move(handler)});
    return nextId_++;
}

int AdsFacade::subscribeInterstitialAdCompleted(CompletionHandler handler) {
    interstitial_.push_back({nextId_, std::move(handler)});
    return nextId_++;
}

void AdsFacade::unsubscribe(int id) {
    auto drop = [id](std::vector<Subscription>& list) {
        std::erase_if(list, [id](const Subscription& s) { return s.id == id; });
    };
    drop(rewarded_);
    drop(interstitial_);
}

// Walks a copy, since a handler may subscribe or unsubscribe while it runs; one that was
// unsubscribed meanwhile is not called.
void AdsFacade::raise(const std::vector<Subscription>& list) {
    std::vector<Subscription> handlers = list;
    for (const Subscription& s : handlers) {
        auto still = [&s](const Subscription& t) { return t.id == s.id; };
        // The list is the live member, not the copy, so a removal made by an earlier handler is
        // seen here. A handler added during the walk is missing from the copy and waits for the
        // next ad.
        if (std::any_of(list.begin(), list.end(), still))
            s.handler(kNetwork, kLocation);
    }
}

}  // namespace sw
