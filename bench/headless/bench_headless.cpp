// The game without a window, in real-time multiples (simulated seconds per wall second): every
// level waiting on its mission panel, the driving bot playing every level, and the campaign
// report's wall time; and one decision of the bot's planner among rocks near and far. Goals: the
// mission panel at 1,000 times real time or more, the bot at 500 or more, the campaign report in
// under a minute. Like the game's headless runs, these compute the sea on up to three worker
// threads: four free cores show that (`taskset -c 0-3`); one core measures the frame alone.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "app/autopilot.h"
#include "app/campaign_report.h"
#include "app/headless.h"
#include "app/session.h"
#include "bot/course_planner.h"
#include "game.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/platform_types.h"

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
    EngineOptions eo = app::engineOptions(options, 1280, 720);
    eo.workerThreads = app::headlessWorkerThreads();
    Engine engine(std::move(eo));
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

// One decision of the planner for a ship at 12 m/s among a dozen rocks within its look-ahead and
// range(0) more far off, which it should not pay for.
void BM_PlannerDecision(benchmark::State& state) {
    registerPlatformTypes();
    game::registerGameTypes();
    Engine engine(EngineOptions{});
    Scene& scene = engine.scene();
    SceneObject& ship = scene.create("Ship");
    ship.setTag("BoatPlayer");
    ship.addComponent<BoxCollider>().setSize(Vec3(3.0f, 1.2f, 6.0f));
    RigidBody& body = ship.addComponent<RigidBody>();
    body.setUseGravity(false);
    auto rock = [&](Vec3 at) {
        SceneObject& o = scene.create("Rock");
        o.setTag("Rocks");
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>().setRadius(2.0f);
    };
    for (int i = 0; i < 12; ++i)
        rock(Vec3(-30.0f + 6.0f * static_cast<float>(i), 0.0f,
                  25.0f + 3.0f * static_cast<float>(i)));
    const int far = static_cast<int>(state.range(0));
    for (int i = 0; i < far; ++i)
        rock(Vec3(400.0f + 10.0f * static_cast<float>(i % 50), 0.0f,
                  10.0f * static_cast<float>(i / 50)));
    SceneObject& goal = scene.create("Goal");
    goal.transform().setPosition(Vec3(20.0f, 0.0f, 200.0f));
    engine.frame(0.02f);
    body.setVelocity(Vec3(0.0f, 0.0f, 12.0f));
    bot::CoursePlanner planner;
    planner.setRoute({Ref<SceneObject>(&goal)});
    planner.measureShip(ship);
    planner.surveyObstacles(scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(planner.decide(ship, 0.0f, 0.02f));
}
BENCHMARK(BM_PlannerDecision)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
