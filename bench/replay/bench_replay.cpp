// Replaying a recording headless against the bot playing the same level, in real-time multiples
// (simulated seconds per wall second, loading included): the bot's own run recorded once, then
// each side run whole. Goal: the replay at least as fast as the bot.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/autopilot.h"
#include "app/replay_run.h"
#include "replay/recording_file.h"

namespace {

namespace fs = std::filesystem;

fs::path recordingOf(int level) {
    return fs::temp_directory_path() / ("seaward-bench-replay-" + std::to_string(getpid()) + "-" +
                                        std::to_string(level) + ".swr");
}

// The recorded bot run of the level and its simulated seconds; 0 when it cannot be made.
double recordBotRun(int level) {
    sw::app::AutopilotOptions options;
    options.scene = "Level" + std::to_string(level);
    options.programDir = SEAWARD_BINARY_DIR;
    options.record = recordingOf(level);
    sw::app::AutopilotResult result = sw::app::runAutopilot(options);
    if (!result.loaded || !result.recordError.empty())
        return 0.0;
    replay::ReadResult read = replay::readRecording(*options.record);
    return read.recording ? static_cast<double>(read.recording->tape.frameTimes.size()) * options.dt
                          : 0.0;
}

void BM_BotRun(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const double simulated = recordBotRun(level);
    if (simulated == 0.0) {
        state.SkipWithError("the bot's run cannot be recorded");
        return;
    }
    sw::app::AutopilotOptions options;
    options.scene = "Level" + std::to_string(level);
    options.programDir = SEAWARD_BINARY_DIR;
    for (auto _ : state)
        benchmark::DoNotOptimize(sw::app::runAutopilot(options));
    state.counters["realtime"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsIterationInvariantRate);
    fs::remove(recordingOf(level));
}
BENCHMARK(BM_BotRun)->Arg(1)->Arg(25)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Replay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const double simulated = recordBotRun(level);
    if (simulated == 0.0) {
        state.SkipWithError("the bot's run cannot be recorded");
        return;
    }
    for (auto _ : state) {
        std::ostringstream out, err;
        if (sw::app::runReplay({recordingOf(level), SEAWARD_BINARY_DIR, false}, out, err) != 0) {
            state.SkipWithError("the replay did not end as recorded");
            break;
        }
    }
    state.counters["realtime"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsIterationInvariantRate);
    fs::remove(recordingOf(level));
}
BENCHMARK(BM_Replay)->Arg(1)->Arg(25)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
