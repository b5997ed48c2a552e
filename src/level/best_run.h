// Where a level's best run comes from, for its ghost and the split times: the recordings the
// game keeps of each level's best attempt beside the settings store. A test may hand in runs of its
// own instead.
#pragma once

#include <functional>
#include <optional>

#include "replay/pose_track.h"

namespace sw {
class Engine;
}

namespace game {

using BestRunSource = std::function<std::optional<replay::PoseTrack>(sw::Engine&, int level)>;

// The path of the level's best completed run, or none when the level has none.
std::optional<replay::PoseTrack> bestRun(sw::Engine& engine, int level);

// Makes bestRun ask `source` instead; an empty function goes back to the kept recordings.
void setBestRunSource(BestRunSource source);

}  // namespace game
