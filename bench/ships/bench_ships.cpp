// Cost of one buoyancy step for a fleet of 100 boxes of 4 × 4 points (the fleet of the buoyancy
// tests), against the bare work it stands on: the same ocean queries and force sums done in a
// plain loop over plain arrays.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "ships/buoy_fleet.h"
#include "platform/core/engine.h"
#include "platform/platform_types.h"

namespace {

using game::Boyancy;

// The buoyancy steps of the whole fleet, as the physics step runs them, without the physics
// step itself (the forces pile up on the bodies; nothing reads them).
void fleetSteps(benchmark::State& state, game::test::FleetOptions options) {
    sw::registerPlatformTypes();
    sw::Engine engine;
    std::vector<Boyancy*> fleet = game::test::buildFleet(engine, options);
    engine.frame(0.02f);  // starts them
    for (auto _ : state)
        for (Boyancy* b : fleet)
            b->fixedUpdate();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(fleet.size()));
    // Seconds per body and step.
    state.counters["per_body"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(fleet.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BuoyancyStep(benchmark::State& state) {
    game::test::FleetOptions options;
    options.accurate = state.range(0) != 0;
    fleetSteps(state, options);
}
// 1: interpolated heights (the ships' setting), 0: cell heights with smoothing.
BENCHMARK(BuoyancyStep)->Arg(1)->Arg(0);

// With a hull renderer on every box and a camera over the fleet: the visibility test too.
void BuoyancyStepWithRenderers(benchmark::State& state) {
    game::test::FleetOptions options;
    options.renderers = true;
    fleetSteps(state, options);
}
BENCHMARK(BuoyancyStepWithRenderers);

// The floor: for each body its pose, then per point the world position, the choppiness and
// interpolated height queries, the spring-and-damper force and its torque about the centre of
// mass, summed into plain arrays.
void BareSampling(benchmark::State& state) {
    sw::OceanSettings settings;
    settings.gridSize = 64;
    settings.tileSize = 128.0f;
    settings.windSpeed = 8.0f;
    settings.seed = 7;
    sw::OceanSimulation sea(settings);
    sea.update(1.0f);
    constexpr int kBodies = 100;
    std::vector<sw::Pose> poses(kBodies);
    std::vector<sw::Vec3> force(kBodies, sw::Vec3(0.0f)), torque(kBodies, sw::Vec3(0.0f));
    for (int i = 0; i < kBodies; ++i)
        poses[static_cast<size_t>(i)].position = sw::Vec3(8.0f * (i % 10), 0.0f, 8.0f * (i / 10));
    std::array<sw::Vec3, 16> points;
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 4; ++k)
            points[static_cast<size_t>(g * 4 + k)] =
                sw::Vec3(2.0f * (g / 3.0f - 0.5f), -0.5f, 4.0f * (k / 3.0f - 0.5f));
    for (auto _ : state) {
        for (size_t i = 0; i < poses.size(); ++i) {
            const sw::Pose& pose = poses[i];
            const sw::Vec3 centre = sw::transformPoint(pose, sw::Vec3(0.0f, -0.3f, 0.0f));
            for (const sw::Vec3& local : points) {
                sw::Vec3 p = sw::transformPoint(pose, local);
                float c = sea.choppiness(p.x, p.z);
                float b = 2.0f * (p.y - sea.interpolatedHeight(p.x - c, p.z));
                sw::Vec3 f(0.0f, -b, 0.0f);
                force[i] += f;
                torque[i] += glm::cross(p - centre, f);
            }
        }
        benchmark::DoNotOptimize(force.data());
        benchmark::DoNotOptimize(torque.data());
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
    state.counters["per_body"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBodies,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BareSampling);

}  // namespace
