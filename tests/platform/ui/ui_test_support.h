// A small UI world for tests: an engine with an 800 × 480 screen, helpers that build canvases
// and elements in code, and a component that records the pointer events it hears.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/platform_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

namespace sw::test {

class PointerLog : public Component, public PointerHandler {
public:
    std::vector<std::string> heard;
    void onPointerDown(const PointerEvent&) override { heard.push_back("down"); }
    void onDrag(const PointerEvent&) override { heard.push_back("drag"); }
    void onPointerUp(const PointerEvent&) override { heard.push_back("up"); }
    void onPointerClick(const PointerEvent&) override { heard.push_back("click"); }
};

struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition{0.0f, 0.0f};
};

class UiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerPlatformTypes(); }

    explicit UiTest(int width = 800, int height = 480) {
        EngineOptions o;
        o.screenWidth = width;
        o.screenHeight = height;
        engine = std::make_unique<Engine>(std::move(o));
    }

    SceneObject& canvas(const std::string& name = "Canvas") {
        SceneObject& o = engine->scene().create(name);
        o.addComponent<Canvas>();
        return o;
    }

    // An element with a rectangle and, unless told otherwise, an image that takes the pointer.
    SceneObject& element(SceneObject& parent, const std::string& name, const Layout& l = {},
                         bool image = true) {
        SceneObject& o = engine->scene().create(name);
        o.setParent(&parent, false);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors(l.anchorMin, l.anchorMax);
        rt.setPivot(l.pivot);
        rt.setSizeDelta(l.sizeDelta);
        rt.setAnchoredPosition(l.anchoredPosition);
        if (image)
            o.addComponent<Image>();
        return o;
    }

    Vec2 centerOf(SceneObject& o) { return o.getComponent<RectTransform>()->screenRect().center(); }

    UiService& ui() { return engine->service<UiService>(); }
    void frame(float dt = 1.0f / 60.0f) { engine->frame(dt); }
    // A finger down in one frame and up in the next.
    void tap(Vec2 p) {
        ui().pointerDown(p);
        frame();
        ui().pointerUp(p);
        frame();
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace sw::test
