/*
 * Names, reads, writes and prunes the recordings in the replays folder. keepAttempt picks the file
 * name, writes it and, for an attempt that is not the best, prunes the others; loadBestTrack finds
 * the best again through the same bestRunPath. No index is kept: the names alone tell bests from
 * attempts and old from new.
 */
#include "replay/best_runs.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "replay/recording_file.h"

namespace replay {

namespace {

bool isAttemptFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.starts_with("attempt-") && file.extension() == ".swr";
}

}  // namespace

int levelOfScene(const std::string& scene) {
    // One to four digits must follow, so n cannot overflow: "Level12" gives 12, "Level" and
    // "Level12345" give 0.
    if (scene.rfind("Level", 0) != 0 || scene.size() == 5 || scene.size() > 9)
        return 0;
    int n = 0;
    for (size_t i = 5; i < scene.size(); ++i) {
        if (scene[i] < '0' || scene[i] > '9')
            return 0;
        n = n * 10 + (scene[i] - '0');
    }
    return n;
}

std::filesystem::path replaysFolder(const std::filesystem::path& storeFile) {
    return storeFile.parent_path() / "replays";
}

std::optional<std::filesystem::path> replaysFolder(const sw::SettingsStore& store) {
    if (auto file = store.filePath())
        return replaysFolder(*file);
    return std::nullopt;
}

std::filesystem::path bestRunPath(const std::filesystem::path& folder, int level) {
    return folder / ("best-Level" + std::to_string(level) + ".swr");
}

std::optional<PoseTrack> loadBestTrack(const std::filesystem::path& folder, int level) {
    const std::filesystem::path file = bestRunPath(folder, level);
    std::error_code ec;
    // A level without a best is ordinary and goes unlogged, unlike a file that cannot be read.
    if (!std::filesystem::exists(file, ec))
        return std::nullopt;
    ReadResult read = readRecording(file);
    if (!read.recording) {
        sw::Log::line("No best run for level " + std::to_string(level) + ": " + read.error);
        return std::nullopt;
    }
    return std::move(read.recording->track);
}

bool keepAttempt(const std::filesystem::path& folder, int level, bool best,
                 const std::string& stamp, const Recording& recording, std::string& error) {
    const std::filesystem::path file =
        best ? bestRunPath(folder, level)
             : folder / ("attempt-" + stamp + "-Level" + std::to_string(level) + ".swr");
    if (!writeRecording(file, recording, error))
        return false;
    if (!best)
        pruneAttempts(folder, kKeptAttempts);
    return true;
}

void pruneAttempts(const std::filesystem::path& folder, size_t keep) {
    std::error_code ec;
    std::vector<std::filesystem::path> attempts;
    // A folder that cannot be opened sets ec and leaves the list empty.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (isAttemptFile(it->path()))
            attempts.push_back(it->path());
    if (attempts.size() <= keep)
        return;
    // The stamp follows the shared prefix, so name order is time order, oldest first.
    std::sort(attempts.begin(), attempts.end());
    // With 13 attempts and keep at 10, indices 0 to 2 are removed.
    for (size_t i = 0; i + keep < attempts.size(); ++i)
        std::filesystem::remove(attempts[i], ec);
}

}  // namespace replay
