#include "app/desktop/desktop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <memory>
#include <set>
#include <thread>

#include "app/desktop/auto_render_scale.h"
#include "app/desktop/frame_timings.h"
#include "app/desktop/sound_device.h"
#include "app/desktop/window.h"
#include "app/input_script.h"
#include "app/replay_run.h"
#include "app/script_player.h"
#include "app/session.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/display_settings.h"
#include "platform/input/input.h"
#include "platform/ocean/ocean_component.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/ui/ui_service.h"
#include "replay/attempt_keeper.h"
#include "replay/best_runs.h"
#include "replay/recording_file.h"
#include "replay/run_recorder.h"

#ifdef __EMSCRIPTEN__
#include "app/web/browser.h"
#endif

namespace sw::app {

namespace {

using Clock = std::chrono::steady_clock;

#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

#ifndef __EMSCRIPTEN__
// Frames come no faster than a fast display's refresh.
constexpr auto kShortestFrame = std::chrono::microseconds(1000000 / 144);
#endif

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
// layer; F11 and F12 belong to the program. A replay's input is its recording's: then the player
// may only quit and take pictures.
class EventRouter {
public:
    EventRouter(Engine& engine, Window& window, bool routesInput)
        : engine_(engine), window_(window), routesInput_(routesInput) {}

    bool quit() const { return quit_; }
    bool screenshotWanted() { return std::exchange(screenshot_, false); }

    void pump() {
        WindowEvent e;
        while (window_.poll(e))
            handle(e);
    }

private:
    void handle(const WindowEvent& e) {
        if (!routesInput_ && e.kind != WindowEvent::Kind::Quit &&
            !(e.kind == WindowEvent::Kind::Key && e.key == "f12"))
            return;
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
    const bool routesInput_;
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
          remembers_(remembersSize(options)) {
        // A page is left by its browser, never by a button of the game's.
        display_.setQuitAvailable(!kInBrowser);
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
        // A replay's screen is the recording's: the window follows it there.
        const int w = window_.drawableWidth(), h = window_.drawableHeight();
        if (w != engine_.screenWidth() || h != engine_.screenHeight()) {
            if (options_.run.replay)
                window_.setSize(engine_.screenWidth(), engine_.screenHeight());
            else
                engine_.setScreenSize(w, h);
        }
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
    // The browser's window has the size its page is given.
    static bool remembersSize(const WindowOptions& options) {
        return !kInBrowser && options.benchFrames <= 0 && !options.screenshot &&
               !options.run.replay;
    }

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

// One run of the game in the window: set up by start(), then a frame at a time, so that a loop of
// the program's own or the browser's display refresh can drive it.
class WindowRun {
public:
    // Null, with the exit status in `status`, when the run cannot start.
    static std::unique_ptr<WindowRun> start(const WindowOptions& options, std::ostream& out,
                                            std::ostream& err, int& status) {
        auto run = std::unique_ptr<WindowRun>(new WindowRun(options, out, err));
        status = run->open();
        return status == 0 ? std::move(run) : nullptr;
    }

    // Runs one frame; false once the run is over (then finish()).
    bool frame() {
        if (stopRequested || (frames_ >= 0 && f_ >= frames_))
            return false;
        events_->pump();
        if (events_->quit())
            return false;
        const Clock::time_point begin = Clock::now();
        if (f_ == 0)
            firstFrame_ = begin;
        // The first frame covers no time; the core clamps long frames itself.
        float dt = f_ == 0 ? 0.0f : static_cast<float>(seconds(begin - last_));
        last_ = begin;
        // The run's clock: real seconds since the first frame, which a pause does not hold, so
        // that a script can pause the game and resume it.
        const double clock = seconds(begin - firstFrame_);
        player_->deliverUpTo(clock);
        if (replay_)
            dt = replay_->nextFrame();
        display_->apply(*renderer_, dt);
        if (display_->quitRequested())
            return false;
        const double oceanBefore = oceanSeconds(*engine_);
        engine_->frame(dt);
        const double oceanAfter = oceanSeconds(*engine_);
        if (replay_)
            replay_->afterFrame();
        else if (options_.run.record)
            recorder_.afterFrame(*engine_);
#ifdef __EMSCRIPTEN__
        browserStore_.frameDone();
#endif

        const Clock::time_point simulated = Clock::now();
        const int width = window_->drawableWidth(), height = window_->drawableHeight();
        renderer_->draw(*engine_, width, height);
        if (bench_)
            renderer_->finish();
        const Clock::time_point drawn = Clock::now();
        for (const PassTime& pass : renderer_->stats().passes)
            timings_.addPass(pass.name, pass.seconds);

        const WindowOptions& o = options_;
        const bool lastFrame = (frames_ >= 0 && f_ + 1 == frames_) ||
                               (o.run.seconds >= 0.0 && clock >= o.run.seconds) ||
                               (replay_ && replay_->done());
        std::string error;
        if (lastFrame && o.screenshot &&
            !saveScreenshot(*renderer_, *o.screenshot, width, height, error)) {
            err_ << "seaward: " << error << "\n";
            status_ = 5;
        }
        if (events_->screenshotWanted()) {
            std::filesystem::path path = screenshotPath();
            // The player asked for it, so the answer is theirs to see, however it went.
            if (saveScreenshot(*renderer_, path, width, height, error))
                Log::warning("Screenshot saved to " + path.string());
            else
                Log::warning("Screenshot not saved: " + error);
        }
        window_->swap();
#ifndef __EMSCRIPTEN__
        // Where the display does not hold swaps back (a virtual display, a driver without
        // vertical sync), the game would spin as fast as it can; it takes a rest instead. The
        // browser calls each frame at its display's refresh itself.
        if (vsync_)
            std::this_thread::sleep_until(begin + kShortestFrame);
        // A replay shows its frames at the pace they were played.
        if (replay_)
            std::this_thread::sleep_until(begin + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(dt)));
#endif
        const Clock::time_point presented = Clock::now();
        if (f_ == 0)
            timings_.setStartup(seconds(presented - started_));
        timings_.add(seconds(simulated - begin), oceanAfter - oceanBefore,
                     seconds(drawn - simulated), seconds(presented - drawn));
        ++f_;
        return !lastFrame;
    }

    // Saves what is left and reports the benchmark; returns the run's exit status.
    int finish() {
        std::signal(SIGINT, oldInt_);
        std::signal(SIGTERM, oldTerm_);
        if (replay_) {
            const int replayed = replay_->finish();
            status_ = status_ != 0 ? status_ : replayed;
        }
        if (keeping_)
            engine_->service<replay::AttemptKeeper>().stop();
        std::string error;
        if (options_.run.record &&
            !replay::writeRun(recorder_, *engine_, *options_.run.record, error)) {
            err_ << "seaward: cannot record the run: " << error << "\n";
            status_ = status_ != 0 ? status_ : 5;
        }
        engine_->store().commit();
#ifdef __EMSCRIPTEN__
        browserStore_.frameDone();
#endif
        if (bench_) {
            timings_.setSceneSize(renderer_->stats().sceneWidth, renderer_->stats().sceneHeight);
            out_ << timings_.report(window_->drawableWidth(), window_->drawableHeight()) << "\n";
        }
        return status_;
    }

private:
    WindowRun(const WindowOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err), bench_(options.benchFrames > 0) {}

    int open() {
        const HeadlessOptions& run = options_.run;
        InputScript script;
        if (run.input) {
            script = readInputScript(*run.input);
            if (!script.error.empty()) {
                err_ << "seaward: " << script.error << "\n";
                return 2;
            }
        }

        std::string error;
        WindowOptions shown = options_;
        if (run.replay) {
            replay::ReadResult read = replay::readRecording(*run.replay);
            if (!read.recording) {
                err_ << "seaward: " << read.error << "\n";
                return 2;
            }
            recording_ = std::move(read.recording);
            // The window shows the recorded screen, which the recorded HUD is laid out for.
            shown.width = recording_->tape.screenWidth;
            shown.height = recording_->tape.screenHeight;
            shown.fullscreen = false;
        }
        // Pictures for files and benchmarks are not held back to the display's refresh.
        vsync_ = !bench_ && !options_.screenshot;
        window_ = openWindow(shown, vsync_, error);
        if (!window_) {
            err_ << "seaward: " << error << "\n";
            return 4;
        }

        useSoundDevice();
        EngineOptions eo =
            recording_ ? ReplayRun::engineOptions(*recording_, run.programDir)
                       : engineOptions(run, window_->drawableWidth(), window_->drawableHeight());
        const Assets assets = eo.assets;
        engine_ = std::make_unique<Engine>(std::move(eo));
        engine_->device().setOpensUrls(true);
        // A player at the window sees the store's troubles and the warnings on the error stream,
        // and the game's diagnostics only when asked for them.
        printer_ = std::make_unique<LogPrinter>(*engine_, out_, run.trace, &err_, options_.verbose);

        renderer_ = GlRenderer::create(assets, error);
        if (!renderer_) {
            err_ << "seaward: the renderer cannot start on " << GlRenderer::driver() << ": "
                 << error << "\n";
            return 4;
        }
        // The sea is the scene's ocean component's, while its object shows; the effects are the
        // scene's effect components.
        renderer_->setOceanSource([](Engine& e) -> const OceanSimulation* {
            OceanComponent* ocean = OceanComponent::instance();
            if (!ocean || ocean->object().engine() != &e || !ocean->object().activeInHierarchy())
                return nullptr;
            return &ocean->simulation();
        });
        renderer_->setEffectSource(sceneEffects);
        renderer_->setRenderScale(options_.renderScale);
        renderer_->setPassTiming(bench_ && options_.benchPasses);

        if (recording_) {
            replay_ = std::make_unique<ReplayRun>(*engine_, *recording_, out_);
            if (!replay_->start(error)) {
                err_ << "seaward: " << error << "\n";
                return 3;
            }
        } else {
            if (run.record)
                recorder_.begin(*engine_, run.scene);
            // Every level attempt is kept beside the store, on a thread of its own, which a page
            // has not; a benchmark only measures.
            if (!bench_ && !kInBrowser) {
                engine_->service<replay::AttemptKeeper>().start(
                    replay::replaysFolder(run.store ? *run.store : SettingsStore::defaultPath()),
                    run.scene, run.record.has_value());
                keeping_ = true;
            }
            if (!engine_->scenes().loadScene(run.scene)) {
                err_ << "seaward: " << engine_->scenes().lastError().message() << "\n";
                return 3;
            }
        }

        // What ends the run: the benchmark's frames, --frames, --seconds on the run's clock, a
        // single frame for a screenshot with neither (a replay's end for a replay), or the window
        // closing.
        frames_ = bench_ ? options_.benchFrames : run.frames;
        if (frames_ < 0 && run.seconds < 0.0 && options_.screenshot && !recording_)
            frames_ = 1;

        stopRequested = false;
        oldInt_ = std::signal(SIGINT, onSignal);
        oldTerm_ = std::signal(SIGTERM, onSignal);

        events_ = std::make_unique<EventRouter>(*engine_, *window_, !recording_);
        display_ = std::make_unique<DisplayApplier>(*engine_, *window_, options_);
        player_ = std::make_unique<ScriptPlayer>(*engine_, std::move(script));
        last_ = firstFrame_ = Clock::now();
        return 0;
    }

    const Clock::time_point started_ = Clock::now();
    // A copy: in the browser the run outlives the call that started it.
    const WindowOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    const bool bench_;
    bool vsync_ = false;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<LogPrinter> printer_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<EventRouter> events_;
    std::unique_ptr<DisplayApplier> display_;
    std::unique_ptr<ScriptPlayer> player_;
    std::optional<replay::Recording> recording_;  // the one replayed, if any
    std::unique_ptr<ReplayRun> replay_;
    replay::RunRecorder recorder_;  // --record's
    bool keeping_ = false;          // the level attempts are kept
#ifdef __EMSCRIPTEN__
    BrowserStore browserStore_{options_.run.store ? *options_.run.store
                                                  : SettingsStore::defaultPath()};
#endif
    FrameTimings timings_;
    long long frames_ = -1;
    long long f_ = 0;
    int status_ = 0;
    Clock::time_point last_, firstFrame_;
    void (*oldInt_)(int) = SIG_DFL;
    void (*oldTerm_)(int) = SIG_DFL;
};

}  // namespace

int runDesktop(const WindowOptions& options, std::ostream& out, std::ostream& err) {
    int status = 0;
    std::unique_ptr<WindowRun> run = WindowRun::start(options, out, err, status);
    if (!run)
        return status;
#ifdef __EMSCRIPTEN__
    // The page's frames drive the run from here on; this call does not return.
    runEachBrowserFrame([run = std::shared_ptr<WindowRun>(std::move(run))] {
        if (run->frame())
            return true;
        run->finish();
        return false;
    });
#endif
    while (run->frame()) {
    }
    return run->finish();
}

}  // namespace sw::app
