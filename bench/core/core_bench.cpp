// The frame loop's own cost: a frame of 1,000 objects with one per-frame component each, a frame
// of 1,000 components with nothing to do each frame, the world position of a deeply nested
// object, loading a 1,000-object scene file, and a frame that writes 20 store values to the
// SQLite file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"
#include "platform/core/type_builder.h"

namespace {

using namespace sw;

// About the least a per-frame component can do: read the frame time and move.
class Drifter : public Component {
public:
    float speed = 1.0f;
    void update() override {
        Vec3 p = transform().localPosition();
        p.z += speed * engine().time().deltaTime();
        transform().setLocalPosition(p);
    }
};

class StoreWriter : public Component {
public:
    int frame = 0;
    void update() override {
        ++frame;
        for (int i = 0; i < 20; ++i)
            engine().store().setInt("Key" + std::to_string(i), frame + i);
    }
};

void registerTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerType<Drifter>("Drifter").field("speed", &Drifter::speed);
}

void BM_FrameOf1000Components(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i)
        engine.scene().create("D").addComponent<Drifter>();
    engine.frame(1.0f / 60.0f);
    for (auto _ : state)
        engine.frame(1.0f / 60.0f);
    // Seconds per component update, shown in ns by the reporter.
    state.counters["per_component"] = benchmark::Counter(
        1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000Components);

// Components that take part in no per-frame walk, as most do (colliders, renderers, UI parts),
// half of them on inactive objects: what the walks cost for components they need not call.
class Bystander : public Component {};

void BM_FrameOf1000IdleComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = engine.scene().create("B");
        o.addComponent<Bystander>();
        o.setActive(i % 2 == 0);
    }
    engine.frame(1.0f / 60.0f);
    for (auto _ : state)
        engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOf1000IdleComponents);

// The world position of an object eight levels down, read 1,000 times, with the top of its
// hierarchy still (argument 0) or moved before every read (argument 1).
void BM_WorldPositionEightDeep(benchmark::State& state) {
    Engine engine;
    SceneObject* top = &engine.scene().create("Level0");
    SceneObject* leaf = top;
    for (int i = 1; i < 8; ++i) {
        SceneObject& child = engine.scene().create("Level" + std::to_string(i));
        child.setParent(leaf, false);
        child.transform().setLocalPosition(Vec3(1.0f, 0.5f, 0.0f));
        child.transform().setLocalRotation(euler(0.0f, 10.0f, 0.0f));
        leaf = &child;
    }
    const bool moving = state.range(0) != 0;
    float x = 0.0f;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            if (moving)
                top->transform().setLocalPosition(Vec3(x += 0.001f, 0.0f, 0.0f));
            benchmark::DoNotOptimize(leaf->transform().position());
        }
}
BENCHMARK(BM_WorldPositionEightDeep)->Arg(0)->Arg(1);

std::filesystem::path writeScene() {
    auto path = std::filesystem::temp_directory_path() /
                ("seaward-bench-" + std::to_string(getpid()) + ".json");
    std::ofstream out(path);
    out << "{\"objects\": [";
    for (int i = 0; i < 1000; ++i) {
        if (i)
            out << ",";
        out << "{\"name\": \"Obj" << i << "\", \"position\": [" << i << ", 0, 0], "
            << "\"rotation\": [0, " << i % 360 << ", 0], "
            << "\"components\": [{\"type\": \"Drifter\", \"speed\": " << (i % 7) << "}]}";
    }
    out << "]}";
    return path;
}

void BM_Load1000ObjectSceneFile(benchmark::State& state) {
    registerTypes();
    auto path = writeScene();
    Engine engine;
    for (auto _ : state) {
        SceneBuilder builder(engine.scenes().templates(), path.string());
        if (!builder.parseFile(path) || !builder.buildAll())
            state.SkipWithError("load failed");
        auto objects = builder.take();
        benchmark::DoNotOptimize(objects.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_Load1000ObjectSceneFile)->Unit(benchmark::kMillisecond);

void BM_FrameWith20StoreWrites(benchmark::State& state) {
    auto path = std::filesystem::temp_directory_path() /
                ("seaward-bench-store-" + std::to_string(getpid()) + ".db");
    {
        EngineOptions o;
        o.store = SettingsStore::openFile(path);
        Engine engine(std::move(o));
        engine.scene().create("W").addComponent<StoreWriter>();
        for (auto _ : state)
            engine.frame(1.0f / 60.0f);
    }
    for (auto& suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix);
}
BENCHMARK(BM_FrameWith20StoreWrites)->Unit(benchmark::kMicrosecond);

}  // namespace
