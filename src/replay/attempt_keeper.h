// Keeps a recording of every level attempt played in the window: recorded from the frame its
// level takes effect until it is over (the completed or failed panel shows, the level is left or
// the game quits), then written on a thread of its own into the replays folder, as the level's
// best when it beats the stored best time. A recording that cannot be written is one warning.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine_service.h"
#include "replay/background_writer.h"
#include "replay/run_recorder.h"

namespace sw {
class Engine;
}

namespace replay {

class AttemptKeeper : public sw::EngineService {
public:
    explicit AttemptKeeper(sw::Engine& engine) : engine_(engine) {}

    // Between frames, before the first scene loads: keeps attempts in `folder` from now on.
    // `keepWholeRun`: the engine's input recorder keeps the whole run too (--record).
    void start(const std::filesystem::path& folder, const std::string& firstScene,
               bool keepWholeRun);
    // Between frames: keeps the attempt under way, if any, and waits for every write.
    void stop();

    void sceneChanged() override;
    void frameEnd() override;

private:
    void keep(bool completed);
    void sayProblems();

    sw::Engine& engine_;
    std::optional<std::filesystem::path> folder_;
    bool keepWholeRun_ = false;
    RunRecorder recorder_;
    int level_ = 0;            // the level of the attempt under way, 0 for none
    float bestBefore_ = 0.0f;  // the stored best as the attempt began, 0 for none
    std::unique_ptr<BackgroundWriter> writer_;
};

}  // namespace replay
