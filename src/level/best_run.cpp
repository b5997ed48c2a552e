#include "level/best_run.h"

#include <utility>

#include "platform/core/engine.h"
#include "replay/best_runs.h"

namespace game {

namespace {

BestRunSource& overridden() {
    static BestRunSource source;
    return source;
}

// A store kept in memory has no folder beside it, and so no recordings.
std::optional<replay::PoseTrack> keptBestRun(sw::Engine& engine, int level) {
    const std::optional<std::filesystem::path> folder = replay::replaysFolder(engine.store());
    if (!folder)
        return std::nullopt;
    return replay::loadBestTrack(*folder, level);
}

}  // namespace

std::optional<replay::PoseTrack> bestRun(sw::Engine& engine, int level) {
    if (const BestRunSource& source = overridden())
        return source(engine, level);
    return keptBestRun(engine, level);
}

void setBestRunSource(BestRunSource source) {
    overridden() = std::move(source);
}

}  // namespace game
