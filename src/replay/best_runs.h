// The recordings the game keeps of level attempts, in the "replays" folder beside the settings
// store: each level's best completed run as best-Level<N>.swr, which is replaced only by a faster
// one, and the last few other attempts as attempt-<time>-Level<N>.swr, the older pruned.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "replay/pose_track.h"
#include "replay/recording.h"

namespace sw {
class SettingsStore;
}

namespace replay {

inline constexpr size_t kKeptAttempts = 10;

// N for a scene named "Level<N>", else 0.
int levelOfScene(const std::string& scene);

// The folder beside a store file, and beside the store's own file (none for a store in memory).
std::filesystem::path replaysFolder(const std::filesystem::path& storeFile);
std::optional<std::filesystem::path> replaysFolder(const sw::SettingsStore& store);

std::filesystem::path bestRunPath(const std::filesystem::path& replaysFolder, int level);

// The ship's path of the level's best run; none when there is none, or it cannot be read (then
// with a log line saying why).
std::optional<PoseTrack> loadBestTrack(const std::filesystem::path& replaysFolder, int level);

// Keeps an attempt: as the level's best, or among the other attempts, which are then pruned to
// the last kKeptAttempts. `stamp` orders the other attempts by name ("20261225-224200-123").
// False with `error` set when it cannot be written; a best kept before stays then.
bool keepAttempt(const std::filesystem::path& replaysFolder, int level, bool best,
                 const std::string& stamp, const Recording& recording, std::string& error);

// Removes all but the newest `keep` other attempts; the best runs stay.
void pruneAttempts(const std::filesystem::path& replaysFolder, size_t keep);

}  // namespace replay
