/*
 * Turns the engine's scene and frame callbacks into one recording per level attempt. sceneChanged
 * restarts the recorder and sets level_, frameEnd feeds it and watches for an end, and keep takes
 * the finished recording and posts it to the writer's thread. A non-zero level_ marks an attempt
 * under way; keep clears it, so an end panel that stays up does not post again. Until start has
 * set folder_, no attempt begins.
 */
#include "replay/attempt_keeper.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "level/ingame_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "replay/best_runs.h"

namespace replay {

namespace {

// Local time to the millisecond, so that the names of attempts sort as they were played.
std::string timeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const long millis = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    char withMillis[48];
    // Padded to three digits, or 7 ms would sort after 123 ms.
    std::snprintf(withMillis, sizeof withMillis, "%s-%03ld", text, millis);
    return withMillis;
}

bool shown(const sw::Ref<sw::SceneObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void AttemptKeeper::start(const std::filesystem::path& folder, const std::string& firstScene,
                          bool keepWholeRun) {
    folder_ = folder;
    keepWholeRun_ = keepWholeRun;
    if (!keepWholeRun)
        recorder_.begin(engine_, firstScene);
    writer_ = std::make_unique<BackgroundWriter>();
}

void AttemptKeeper::stop() {
    // Posted before the wait, and the wait comes before sayProblems, so a failure of this last
    // write is still logged.
    if (level_ > 0)
        keep(false);
    if (writer_)
        writer_->wait();
    sayProblems();
    folder_.reset();
}

void AttemptKeeper::sceneChanged() {
    if (!folder_)
        return;
    // A level left before its end panel showed was kept as the load was asked for.
    const std::string& scene = engine_.scenes().activeSceneName();
    recorder_.startThisFrame(engine_, scene, keepWholeRun_);
    level_ = levelOfScene(scene);
    // The scene names the level: a level loaded straight from the command line has no
    // "CurrentLevel" of its own.
    const std::string key = game::bestTimeKey(level_);
    // Missing, zero, negative and non-finite times all become 0, which keep takes as no best yet.
    const float best = engine_.store().hasKey(key) ? engine_.store().getFloat(key) : 0.0f;
    bestBefore_ = best > 0.0f && std::isfinite(best) ? best : 0.0f;
}

void AttemptKeeper::frameEnd() {
    sayProblems();
    if (!folder_ || level_ == 0)
        return;
    // Runs before the checks below, so the frame that ends the attempt is in the recording.
    recorder_.afterFrame(engine_);
    const game::IngameHandler* handler = game::IngameHandler::Instance();
    if (!handler)
        return;
    if (shown(handler->LevelCompletedPanel))
        keep(handler->isLevelComplete);
    else if (shown(handler->LevelFailPanel) || engine_.scenes().loadPending())
        keep(false);
}

void AttemptKeeper::keep(bool completed) {
    const int level = level_;
    bool best = false;
    // Strictly faster: against a stored 61.5, another 61.5 is an ordinary attempt and 61.4 is the
    // best.
    if (completed)
        if (const game::IngameHandler* handler = game::IngameHandler::Instance())
            best = bestBefore_ == 0.0f || handler->timeTaken < bestBefore_;
    level_ = 0;
    auto recording = std::make_shared<Recording>(recorder_.finish(engine_));
    // The job owns copies of what it needs, as it runs on another thread; the recording is behind
    // a shared pointer because std::function requires a copyable callable.
    writer_->post(
        [folder = *folder_, level, best, stamp = timeStamp(), recording](std::string& problem) {
            return keepAttempt(folder, level, best, stamp, *recording, problem);
        });
}

void AttemptKeeper::sayProblems() {
    if (!writer_)
        return;
    for (const std::string& problem : writer_->takeProblems())
        sw::Log::warning("The recording of a level attempt was not kept: " + problem);
}

}  // namespace replay
