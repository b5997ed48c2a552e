// Records one run into a recording: the input tape from the input service and the UI layer, the
// player ship's path when the run is a level attempt, and the state it ended in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/input/input_recorder.h"
#include "replay/recording.h"
#include "replay/track_recorder.h"

namespace sw {
class Engine;
}

namespace replay {

class RunRecorder {
public:
    // Between frames, with the store as the run starts from it, before `scene` loads: starts the
    // engine's input recorder and records the run from here.
    void begin(sw::Engine& engine, const std::string& scene);
    // Inside a frame in which `scene` has just taken effect, while the engine's input recorder
    // records: records from the start of this frame. Unless `keepEarlier`, the input recorder
    // forgets what came before.
    void startThisFrame(sw::Engine& engine, const std::string& scene, bool keepEarlier);
    bool started() const { return started_; }
    void afterFrame(sw::Engine& engine);
    // The recording of the run so far, ended here (between frames, or at the end of one); the
    // recording goes on.
    Recording finish(sw::Engine& engine);

private:
    bool started_ = false;
    std::optional<sw::InputRecorder::Mark> mark_;  // none: from the input recorder's start
    int ship_ = 0;
    uint64_t seed_ = 0;
    uint8_t adsMode_ = 0;
    TrackRecorder track_;
};

// Writes the run so far; false with a line in `error` when it cannot.
bool writeRun(RunRecorder& recorder, sw::Engine& engine, const std::filesystem::path& file,
              std::string& error);

}  // namespace replay
