// One frame update of the radar over 50 checkpoints (goal: under 20 µs), in the radar tests'
// room with the checkpoints spread in front of, beside and behind the camera; against the raw
// camera maths it cannot avoid (a viewport point and a distance per target), and with the
// direct-view ray for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "game.h"
#include "platform/core/engine.h"
#include "platform/platform_types.h"
#include "platform/render/camera.h"
#include "radar/ui_radar_v2.h"

namespace {

constexpr int kTargets = 50;

struct Room {
    std::unique_ptr<sw::Engine> engine;
    game::UIRadarV2* radar = nullptr;
    sw::Camera* camera = nullptr;

    Room() {
        sw::registerPlatformTypes();
        game::registerGameTypes();
        sw::EngineOptions o;
        o.assets.addRoot(SEAWARD_ASSETS);
        o.assets.addRoot(SEAWARD_FIXTURES "/radar");
        o.screenWidth = 800;
        o.screenHeight = 480;
        engine = std::make_unique<sw::Engine>(std::move(o));
        engine->scenes().loadScene("RadarRoom");
        engine->frame(1.0f / 60.0f);
        sw::Scene& scene = engine->scene();
        // The room has three checkpoints; the rest go round the camera, near and far.
        for (int i = 3; i < kTargets; ++i) {
            sw::SceneObject& t = scene.create("Radar" + std::to_string(i));
            t.setTag("RadarTest");
            float angle = static_cast<float>(i) * 0.7f;
            float range = 1.0f + static_cast<float>(i % 12);
            t.transform().setPosition({range * std::sin(angle), 0.5f, range * std::cos(angle)});
        }
        radar = scene.findPath("CanvasRadar/GameObject")->getComponent<game::UIRadarV2>();
        radar->UpdateTargets();
        camera = scene.findWithTag("MainCamera")->getComponent<sw::Camera>();
        engine->frame(1.0f / 60.0f);
    }
};

void RadarFrameUpdate(benchmark::State& state) {
    Room room;
    room.radar->m_DirectViewOnly = state.range(0) != 0;
    for (auto _ : state)
        room.radar->update();
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(RadarFrameUpdate)->Arg(0)->Arg(1)->ArgName("directView")->Unit(benchmark::kMicrosecond);

void ViewportPointsOnly(benchmark::State& state) {
    Room room;
    std::vector<sw::Vec3> targets;
    for (auto& t : room.radar->m_Targets)
        targets.push_back(t->transform().position());
    const sw::Vec3 eye = room.camera->transform().position();
    for (auto _ : state) {
        for (const sw::Vec3& p : targets) {
            benchmark::DoNotOptimize(room.camera->worldToViewportPoint(p));
            benchmark::DoNotOptimize(sw::distance(p, eye));
        }
    }
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(ViewportPointsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
