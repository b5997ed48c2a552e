/*
 * Keeps the state of the house ads: the banner, at most one full-screen card, the video countdown
 * and a queue of outcomes. A card counts as up for as long as its callback is held; ending it
 * moves the callback into the queue, which takes the card down and schedules its outcome in one
 * step. frameStart() advances the countdown, runs the queue and refreshes the screen.
 */
#include "platform/ads/house_ads.h"

#include <cmath>
#include <utility>

#include "build_settings.h"
#include "platform/ads/house_ad_screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sw {

namespace {

// Created on first use, so the mode can be set before any service exists, whatever the order of
// static initialisation.
AdsMode& defaultModeSlot() {
    static AdsMode mode = AdsMode::Ready;
    return mode;
}

}  // namespace

// The match is exact and case-sensitive; an unknown word leaves the mode as it was.
bool parseAdsMode(std::string_view word, AdsMode& mode) {
    if (word == "ready")
        mode = AdsMode::Ready;
    else if (word == "none")
        mode = AdsMode::None;
    else if (word == "skip")
        mode = AdsMode::Skip;
    else if (word == "fail")
        mode = AdsMode::Fail;
    else
        return false;
    return true;
}

HouseAdsSettings HouseAdsSettings::forMode(AdsMode mode) {
    // Starts from the defaults, which are the Ready mode, and each other mode changes only what
    // differs.
    HouseAdsSettings s;
    switch (mode) {
        case AdsMode::Ready:
            break;
        case AdsMode::None:
            s.bannerFill = s.interstitialReady = s.rewardedReady = s.videoReady = false;
            break;
        case AdsMode::Skip:
            s.ending = VideoEnding::Skipped;
            break;
        case AdsMode::Fail:
            s.ending = VideoEnding::Fails;
            break;
    }
    return s;
}

void HouseAds::setDefaultMode(AdsMode mode) {
    defaultModeSlot() = mode;
}

AdsMode HouseAds::defaultMode() {
    return defaultModeSlot();
}

HouseAds::HouseAds(Engine& engine)
    : engine_(engine), settings_(HouseAdsSettings::forMode(defaultModeSlot())) {}

void HouseAds::showBanner(bool top) {
    banner_ = true;
    bannerTop_ = top;
    refresh();
}

void HouseAds::hideBanner() {
    banner_ = false;
    refresh();
}

bool HouseAds::showInterstitial(std::function<void()> closed) {
    if (interstitialShown() || videoShown())
        return false;
    // An empty function is replaced by one that does nothing, because interstitialShown() tests
    // the stored function: an empty one would stop game time with no card counted as up.
    interstitialClosed_ = closed ? std::move(closed) : [] {};
    holdTime();
    refresh();
    return true;
}

bool HouseAds::showVideo(std::function<void(bool watched)> ended) {
    if (interstitialShown() || videoShown())
        return false;
    videoEnded_ = ended ? std::move(ended) : [](bool) {};
    // A length of zero or less becomes 0, and such a video ends as watched at the next frame
    // start.
    videoLeft_ = settings_.videoSeconds > 0.0f ? settings_.videoSeconds : 0.0f;
    holdTime();
    refresh();
    return true;
}

void HouseAds::closeInterstitial() {
    if (!interstitialShown())
        return;
    post(std::exchange(interstitialClosed_, nullptr));
    releaseTime();
    refresh();
}

void HouseAds::skipVideo() {
    if (!videoShown())
        return;
    // Taken out of the member first, so the video no longer counts as shown and a new one may
    // store its own callback before this outcome is delivered.
    auto ended = std::exchange(videoEnded_, nullptr);
    videoLeft_ = 0.0f;
    post([ended] { ended(false); });
    releaseTime();
    refresh();
}

void HouseAds::openBannerLink() {
    if (banner_)
        engine_.device().openUrl(build::kDeveloperUrl);
}

void HouseAds::post(std::function<void()> call) {
    if (call)
        queue_.push_back(std::move(call));
}

void HouseAds::frameStart() {
    if (videoShown()) {
        // Unscaled time is needed because the card itself holds the time scale at 0. At 0.02
        // seconds a frame, a 5-second video takes about 250 frames. Its outcome is queued before
        // the swap below, so it is delivered in this same frame start.
        videoLeft_ -= engine_.time().unscaledDeltaTime();
        if (videoLeft_ <= 0.0f) {
            auto ended = std::exchange(videoEnded_, nullptr);
            videoLeft_ = 0.0f;
            post([ended] { ended(true); });
            releaseTime();
        }
    }
    // What the calls queue now waits for the next frame.
    std::vector<std::function<void()>> due;
    // The calls run from a separate vector because post() may append to the queue meanwhile, which
    // would invalidate a loop over it.
    due.swap(queue_);
    for (auto& call : due)
        call();
    refresh();
}

// Only one card is up at a time, so a hold is never nested.
void HouseAds::holdTime() {
    heldScale_ = engine_.time().timeScale();
    engine_.time().setTimeScale(0.0f);
}

// A scale someone else set while the card was up (a restart, a scene leaving the pause) is
// theirs to keep; a paused game was held at 0 and stays paused.
void HouseAds::releaseTime() {
    if (engine_.time().timeScale() == 0.0f)
        engine_.time().setTimeScale(heldScale_);
}

void HouseAds::attachScreen(HouseAdScreen& screen) {
    screen_ = Ref<HouseAdScreen>(&screen);
}

HouseAdScreen* HouseAds::screen() {
    if (HouseAdScreen* s = screen_.get())
        return s;
    if (templateMissing_)
        return nullptr;
    LoadError error;
    TemplateRef cards = engine_.scenes().templates().get("HouseAds", error);
    // Waking the copy runs HouseAdScreen::awake(), which fills screen_ through attachScreen(); the
    // check further down relies on that. Either failure sets templateMissing_, so the attempt and
    // its log line are not repeated every frame.
    SceneObject* copy = cards ? engine_.instantiate(cards) : nullptr;
    if (!copy) {
        templateMissing_ = true;
        Log::line(
            "House ads run without their cards: " +
            (cards ? std::string("the \"HouseAds\" template cannot be copied") : error.message()));
        return nullptr;
    }
    engine_.scene().keepOnLoad(*copy);
    if (!screen_.get()) {
        templateMissing_ = true;
        Log::line(
            "House ads run without their cards: the \"HouseAds\" template has no "
            "HouseAdScreen");
        engine_.destroy(*copy);
    }
    return screen_.get();
}

void HouseAds::refresh() {
    const bool anything = banner_ || interstitialShown() || videoShown();
    // With nothing to show, no screen is created, but one that exists is still told to hide its
    // cards. Rounding up shows 4.2 seconds as 5 and 0.3 as 1, so 0 appears only when the time is
    // gone.
    HouseAdScreen* s = anything ? screen() : screen_.get();
    if (s)
        s->present(banner_, bannerTop_, interstitialShown(), videoShown(),
                   static_cast<int>(std::ceil(videoLeft_)));
}

}  // namespace sw
