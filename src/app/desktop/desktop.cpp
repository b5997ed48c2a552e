#include "app/desktop/desktop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <set>
#include <thread>

#include "app/desktop/auto_render_scale.h"
#include "app/desktop/frame_timings.h"
#include "app/desktop/sound_device.h"
#include "app/desktop/window.h"
#include "app/input_script.h"
#include "app/script_player.h"
#include "app/session.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/display_settings.h"
#include "platform/input/input.h"
#include "platform/ocean/ocean_component.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/ui/ui_service.h"

namespace sw::app {

namespace {

using Clock = std::chrono::steady_clock;

// Frames come no faster than a fast display's refresh.
constexpr auto kShortestFrame = std::chrono::microseconds(1000000 / 144);

std::atomic<bool> stopRequested{false};

void onSignal(int) {
    stopRequested = true;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// F12 pictures go beside the settings store, in the user's data folder.
std::filesystem::path screenshotPath() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return SettingsStore::defaultPath().parent_path() / "screenshots" /
           (std::string("seaward-") + stamp + ".png");
}

bool saveScreenshot(const GlRenderer& renderer, const std::filesystem::path& path, int width,
                    int height, std::string& error) {
    return writePng(path, width, height, renderer.readPixels(width, height), error);
}

// The window's events handed to the engine: keys, the controller's axes and the mouse wheel to
// the input service, the mouse (pointer 0) and each finger (a pointer of its own) to the UI
// layer; F11 and F12 belong to the program.
class EventRouter {
public:
    EventRouter(Engine& engine, Window& window) : engine_(engine), window_(window) {}

    bool quit() const { return quit_; }
    bool screenshotWanted() { return std::exchange(screenshot_, false); }

    void pump() {
        WindowEvent e;
        while (window_.poll(e))
            handle(e);
    }

private:
    void handle(const WindowEvent& e) {
        switch (e.kind) {
            case WindowEvent::Kind::Quit:
                quit_ = true;
                break;
            case WindowEvent::Kind::Resized:
                engine_.setScreenSize(window_.drawableWidth(), window_.drawableHeight());
                break;
            case WindowEvent::Kind::FocusLost:
                // Releases that happen elsewhere never arrive: let go of everything now.
                for (const std::string& key : held_)
                    engine_.service<Input>().keyEvent(key, false);
                held_.clear();
                for (int pointer : pointersDown_)
                    engine_.service<UiService>().pointerCancel(pointer);
                pointersDown_.clear();
                break;
            case WindowEvent::Kind::Key:
                if (e.key == "f11") {
                    // Through the setting, which the loop applies and the settings page shows.
                    if (e.down)
                        engine_.service<DisplaySettings>().setFullscreen(!window_.fullscreen());
                } else if (e.key == "f12") {
                    screenshot_ = screenshot_ || e.down;
                } else {
                    if (e.down)
                        held_.insert(e.key);
                    else
                        held_.erase(e.key);
                    engine_.service<Input>().keyEvent(e.key, e.down);
                }
                break;
            case WindowEvent::Kind::Axis:
                engine_.service<Input>().axisEvent(e.key, e.value);
                break;
            case WindowEvent::Kind::PointerDown:
                pointersDown_.insert(e.pointer);
                engine_.service<UiService>().pointerDown(e.position, e.pointer);
                break;
            case WindowEvent::Kind::PointerMove:
                if (pointersDown_.count(e.pointer))
                    engine_.service<UiService>().pointerMove(e.position, e.pointer);
                break;
            case WindowEvent::Kind::PointerUp:
                if (pointersDown_.erase(e.pointer))
                    engine_.service<UiService>().pointerUp(e.position, e.pointer);
                break;
            case WindowEvent::Kind::Scroll:
                engine_.service<Input>().scrollEvent(e.value);
                break;
            case WindowEvent::Kind::None:
                break;
        }
    }

    Engine& engine_;
    Window& window_;
    std::set<std::string> held_;
    std::set<int> pointersDown_;
    bool quit_ = false;
    bool screenshot_ = false;
};

// The platform's own GL is asked first: on Mesa's software rasteriser under X it presents the
// picture through shared memory, where EGL's sends it down the X socket (a frame at 1280 × 720
// took 21 ms through EGL and 12 ms through GLX). Where the GL ES library the renderer calls cannot
// reach that context (no GL ES answers), the window opens again on EGL.
std::unique_ptr<Window> openWindow(const WindowOptions& options, bool vsync, std::string& error) {
    auto open = [&](Window::Context context) {
        return Window::open("Seaward", options.width, options.height, options.fullscreen, vsync,
                            context, error);
    };
    if (auto window = open(Window::Context::Native);
        window && GlRenderer::driver().starts_with("OpenGL ES"))
        return window;
    return open(Window::Context::Egl);
}

// The time the scene's ocean has spent on its waves; what a frame adds to it is the ocean's part of
// the frame (a new scene's ocean starts again from nothing, which the timings clamp).
double oceanSeconds(Engine& engine) {
    const OceanComponent* ocean = OceanComponent::instance();
    if (!ocean || ocean->object().engine() != &engine)
        return 0.0;
    return ocean->simulation().computeSeconds();
}

// The player's display settings applied to the window and the renderer, once a frame. Full screen
// follows changes of the setting (so a --fullscreen run is not undone by a stored "off"); the
// engine hears a new drawable size in the frame it appears, not only when the window reports it;
// a window left at a size is remembered, except by runs that make pictures or measure.
class DisplayApplier {
public:
    DisplayApplier(Engine& engine, Window& window, const WindowOptions& options)
        : display_(engine.service<DisplaySettings>()),
          engine_(engine),
          window_(window),
          options_(options),
          remembers_(options.benchFrames <= 0 && !options.screenshot) {
        display_.setQuitAvailable(true);
        if (remembers_ && !options.sizeGiven) {
            window_.setSize(display_.windowWidth(), display_.windowHeight());
            window_.setFullscreen(display_.fullscreen());
        }
        fullscreen_ = display_.fullscreen();
    }

    // `frameSeconds`: the time since the last frame began.
    void apply(GlRenderer& renderer, double frameSeconds) {
        if (const bool wanted = display_.fullscreen(); wanted != fullscreen_) {
            fullscreen_ = wanted;
            if (wanted) {
                windowedWidth_ = window_.width();
                windowedHeight_ = window_.height();
            }
            window_.setFullscreen(wanted);
            // Without a window manager to put it back (a bare X server), a window leaving full
            // screen keeps reporting the full-screen size until it is given its own again.
            if (!wanted)
                window_.setSize(windowedWidth_, windowedHeight_);
        }
        const int w = window_.drawableWidth(), h = window_.drawableHeight();
        if (w != engine_.screenWidth() || h != engine_.screenHeight())
            engine_.setScreenSize(w, h);
        if (remembers_ && !window_.fullscreen())
            display_.setWindowSize(window_.width(), window_.height());

        float scale = options_.renderScale;
        // A picture is drawn as the command line says, so that it does not depend on the machine.
        if (!options_.renderScaleGiven && !options_.screenshot) {
            const GraphicsQuality quality = display_.quality();
            if (quality != GraphicsQuality::Auto)
                autoScale_.reset();
            else
                autoScale_.addFrame(frameSeconds);
            scale = quality == GraphicsQuality::Auto ? autoScale_.scale() : renderScaleFor(quality);
        }
        if (scale != scale_) {
            scale_ = scale;
            renderer.setRenderScale(scale);
        }
    }

    bool quitRequested() const { return display_.quitRequested(); }

private:
    DisplaySettings& display_;
    Engine& engine_;
    Window& window_;
    const WindowOptions& options_;
    const bool remembers_;
    bool fullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the size before full screen, to go back to
    AutoRenderScale autoScale_;
    float scale_ = -1.0f;
};

}  // namespace

int runDesktop(const WindowOptions& options, std::ostream& out, std::ostream& err) {
    const Clock::time_point started = Clock::now();
    const HeadlessOptions& run = options.run;
    InputScript script;
    if (run.input) {
        script = readInputScript(*run.input);
        if (!script.error.empty()) {
            err << "seaward: " << script.error << "\n";
            return 2;
        }
    }

    const bool bench = options.benchFrames > 0;
    std::string error;
    // Pictures for files and benchmarks are not held back to the display's refresh.
    const bool vsync = !bench && !options.screenshot;
    auto window = openWindow(options, vsync, error);
    if (!window) {
        err << "seaward: " << error << "\n";
        return 4;
    }

    useSoundDevice();
    EngineOptions eo = engineOptions(run, window->drawableWidth(), window->drawableHeight());
    const Assets assets = eo.assets;
    Engine engine(std::move(eo));
    engine.device().setOpensUrls(true);
    // A player at the window sees the store's troubles and the warnings on the error stream, and
    // the game's diagnostics only when asked for them.
    LogPrinter printer(engine, out, run.trace, &err, options.verbose);

    auto renderer = GlRenderer::create(assets, error);
    if (!renderer) {
        err << "seaward: the renderer cannot start on " << GlRenderer::driver() << ": " << error
            << "\n";
        return 4;
    }
    // The sea is the scene's ocean component's, while its object shows; the effects are the
    // scene's effect components.
    renderer->setOceanSource([](Engine& e) -> const OceanSimulation* {
        OceanComponent* ocean = OceanComponent::instance();
        if (!ocean || ocean->object().engine() != &e || !ocean->object().activeInHierarchy())
            return nullptr;
        return &ocean->simulation();
    });
    renderer->setEffectSource(sceneEffects);
    renderer->setRenderScale(options.renderScale);

    if (!engine.scenes().loadScene(run.scene)) {
        err << "seaward: " << engine.scenes().lastError().message() << "\n";
        return 3;
    }

    // What ends the run: the benchmark's frames, --frames, --seconds on the run's clock, a single
    // frame for a screenshot with neither, or the window closing.
    long long frames = bench ? options.benchFrames : run.frames;
    if (frames < 0 && run.seconds < 0.0 && options.screenshot)
        frames = 1;

    stopRequested = false;
    auto oldInt = std::signal(SIGINT, onSignal);
    auto oldTerm = std::signal(SIGTERM, onSignal);

    EventRouter events(engine, *window);
    DisplayApplier display(engine, *window, options);
    ScriptPlayer player(engine, std::move(script));
    FrameTimings timings;
    int status = 0;
    Clock::time_point last = Clock::now();
    Clock::time_point firstFrame = last;
    for (long long f = 0; (frames < 0 || f < frames) && !stopRequested; ++f) {
        events.pump();
        if (events.quit())
            break;
        const Clock::time_point begin = Clock::now();
        if (f == 0)
            firstFrame = begin;
        // The first frame covers no time; the core clamps long frames itself.
        const float dt = f == 0 ? 0.0f : static_cast<float>(seconds(begin - last));
        last = begin;
        // The run's clock: real seconds since the first frame, which a pause does not hold, so
        // that a script can pause the game and resume it.
        const double clock = seconds(begin - firstFrame);
        player.deliverUpTo(clock);
        display.apply(*renderer, dt);
        if (display.quitRequested())
            break;
        const double oceanBefore = oceanSeconds(engine);
        engine.frame(dt);
        const double oceanAfter = oceanSeconds(engine);

        const Clock::time_point simulated = Clock::now();
        const int width = window->drawableWidth(), height = window->drawableHeight();
        renderer->draw(engine, width, height);
        if (bench)
            renderer->finish();
        const Clock::time_point drawn = Clock::now();

        const bool lastFrame =
            (frames >= 0 && f + 1 == frames) || (run.seconds >= 0.0 && clock >= run.seconds);
        if (lastFrame && options.screenshot &&
            !saveScreenshot(*renderer, *options.screenshot, width, height, error)) {
            err << "seaward: " << error << "\n";
            status = 5;
        }
        if (events.screenshotWanted()) {
            std::filesystem::path path = screenshotPath();
            // The player asked for it, so the answer is theirs to see, however it went.
            if (saveScreenshot(*renderer, path, width, height, error))
                Log::warning("Screenshot saved to " + path.string());
            else
                Log::warning("Screenshot not saved: " + error);
        }
        window->swap();
        // Where the display does not hold swaps back (a virtual display, a driver without
        // vertical sync), the game would spin as fast as it can; it takes a rest instead.
        if (vsync)
            std::this_thread::sleep_until(begin + kShortestFrame);
        const Clock::time_point presented = Clock::now();
        if (f == 0)
            timings.setStartup(seconds(presented - started));
        timings.add(seconds(simulated - begin), oceanAfter - oceanBefore,
                    seconds(drawn - simulated), seconds(presented - drawn));
        if (lastFrame)
            break;
    }

    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    engine.store().commit();
    if (bench) {
        timings.setSceneSize(renderer->stats().sceneWidth, renderer->stats().sceneHeight);
        out << timings.report(window->drawableWidth(), window->drawableHeight()) << "\n";
    }
    return status;
}

}  // namespace sw::app
