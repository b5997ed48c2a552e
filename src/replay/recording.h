// One recorded run: what build made it, how the run began, its input tape, the player ship's path
// (for a level attempt) and the state it ended in, against which a replay is checked.
#pragma once

#include <cstdint>
#include <string>

#include "platform/input/input_tape.h"
#include "replay/pose_track.h"

namespace replay {

// Raised by hand whenever a change makes the same input give other results (the physics, a ship,
// a level file, the order in which a frame runs): recordings of another revision are refused.
inline constexpr int kSimulationRevision = 1;

// The program's version and the simulation revision, as a recording names the build it needs.
std::string compatibilityStamp();

struct Recording {
    std::string stamp = compatibilityStamp();
    int ship = 0;         // the stored "CarIndex" as the run began
    uint64_t seed = 0;    // the run's seed (its random state is in the tape's start)
    uint8_t adsMode = 0;  // sw::AdsMode of the run's house ads
    sw::InputTape tape;
    PoseTrack track;  // empty unless a level attempt was recorded
    // The state it ended in: every rigid body's pose (bodyHash) and the stored values (storeHash).
    bool checked = false;
    uint64_t bodies = 0;
    uint64_t store = 0;
};

}  // namespace replay
