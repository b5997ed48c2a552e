#include "app/headless.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/input_script.h"
#include "game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/ui/ui_service.h"

namespace sw::app {

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) {
    stopRequested = true;
}

// Hands the script's events to the engine as the game time reaches them.
class ScriptPlayer {
public:
    ScriptPlayer(Engine& engine, InputScript script)
        : engine_(engine), script_(std::move(script)) {}

    void deliverUpTo(double time) {
        while (next_ < script_.events.size() && script_.events[next_].time <= time + 1e-9) {
            deliver(script_.events[next_]);
            ++next_;
        }
    }

private:
    void deliver(const InputEvent& e) {
        switch (e.verb) {
            case InputEvent::Verb::Key:
                engine_.service<Input>().keyEvent(e.target, e.down);
                break;
            case InputEvent::Verb::TouchDown:
                ui().pointerDown({e.x, e.y});
                break;
            case InputEvent::Verb::TouchMove:
                ui().pointerMove({e.x, e.y});
                break;
            case InputEvent::Verb::TouchUp:
                ui().pointerUp({e.x, e.y});
                break;
            case InputEvent::Verb::Press:
                ui().pressButton(e.target);
                break;
            case InputEvent::Verb::Slider:
                ui().setSlider(e.target, e.value);
                break;
        }
    }

    UiService& ui() { return engine_.service<UiService>(); }

    Engine& engine_;
    InputScript script_;
    size_t next_ = 0;
};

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

    registerPlatformTypes();
    game::registerGameTypes();

    EngineOptions eo;
    eo.assets = Assets::standard(options.programDir);
    eo.store =
        SettingsStore::openFile(options.store ? *options.store : SettingsStore::defaultPath());
    eo.seed = options.seed;
    Engine engine(std::move(eo));

    // Prints what happens as it happens; the trace form stamps every line with the game time.
    int listener = Log::subscribe([&](const PlatformEvent& e) {
        if (options.trace) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "t=%.3f ", engine.time().time());
            out << stamp << eventKindName(e.kind);
            if (!e.detail.empty())
                out << ' ' << e.detail;
            out << '\n';
        } else if (e.kind == EventKind::Log) {
            out << e.detail << '\n';
        }
        out.flush();
    });
    struct Unsubscribe {
        int id;
        ~Unsubscribe() { Log::unsubscribe(id); }
    } unsubscribe{listener};

    if (!engine.scenes().loadScene(options.scene)) {
        err << "seaward: " << engine.scenes().lastError().message() << "\n";
        return 3;
    }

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
        // Events stamped up to the time this frame reaches take effect in it.
        player.deliverUpTo(engine.time().time() + dt * engine.time().timeScale());
        engine.frame(dt);
        if (options.realTime) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(options.dt));
            std::this_thread::sleep_until(next);
        }
    }

    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    return 0;
}

}  // namespace sw::app
