// Plays a recording back: an engine set up as the recorded run began (its store, clock, random
// state and screen), the recorded frame times and events fed to it, the bot's result line printed
// once a recorded level attempt is over, and a last line that says whether the run ended as it
// did when it was recorded. Headless here; the window drives a ReplayRun of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "app/attempt_watch.h"
#include "platform/core/engine.h"
#include "platform/input/tape_player.h"
#include "replay/recording.h"

namespace sw::app {

class ReplayRun {
public:
    // Sets up the engine's options for the recording: an in-memory store holding its values, its
    // seed and screen, and its house ads.
    static EngineOptions engineOptions(const replay::Recording& recording,
                                       const std::filesystem::path& programDir);

    ReplayRun(Engine& engine, const replay::Recording& recording, std::ostream& out);

    // Between frames, before the first: false (with the reason) when the scene cannot load.
    bool start(std::string& error);
    bool done() const { return next_ >= player_.frameCount(); }
    // Hands over the next frame's events and gives its frame time.
    float nextFrame();
    void afterFrame();
    // Prints what is left to say; the exit status: 0 as recorded (or stopped before the end),
    // 1 ended otherwise.
    int finish();

private:
    Engine& engine_;
    const replay::Recording& recording_;
    std::ostream& out_;
    TapePlayer player_;
    size_t next_ = 0;
    bool level_ = false;
    std::optional<AttemptWatch> watch_;
    bool printed_ = false;
};

struct ReplayOptions {
    std::filesystem::path file;
    std::filesystem::path programDir;
    bool trace = false;
};

// Exit status: 0 ended as recorded, 1 ended otherwise, 2 the recording is refused, 3 its scene
// cannot be loaded.
int runReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sw::app
