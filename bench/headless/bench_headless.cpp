// The game without a window, in real-time multiples (simulated seconds per wall second): every
// level waiting on its mission panel, the driving bot playing every level, and the campaign
// report's wall time. Goals: the mission panel at 1,000 times real time or more, the bot at 500
// or more, the campaign report in under a minute.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "app/autopilot.h"
#include "app/campaign_report.h"
#include "app/headless.h"
#include "app/session.h"
#include "platform/core/engine.h"

namespace {

using namespace sw;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerIteration = 60;  // one simulated second

std::string levelName(int level) {
    return "Level" + std::to_string(level);
}

// A level loaded and left on its mission panel; the load and the first simulated second (the
// camera's way in) stay out of the timing.
void BM_MissionPanel(benchmark::State& state) {
    app::HeadlessOptions options;
    options.scene = levelName(static_cast<int>(state.range(0)));
    options.programDir = SEAWARD_BINARY_DIR;
    Engine engine(app::engineOptions(options, 1280, 720));
    if (!engine.scenes().loadScene(options.scene)) {
        state.SkipWithError(engine.scenes().lastError().message().c_str());
        return;
    }
    for (int f = 0; f < kFramesPerIteration; ++f)
        engine.frame(static_cast<float>(kFrame));
    for (auto _ : state)
        for (int f = 0; f < kFramesPerIteration; ++f)
            engine.frame(static_cast<float>(kFrame));
    state.counters["realtime"] = benchmark::Counter(kFramesPerIteration * kFrame,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MissionPanel)
    ->DenseRange(1, app::kLevelCount)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One whole bot run, loading included. The real-time multiple counts the level time the run
// used, which leaves out the panel before the start and the wait for the completion: it errs
// low.
void BM_Bot(benchmark::State& state) {
    app::AutopilotOptions options;
    options.scene = levelName(static_cast<int>(state.range(0)));
    options.programDir = SEAWARD_BINARY_DIR;
    double simulated = 0.0;
    for (auto _ : state) {
        app::AutopilotResult result = app::runAutopilot(options);
        if (!result.loaded) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        simulated += result.timeUsed;
    }
    state.counters["realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Bot)
    ->DenseRange(1, app::kLevelCount)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Discards what it is given.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

void BM_CampaignReport(benchmark::State& state) {
    app::AutopilotOptions options;
    options.programDir = SEAWARD_BINARY_DIR;
    NullBuffer sink;
    std::ostream out(&sink);
    for (auto _ : state)
        app::printCampaignReport(options, out);
}
BENCHMARK(BM_CampaignReport)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
