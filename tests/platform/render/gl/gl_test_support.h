// A renderer test world: an offscreen GL ES context, an engine with a small screen, helpers that
// build cameras, shapes and UI in code, and the drawn picture to look at. Every test skips where
// no GL ES 3.0 context can be made. Set SEAWARD_KEEP_PICTURES to a folder to keep each picture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ocean/ocean_simulation.h"
#include "platform/platform_types.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/offscreen_context.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sw::test {

// A drawn picture; points are screen pixels from the bottom-left, as the engine gives them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top down

    Vec3 at(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return Vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    Vec3 at(Vec3 screen) const {
        return at(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // The mean colour of a rectangle of pixels [x0, x1) × [y0, y1).
    Vec3 mean(int x0, int y0, int x1, int y1) const {
        Vec3 sum(0.0f);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n)
                sum += at(x, y);
        return n > 0 ? sum / static_cast<float>(n) : sum;
    }
};

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    static void SetUpTestSuite() { registerPlatformTypes(); }

    // One context for the whole test program, never torn down: Mesa loses a little memory each
    // time a context goes, which the leak checker of the sanitizer build would report.
    static OffscreenContext* context(std::string& why) {
        static std::string failure;
        static OffscreenContext* shared = [] {
            auto made = OffscreenContext::create(kWidth, kHeight, failure);
            return made.release();
        }();
        why = failure;
        return shared;
    }

    void SetUp() override {
        std::string why;
        if (!context(why))
            GTEST_SKIP() << "no offscreen OpenGL ES 3.0 here: " << why;
        freshScene();
        std::string error;
        renderer = GlRenderer::create(engine->assets(), error);
        ASSERT_TRUE(renderer) << error;
    }

    // A new engine with an empty scene; the context and the renderer stay.
    void freshScene() {
        engine.reset();
        EngineOptions o;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        o.assets.addRoot(SEAWARD_ASSETS);
        engine = std::make_unique<Engine>(std::move(o));
    }

    void TearDown() override {
        renderer.reset();
        engine.reset();
    }

    Camera& camera(Vec3 position, Vec3 target, float far = 500.0f) {
        SceneObject& o = engine->scene().create("Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(position);
        o.transform().lookAt(target);
        auto& c = o.addComponent<Camera>();
        c.setFarClipPlane(far);
        return c;
    }

    MeshRenderer& shape(PrimitiveShape s, Vec3 position, Vec4 color, Vec3 scale = Vec3(1.0f)) {
        SceneObject& o = engine->scene().create("Shape");
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        auto& r = o.addComponent<MeshRenderer>();
        r.setShape(s);
        r.material().color = color;
        return r;
    }

    SceneObject& canvas() {
        SceneObject& o = engine->scene().create("Canvas");
        o.addComponent<Canvas>();
        return o;
    }

    // An element anchored at the canvas's bottom-left corner, `size` canvas units large.
    SceneObject& element(SceneObject& parent, Vec2 position, Vec2 size) {
        SceneObject& o = engine->scene().create("Element");
        o.setParent(&parent, false);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(position);
        return o;
    }

    Picture draw(const std::string& name) {
        engine->frame(1.0f / 60.0f);
        renderer->draw(*engine, kWidth, kHeight);
        Picture p{kWidth, kHeight, renderer->readPixels(kWidth, kHeight)};
        if (const char* keep = std::getenv("SEAWARD_KEEP_PICTURES"); keep && *keep) {
            std::string error;
            writePng(std::filesystem::path(keep) / (name + ".png"), p.width, p.height, p.rgba,
                     error);
        }
        return p;
    }

    // A sea of this wind for the renderer to draw, stepped once so that it has waves.
    void useOcean(float windSpeed) {
        OceanSettings s;
        s.windSpeed = windSpeed;
        ocean = std::make_unique<OceanSimulation>(s);
        ocean->update(1.0f);
        renderer->setOceanSource([this](Engine&) { return ocean.get(); });
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<OceanSimulation> ocean;
};

}  // namespace sw::test
