// The house ads: the inventory and the screen behind both advertising platforms. No ad network is
// reachable, so the ads are our own: a banner strip promoting the developer's other games, an
// interstitial card with a close button and a rewarded video card that counts down a few seconds
// and can be skipped. What the inventory has ready and how a video ends are settings, chosen by
// tests and by the command line (`--ads ready|none|skip|fail`).
//
// Every outcome reaches the game from the frame loop: results are queued and delivered at the
// start of a frame, before any component runs, never inside the call that caused them.
//
// A full-screen card stands in front of the game, so game time stands still behind it: the time
// scale is 0 while the interstitial or the video card is up, and what it was before comes back
// when the card leaves, before the card's outcome is delivered.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/handle.h"

namespace sw {

class Engine;
class HouseAdScreen;

// The command line's words: ready (everything available, videos play to the end unless
// skipped), none (nothing available), skip (videos are skipped at once), fail (videos fail to
// show).
enum class AdsMode { Ready, None, Skip, Fail };

// False for a word that names no mode.
bool parseAdsMode(std::string_view word, AdsMode& mode);

// How a video that is shown ends.
enum class VideoEnding {
    Played,   // the card counts down and ends watched, unless the player skips it
    Skipped,  // the viewer skips it at once
    Fails,    // it cannot be shown
};

struct HouseAdsSettings {
    bool bannerFill = true;         // a banner is available
    bool interstitialReady = true;  // the facade has an interstitial
    bool rewardedReady = true;      // the facade has a rewarded ad
    bool videoReady = true;         // the video network has its rewarded placement
    VideoEnding ending = VideoEnding::Played;
    float videoSeconds = 5.0f;  // how long a video card counts down, in unscaled seconds

    static HouseAdsSettings forMode(AdsMode mode);
};

class HouseAds : public EngineService {
public:
    // The mode of every house-ads service created afterwards (the command line sets it).
    static void setDefaultMode(AdsMode mode);
    static AdsMode defaultMode();

    explicit HouseAds(Engine& engine);

    HouseAdsSettings& settings() { return settings_; }
    void setMode(AdsMode mode) { settings_ = HouseAdsSettings::forMode(mode); }

    // --- what is on screen ---
    bool bannerShown() const { return banner_; }
    bool bannerAtTop() const { return bannerTop_; }
    bool interstitialShown() const { return static_cast<bool>(interstitialClosed_); }
    bool videoShown() const { return static_cast<bool>(videoEnded_); }
    float videoSecondsLeft() const { return videoLeft_; }

    void showBanner(bool top);
    void hideBanner();
    // Shows the card until the player closes it; `closed` is delivered at the next frame start
    // after that. False (nothing shown) while another card is up.
    bool showInterstitial(std::function<void()> closed);
    // Shows the countdown card; `ended(true)` once it has run out, `ended(false)` when the player
    // skips it. False (nothing shown) while another card is up.
    bool showVideo(std::function<void(bool watched)> ended);

    // What the cards' buttons do.
    void closeInterstitial();
    void skipVideo();
    void openBannerLink();

    // Queues a call for the next frame start.
    void post(std::function<void()> call);

    // Counts the video down by the unscaled frame time, then delivers what was queued.
    void frameStart() override;

    // The screen component registers itself when its copy wakes.
    void attachScreen(HouseAdScreen& screen);

private:
    // The cards are drawn by a copy of the "HouseAds" template that survives scene loads, made
    // the first time something is shown; without the template the ads still run, unseen.
    HouseAdScreen* screen();
    void refresh();
    void holdTime();
    void releaseTime();

    Engine& engine_;
    HouseAdsSettings settings_;
    bool banner_ = false;
    bool bannerTop_ = true;
    std::function<void()> interstitialClosed_;
    std::function<void(bool)> videoEnded_;
    float videoLeft_ = 0.0f;
    float heldScale_ = 1.0f;  // the time scale before the card came up
    std::vector<std::function<void()>> queue_;
    Ref<HouseAdScreen> screen_;
    bool templateMissing_ = false;
};

}  // namespace sw
