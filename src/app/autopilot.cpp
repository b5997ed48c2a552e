#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/attempt_watch.h"
#include "app/campaign_report.h"
#include "app/session.h"
#include "bot/course_planner.h"
#include "game.h"
#include "level/in_game_controller.h"
#include "level/ingame_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/core/scene.h"
#include "platform/platform_types.h"
#include "platform/ui/slider.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_service.h"
#include "replay/best_runs.h"
#include "replay/run_recorder.h"

namespace sw::app {

namespace {

using game::InGameController;
using game::IngameHandler;

constexpr float kPi = 3.14159265f;
constexpr int kWheelPointer = 1;
constexpr float kGripRadius = 70.0f;  // screen pixels from the wheel's centre
constexpr float kMaxSweep = 150.0f;   // degrees the finger sweeps per frame, under half a turn

std::string pathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// Plays the controls of one level attempt, one frame at a time: the planner chooses, this hand
// presses the start button, moves the gear lever and drags the wheel as a finger would.
class Driver {
public:
    Driver(Engine& engine, bool straight) : engine_(engine), straight_(straight) {}

    void survey();
    void drive(float dt);
    std::string status() const { return planner_.status(); }
    int hazardCount() const { return planner_.hazardCount(); }

private:
    void setLever(float value);
    void setWheel(float value);

    Engine& engine_;
    bool straight_;
    bot::CoursePlanner planner_;
    std::string leverPath_;
    float lever_ = 0.0f;
    bool wheelHeld_ = false;
    float fingerAngle_ = 90.0f;  // degrees counter-clockwise from screen right
    float wheelAngle_ = 0.0f;    // where the queued finger moves leave the wheel
    bool started_ = false;
};

void Driver::survey() {
    Scene& scene = engine_.scene();
    planner_.survey(scene, scene.findWithTag("BoatPlayer"));
    if (auto* controller = InGameController::Instance())
        if (Slider* lever = controller->gearSlider.get())
            leverPath_ = pathOf(lever->object());
}

void Driver::setLever(float value) {
    if (leverPath_.empty() || value == lever_)
        return;
    engine_.service<UiService>().setSlider(leverPath_, value);
    lever_ = value;
}

void Driver::setWheel(float value) {
    SteeringWheel* wheel = SteeringWheel::instance();
    if (!wheel)
        return;
    UiService& ui = engine_.service<UiService>();
    Vec2 centre = wheel->screenCenter();
    auto finger = [&] {
        float r = fingerAngle_ * kPi / 180.0f;
        return centre + kGripRadius * Vec2(std::cos(r), std::sin(r));
    };
    if (!wheelHeld_) {
        fingerAngle_ = 90.0f;
        wheelAngle_ = wheel->angle();
        ui.pointerDown(finger(), kWheelPointer);
        wheelHeld_ = true;
        return;
    }
    float limit = 0.97f * wheel->maximumSteeringAngle();
    float want = std::clamp(value * wheel->maximumSteeringAngle(), -limit, limit);
    float sweep = std::clamp(want - wheelAngle_, -kMaxSweep, kMaxSweep);
    if (std::abs(sweep) < 0.5f)
        return;
    // Clockwise turns the wheel to the right: the finger's angle falls.
    fingerAngle_ -= sweep;
    wheelAngle_ += sweep;
    ui.pointerMove(finger(), kWheelPointer);
}

void Driver::drive(float dt) {
    Scene& scene = engine_.scene();
    IngameHandler* handler = IngameHandler::Instance();
    if (!started_) {
        if (handler && handler->MissionPanel && handler->MissionPanel->activeInHierarchy()) {
            engine_.service<UiService>().pressButton(pathOf(*handler->MissionPanel) +
                                                     "/Box/StartButton");
            started_ = true;
        }
        return;
    }
    SceneObject* ship = scene.findWithTag("BoatPlayer");
    if (!ship || leverPath_.empty())
        return;
    if (straight_) {
        setLever(1.0f);
        return;
    }
    SteeringWheel* wheel = SteeringWheel::instance();
    bot::Controls controls = planner_.decide(*ship, wheel ? wheel->value() : 0.0f, dt);
    // At the end of the course the lever goes to neutral before the wheel centres: the order of
    // the control events is part of a recorded run.
    if (!planner_.currentTarget()) {
        setLever(controls.lever);
        setWheel(controls.wheel);
        return;
    }
    setWheel(controls.wheel);
    setLever(controls.lever);
}

}  // namespace

bool isHazardTag(const std::string& tag) {
    return bot::isHazardTag(tag);
}

AutopilotResult runAutopilot(const AutopilotOptions& options) {
    AutopilotResult result;
    result.level = options.scene;
    result.ship = options.ship;

    registerPlatformTypes();
    game::registerGameTypes();
    EngineOptions eo;
    std::vector<std::string> storeNotes;
    if (options.assets.empty())
        eo.assets = Assets::standard(options.programDir);
    else
        eo.assets.addRoot(options.assets);
    if (options.store) {
        // A store that cannot be used says so in the log; the bot's caller shows it.
        LogCapture opening;
        eo.store = SettingsStore::openFile(*options.store);
        storeNotes = opening.lines();
    } else {
        eo.store = SettingsStore::inMemory();
    }
    eo.seed = options.seed;
    eo.workerThreads = headlessWorkerThreads();
    Engine engine(std::move(eo));
    SettingsStore& store = engine.store();
    // A returning player: the help overlay has been seen, this level and ship are open. A stored
    // player's progress past this level stays.
    int level = replay::levelOfScene(options.scene);
    store.setInt("CarIndex", options.ship);
    store.setInt("CurrentLevel", level);
    store.setInt("TotalUnlockLevels", std::max({store.getInt("TotalUnlockLevels"), level, 1}));
    store.setInt("HelpPref", 1);

    replay::RunRecorder recorder;
    if (options.record)
        recorder.begin(engine, options.scene);
    if (!engine.scenes().loadScene(options.scene)) {
        result.error = engine.scenes().lastError().message();
        result.storeNotes = std::move(storeNotes);
        return result;
    }
    const float dt = static_cast<float>(options.dt);
    engine.frame(dt);
    // Only a run that is written down needs its track sampled.
    if (options.record)
        recorder.afterFrame(engine);
    AttemptWatch watch;
    if (!watch.begin(engine, options.scene, options.ship)) {
        result.error = watch.result().error;
        result.storeNotes = std::move(storeNotes);
        return result;
    }
    std::optional<LogPrinter> printer;
    if (options.trace)
        printer.emplace(engine, *options.trace, true);
    Driver driver(engine, options.straight);
    driver.survey();

    while (engine.time().time() < watch.giveUpAt(options.extraSeconds)) {
        watch.beforeFrame(engine);
        // Once the attempt is decided the bot keeps its hands still, as a player watching the end.
        if (!watch.decided())
            driver.drive(dt);
        engine.frame(dt);
        if (options.record)
            recorder.afterFrame(engine);
        if (options.trace && engine.time().frameCount() % std::max(1, int(0.5 / options.dt)) == 0)
            *options.trace << "t=" << engine.time().time() << " bot " << driver.status() << "\n";
        if (watch.afterFrame(engine))
            break;
    }
    result = watch.result();
    result.storeNotes = std::move(storeNotes);
    result.hazards = driver.hazardCount();
    if (options.record && !replay::writeRun(recorder, engine, *options.record, result.recordError))
        result.recordError = "cannot record the run: " + result.recordError;
    return result;
}

std::string resultLine(const AutopilotResult& r) {
    if (!r.loaded)
        return sw::quoted(r.level) + " ship " + std::to_string(r.ship) + ": not played: " + r.error;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s ship %d: limit %.1f s, used %.1f s, medals %d/3, coins %d, checkpoints "
                  "%d/%d, %s",
                  r.level.c_str(), r.ship, r.timeLimit, r.timeUsed, r.medals, r.coins,
                  r.checkpoints, r.checkpointTotal, r.outcome.c_str());
    std::string text = line;
    if (r.completed()) {
        text += ", reward " + std::to_string(r.reward) + " coins, ";
        if (r.unlockedLevels == 0)
            text += "nothing unlocked";
        else if (r.unlockedLevels > kLevelCount)
            text += "every level unlocked";
        else
            text += "unlocked level " + std::to_string(r.unlockedLevels);
    }
    return text;
}

}  // namespace sw::app
