/*
 * Offers one rewarded placement on top of HouseAds and answers each showing through the callback
 * in its ShowOptions. show() either puts up the countdown card or has deliver() queue a result at
 * once. Both ways end in report(), run from the HouseAds queue, which logs the result and calls
 * the callback.
 */
#include "platform/ads/video_ad_client.h"

#include "platform/ads/house_ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sw {

const char* showResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    // Reached only by a value outside the enumeration, which then reads as a failure.
    return "Failed";
}

VideoAdClient::VideoAdClient(Engine& engine) : house_(engine.service<HouseAds>()) {}

void VideoAdClient::initialize(const std::string& gameId, bool testMode) {
    Log::event(EventKind::Ad, "video initialise " + gameId + (testMode ? " test" : ""));
    // A refused call leaves an earlier identifier and the initialised state untouched.
    if (gameId.empty()) {
        Log::line("Video ads: initialise needs a game identifier");
        return;
    }
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
}

// Follows videoReady, which is separate from the facade's rewardedReady, so one can have an ad
// while the other has none.
bool VideoAdClient::isReady(const std::string& placement) const {
    return initialized_ && placement == kRewardedPlacement && house_.settings().videoReady &&
           !house_.interstitialShown() && !house_.videoShown();
}

void VideoAdClient::show(const std::string& placement, ShowOptions options) {
    Log::event(EventKind::Ad, "video show " + placement);
    if (!isReady(placement))
        return deliver(std::move(options), ShowResult::Failed);
    switch (house_.settings().ending) {
        case VideoEnding::Played: {
            // The card's function keeps its own copy, since the failure branch moves the original
            // away. When showVideo() returns false it has not stored that function, so only the
            // queued failure is reported.
            auto callback = options;
            if (!house_.showVideo([this, callback](bool watched) {
                    report(callback, watched ? ShowResult::Finished : ShowResult::Skipped);
                }))
                deliver(std::move(options), ShowResult::Failed);
            break;
        }
        case VideoEnding::Skipped:
            deliver(std::move(options), ShowResult::Skipped);
            break;
        case VideoEnding::Fails:
            deliver(std::move(options), ShowResult::Failed);
            break;
    }
}

// The options are copied into the queued call, which runs after show() has returned and its own
// parameter is gone.
void VideoAdClient::deliver(ShowOptions options, ShowResult result) {
    house_.post([this, options, result] { report(options, result); });
}

void VideoAdClient::report(const ShowOptions& options, ShowResult result) {
    Log::event(EventKind::Ad, std::string("video result ") + showResultName(result));
    // The callback is optional; without one the result is still logged.
    if (options.resultCallback)
        options.resultCallback(result);
}

}  // namespace sw
