// Follows the player's ship through a level attempt: its pose ten times a second of level time
// (the seconds the countdown has run, IngameHandler::timeTaken) and the level time at which each
// checkpoint was passed, into a pose track for a ghost to sail along.
#pragma once

#include "replay/pose_track.h"

namespace sw {
class Engine;
}

namespace replay {

inline constexpr float kSampleInterval = 0.1f;

class TrackRecorder {
public:
    // After every frame of the attempt; in a scene without a level it does nothing.
    void afterFrame(sw::Engine& engine);
    // The pose as the attempt ended, kept even when it comes before the next sample is due.
    void finish(sw::Engine& engine);
    const PoseTrack& track() const { return track_; }
    PoseTrack take() { return std::move(track_); }

private:
    void sample(sw::Engine& engine, bool always);

    PoseTrack track_;
    float nextSample_ = 0.0f;
};

}  // namespace replay
