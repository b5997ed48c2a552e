#include "app/headless.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "app/input_script.h"
#include "app/script_player.h"
#include "app/session.h"
#include "platform/core/engine.h"
#include "replay/run_recorder.h"

namespace sw::app {

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) {
    stopRequested = true;
}

}  // namespace

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    InputScript script;
    if (options.input) {
        script = readInputScript(*options.input);
        if (!script.error.empty()) {
            err << "seaward: " << script.error << "\n";
            return 2;
        }
    }

    EngineOptions eo = engineOptions(options, 1280, 720);
    eo.workerThreads = headlessWorkerThreads();
    Engine engine(std::move(eo));
    LogPrinter printer(engine, out, options.trace);

    replay::RunRecorder recorder;
    if (options.record)
        recorder.begin(engine, options.scene);
    if (!engine.scenes().loadScene(options.scene)) {
        err << "seaward: " << engine.scenes().lastError().message() << "\n";
        return 3;
    }

    // The command line keeps --seconds and --dt within bounds that make this count fit.
    long long frames = options.frames;
    if (frames < 0 && options.seconds >= 0.0)
        frames = static_cast<long long>(std::ceil(options.seconds / options.dt - 1e-9));

    stopRequested = false;
    auto oldInt = std::signal(SIGINT, onSignal);
    auto oldTerm = std::signal(SIGTERM, onSignal);

    ScriptPlayer player(engine, std::move(script));
    const float dt = static_cast<float>(options.dt);
    auto next = std::chrono::steady_clock::now();
    for (long long f = 0; (frames < 0 || f < frames) && !stopRequested; ++f) {
        // Events stamped up to the time this frame reaches take effect in it. Script times are on
        // the run's clock, which a pause does not hold: frames times the frame time, counted
        // rather than summed so that long runs do not drift.
        player.deliverUpTo(static_cast<double>(f + 1) * options.dt);
        engine.frame(dt);
        recorder.afterFrame(engine);
        if (options.realTime) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(options.dt));
            std::this_thread::sleep_until(next);
        }
    }

    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    std::string error;
    if (options.record && !replay::writeRun(recorder, engine, *options.record, error)) {
        err << "seaward: cannot record the run: " << error << "\n";
        return 5;
    }
    return 0;
}

}  // namespace sw::app
