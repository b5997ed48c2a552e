// The video-ad network client: initialised with the game's identifier, it shows video
// placements and reports the outcome of each showing to the callback given with it. Here it
// serves the house ads' rewarded video under the placement "rewardedVideo"; what is ready and how
// a showing ends follow the house-ads settings. Every call and every result is reported as an
// "ad" platform event; results arrive from the frame loop, never inside `show`.
#pragma once

#include <functional>
#include <string>

#include "platform/core/engine_service.h"

namespace sw {

class Engine;
class HouseAds;

// The values are the network's own.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

const char* showResultName(ShowResult result);

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class VideoAdClient : public EngineService {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    explicit VideoAdClient(Engine& engine);

    // An empty identifier is refused with a log line.
    void initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

    // Only the rewarded placement exists, once the client is initialised.
    bool isReady(const std::string& placement) const;
    // Each showing ends in exactly one result; one that cannot be shown (not ready, or another ad
    // on screen) fails.
    void show(const std::string& placement, ShowOptions options);

private:
    // Queued for the next frame start.
    void deliver(ShowOptions options, ShowResult result);
    void report(const ShowOptions& options, ShowResult result);

    HouseAds& house_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
};

}  // namespace sw
