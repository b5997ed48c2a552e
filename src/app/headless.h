// The headless runner: a scene run without window or sound device, at a fixed frame time, with
// log lines (or a trace of every platform event) printed as they happen.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace sw::app {

struct HeadlessOptions {
    std::string scene = "Splash";
    long long frames = -1;  // -1: until --seconds, or until interrupted
    double seconds = -1.0;  // on the run's clock, which a pause does not stop
    double dt = 1.0 / 60.0;
    unsigned long long seed = 0;
    std::optional<std::filesystem::path> store;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> record;  // a recording of the run to write there
    std::optional<std::filesystem::path> replay;  // a recording to play instead (the window's)
    bool trace = false;
    bool realTime = false;  // pace frames to the clock (the program without a window)
    std::filesystem::path programDir;
};

// Exit status: 0 done, 2 bad input script, 3 the scene cannot be loaded, 5 the recording cannot
// be written.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sw::app
