// The GL renderer's cost per frame at 1280 × 720 on whatever GL ES 3.0 the machine offers offscreen
// (Mesa's software rasteriser here): a sea scene whole, its parts alone (the sea, shapes, the sky
// clear and clouded, the HUD, a driving HUD's panels, the bridge's window frame), a fleet of the
// built ship meshes near and far, and the CPU work of handing the sea to the GPU beside the
// simulation step that makes the sea; and the time to read one ship's mesh file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ocean/ocean_simulation.h"
#include "platform/platform_types.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/offscreen_context.h"
#include "platform/render/gl/water_field.h"
#include "platform/render/mesh_asset.h"
#include "platform/render/renderer.h"
#include "platform/render/wake.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sw {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct World {
    std::unique_ptr<OffscreenContext> gl;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GlRenderer> renderer;
    OceanSimulation ocean{[] {
        OceanSettings s;
        s.windSpeed = 9.0f;
        return s;
    }()};

    // A camera over the sea, `shapes` boxes around it, and a HUD of a timer and a few icons.
    bool build(benchmark::State& state, int shapes, bool sea, bool hud) {
        registerPlatformTypes();
        std::string why;
        gl = OffscreenContext::create(kWidth, kHeight, why);
        if (!gl) {
            state.SkipWithError(("no offscreen GL ES 3.0: " + why).c_str());
            return false;
        }
        EngineOptions o;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        engine = std::make_unique<Engine>(std::move(o));
        renderer = GlRenderer::create(engine->assets(), why);
        if (!renderer) {
            state.SkipWithError(why.c_str());
            return false;
        }
        if (sea)
            renderer->setOceanSource([this](Engine&) { return &ocean; });
        SceneObject& cam = engine->scene().create("Camera");
        cam.transform().setPosition({0, 6, -15});
        cam.transform().lookAt({0, 0, 20});
        cam.addComponent<Camera>().setFarClipPlane(800.0f);
        for (int i = 0; i < shapes; ++i) {
            SceneObject& s = engine->scene().create("Shape");
            s.transform().setPosition({static_cast<float>(i % 10) * 4.0f - 18.0f, 0.5f,
                                       static_cast<float>(i / 10) * 6.0f});
            s.addComponent<MeshRenderer>().setShape(i % 2 ? PrimitiveShape::Sphere
                                                          : PrimitiveShape::Box);
        }
        if (hud) {
            SceneObject& canvas = engine->scene().create("HUD");
            canvas.addComponent<Canvas>();
            for (int i = 0; i < 6; ++i) {
                SceneObject& e = engine->scene().create("Icon");
                e.setParent(&canvas, false);
                auto& rt = e.addComponent<RectTransform>();
                rt.setAnchors({0, 0}, {0, 0});
                rt.setSizeDelta({64, 64});
                rt.setAnchoredPosition({60.0f + 100.0f * i, 60.0f});
                e.addComponent<Image>().setSprite(i % 2 ? "pause" : "medal_gold");
            }
            SceneObject& t = engine->scene().create("Timer");
            t.setParent(&canvas, false);
            t.addComponent<RectTransform>().setSizeDelta({400, 60});
            auto& text = t.addComponent<Text>();
            text.setText("Time 1:23   Coins 1500");
            text.setFontSize(32);
        }
        engine->frame(1.0f / 60.0f);
        return true;
    }
};

void frames(benchmark::State& state, World& w) {
    // One frame first: what the first draw does once (pictures, shaders) stays out of the timing.
    w.renderer->draw(*w.engine, kWidth, kHeight);
    w.renderer->finish();
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        w.ocean.update(t);
        w.renderer->draw(*w.engine, kWidth, kHeight);
        w.renderer->finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrawSeaScene(benchmark::State& state) {
    World w;
    if (w.build(state, static_cast<int>(state.range(0)), true, true))
        frames(state, w);
}
BENCHMARK(BM_DrawSeaScene)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawSeaOnly(benchmark::State& state) {
    World w;
    if (w.build(state, 0, true, false))
        frames(state, w);
}
BENCHMARK(BM_DrawSeaOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sea with `range(0)` hulls under way before the camera, each with the longest wake it
// leaves: what the foam map, the foam in the water and the spray cost beside the bare sea.
void BM_DrawSeaWithWakes(benchmark::State& state) {
    World w;
    if (!w.build(state, 0, true, false))
        return;
    std::vector<SceneObject*> hulls;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& hull = w.engine->scene().create("Hull");
        hull.addComponent<Wake>().fullSpeed = 12.0f;
        hulls.push_back(&hull);
    }
    for (int f = 0; f <= 720; ++f) {
        const float z = -120.0f + 12.0f * static_cast<float>(f) / 60.0f;
        for (size_t i = 0; i < hulls.size(); ++i)
            hulls[i]->transform().setPosition({static_cast<float>(i) * 12.0f - 30.0f, 0.0f, z});
        w.engine->frame(1.0f / 60.0f);
    }
    frames(state, w);
}
BENCHMARK(BM_DrawSeaWithWakes)
    ->Arg(0)
    ->Arg(1)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DrawShapesOnly(benchmark::State& state) {
    World w;
    if (w.build(state, static_cast<int>(state.range(0)), false, false))
        frames(state, w);
}
BENCHMARK(BM_DrawShapesOnly)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sky alone, filling the picture: clear (0) or half clouded (1), for what the clouds cost.
void BM_DrawSkyOnly(benchmark::State& state) {
    World w;
    if (!w.build(state, 0, false, false))
        return;
    for (Camera* c : w.engine->scene().findAll<Camera>())
        c->transform().lookAt({0, 60, 20});
    w.engine->scene().create("Air").addComponent<Environment>().cloudCover =
        state.range(0) != 0 ? 0.5f : 0.0f;
    frames(state, w);
}
BENCHMARK(BM_DrawSkyOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The six ships' meshes as the build writes them.
std::filesystem::path shipMesh(int i) {
    return std::filesystem::path(SEAWARD_BINARY_DIR) / "generated" / "meshes" /
           ("Ship" + std::to_string(i) + ".glb");
}

// `range(0)` ships, the six kinds in turn, in rows before the camera, the nearest row `range(1)`
// metres beyond the first; far ones are drawn with their coarser copies (the "triangles" counter
// says how many were drawn in all).
void BM_DrawShipMeshes(benchmark::State& state) {
    World w;
    if (!w.build(state, 0, false, false))
        return;
    std::vector<std::shared_ptr<const MeshAsset>> kinds;
    for (int i = 0; i < 6; ++i) {
        std::string error;
        kinds.push_back(readMeshAsset(shipMesh(i), error));
        if (!kinds.back()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& s = w.engine->scene().create("Ship");
        s.transform().setPosition(
            {static_cast<float>(i % 6) * 7.0f - 17.5f, 0.0f,
             static_cast<float>(i / 6) * 14.0f + static_cast<float>(state.range(1))});
        s.addComponent<MeshRenderer>().setMesh(kinds[static_cast<size_t>(i % 6)]);
    }
    frames(state, w);
    state.counters["triangles"] = w.renderer->stats().meshTriangles;
}
BENCHMARK(BM_DrawShipMeshes)
    ->Args({6, 0})
    ->Args({60, 0})
    ->Args({60, 300})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Reading, flattening and taking the hull of the largest ship, as a scene load does once per
// mesh.
void BM_ReadShipMesh(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto mesh = readMeshAsset(shipMesh(3), error);
        if (!mesh) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_ReadShipMesh)->Unit(benchmark::kMillisecond);

void BM_DrawHudOnly(benchmark::State& state) {
    World w;
    if (w.build(state, 0, false, true))
        frames(state, w);
}
BENCHMARK(BM_DrawHudOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// A driving HUD's large parts alone: a banner across the top (a plain rectangle), nine-sliced
// panels behind the counts and the lever, the wheel, and a line of text; about a third of the
// screen blended, as a level's HUD is. No camera draws, so that only the HUD's pixels count.
void BM_DrawHudPanels(benchmark::State& state) {
    World w;
    if (!w.build(state, 0, false, false))
        return;
    for (Camera* c : w.engine->scene().findAll<Camera>())
        c->object().setActive(false);
    SceneObject& canvas = w.engine->scene().create("HUD");
    canvas.addComponent<Canvas>();
    struct Part {
        const char* sprite;  // empty: a plain rectangle
        Vec2 position, size;
        Vec4 color;
    };
    const Part parts[] = {
        {"", {0, 658}, {1280, 62}, {0.1f, 0.3f, 0.5f, 0.94f}},
        {"panel", {4, 560}, {300, 96}, {0.1f, 0.15f, 0.2f, 0.6f}},
        {"bar", {1137, 40}, {87, 366}, {0.2f, 0.25f, 0.3f, 0.63f}},
        {"gear_track", {1120, 40}, {120, 640}, {1, 1, 1, 1}},
        {"panel", {176, 156}, {928, 80}, {0.1f, 0.15f, 0.2f, 0.6f}},
        {"steering_wheel", {31, 15}, {211, 211}, {1, 1, 1, 0.82f}},
    };
    for (const Part& p : parts) {
        SceneObject& e = w.engine->scene().create("Part");
        e.setParent(&canvas, false);
        auto& rt = e.addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setSizeDelta(p.size);
        rt.setAnchoredPosition(p.position);
        auto& image = e.addComponent<Image>();
        if (*p.sprite)
            image.setSprite(p.sprite);
        image.setColor(p.color);
    }
    SceneObject& t = w.engine->scene().create("Speed");
    t.setParent(&canvas, false);
    t.addComponent<RectTransform>().setSizeDelta({600, 80});
    auto& text = t.addComponent<Text>();
    text.setText("Push up to go ahead, 22 kn");
    text.setFontSize(40);
    w.engine->frame(1.0f / 60.0f);
    frames(state, w);
}
BENCHMARK(BM_DrawHudPanels)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bridge's window frame stretched over the whole screen, as the cockpit view shows it: mostly
// clear, so drawn only where it has pixels.
void BM_DrawCockpitOnly(benchmark::State& state) {
    World w;
    if (!w.build(state, 0, false, false))
        return;
    SceneObject& canvas = w.engine->scene().create("HUD");
    canvas.addComponent<Canvas>();
    SceneObject& frame = w.engine->scene().create("Cockpit");
    frame.setParent(&canvas, false);
    auto& rt = frame.addComponent<RectTransform>();
    rt.setAnchors({0, 0}, {1, 1});
    rt.setSizeDelta({0, 0});
    frame.addComponent<Image>().setSprite("cockpit");
    w.engine->frame(1.0f / 60.0f);
    frames(state, w);
}
BENCHMARK(BM_DrawCockpitOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side of the sea per frame, beside the simulation step that produced it.
void BM_PackWaterField(benchmark::State& state) {
    OceanSettings s;
    s.gridSize = static_cast<int>(state.range(0));
    OceanSimulation ocean(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(gl::packWaterField(ocean));
}
BENCHMARK(BM_PackWaterField)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_OceanUpdate(benchmark::State& state) {
    OceanSettings s;
    s.gridSize = static_cast<int>(state.range(0));
    OceanSimulation ocean(s);
    float t = 0.0f;
    for (auto _ : state)
        ocean.update(t += 0.016f);
}
BENCHMARK(BM_OceanUpdate)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw
