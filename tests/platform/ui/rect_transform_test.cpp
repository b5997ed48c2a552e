// Rectangle maths: anchors, pivot, size and position give the screen rectangle at any screen size
// through the canvas scale (in a centred 4:3 band on a portrait screen); moving an element's
// transform moves its anchored position.
#include <cmath>
#include <functional>
#include <string>

#include "ui_test_support.h"

namespace sw {
namespace {

using test::Layout;

struct ScaleCase {
    Vec2 screen;
    float match;
    float scale;
};

TEST(CanvasScale, MatchesWidthAndHeightInLogSpace) {
    const ScaleCase cases[] = {
        {{800, 480}, 0.5f, 1.0f},
        {{1600, 960}, 0.5f, 2.0f},
        {{1280, 720}, 0.5f, std::sqrt(1.6f * 1.5f)},  // geometric mean of the two ratios
        {{480, 800}, 0.5f, 1.0f},                     // 0.6 wide, 5/3 high
        {{1280, 720}, 0.0f, 1.6f},                    // width alone
        {{1280, 720}, 1.0f, 1.5f},                    // height alone
        {{0, 0}, 0.5f, 1.0f},                         // no screen: unscaled
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::scaleFor(c.screen, {800, 480}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// Expected screen rectangle for screen size (W, H) and canvas scale s.
using Expect = std::function<Rect(float W, float H, float s)>;

struct RectCase {
    const char* name;
    Layout layout;
    Expect expect;
};

const RectCase kRects[] = {
    {"centred default",
     {},
     [](float W, float H, float s) {
         return Rect{{W / 2 - 50 * s, H / 2 - 50 * s}, {W / 2 + 50 * s, H / 2 + 50 * s}};
     }},
    {"top-right corner",
     {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}},
     [](float W, float H, float s) {
         return Rect{{W - 110 * s, H - 60 * s}, {W - 10 * s, H - 10 * s}};
     }},
    {"stretched with a margin",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}},
     [](float W, float H, float s) {
         return Rect{{10 * s, 10 * s}, {W - 10 * s, H - 10 * s}};
     }},
    {"bottom bar",
     {{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 5}},
     [](float W, float, float s) {
         return Rect{{0, 5 * s}, {W, 65 * s}};
     }},
    {"pivot off centre",
     {{0, 0.5f}, {0, 0.5f}, {0.25f, 0.75f}, {40, 80}, {30, 0}},
     [](float, float H, float s) {
         return Rect{{20 * s, H / 2 - 60 * s}, {60 * s, H / 2 + 20 * s}};
     }},
};

class RectAtScreen : public test::UiTest, public ::testing::WithParamInterface<Vec2> {
protected:
    RectAtScreen() : UiTest(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)) {}
};

TEST_P(RectAtScreen, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    // On a portrait screen the canvas is the centred 4:3 band, raised by `y0`.
    const Vec2 area = Canvas::areaFor(GetParam());
    const float W = area.x, H = area.y, y0 = (GetParam().y - area.y) / 2;
    SceneObject& root = canvas();
    const float s = root.getComponent<Canvas>()->scaleFactor();
    for (const auto& c : kRects) {
        SceneObject& o = element(root, c.name, c.layout);
        Rect got = o.getComponent<RectTransform>()->screenRect();
        Rect want = c.expect(W, H, s);
        EXPECT_NEAR(got.min.x, want.min.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.min.y, want.min.y + y0, 1e-3f) << c.name;
        EXPECT_NEAR(got.max.x, want.max.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.max.y, want.max.y + y0, 1e-3f) << c.name;
    }
}

TEST_P(RectAtScreen, ChildAnchorsAreFractionsOfTheParentRectangle) {
    const Vec2 area = Canvas::areaFor(GetParam());
    const float W = area.x, H = area.y, y0 = (GetParam().y - area.y) / 2;
    SceneObject& root = canvas();
    const float s = root.getComponent<Canvas>()->scaleFactor();
    SceneObject& panel = element(root, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}});
    SceneObject& bar =
        element(panel, "Bar", {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {0, 20}, {4, 0}});
    const float panelWidth = W - 20 * s;
    Rect got = bar.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(got.min.x, 10 * s + 0.25f * panelWidth + 4 * s, 1e-3f);
    EXPECT_NEAR(got.width(), 0.5f * panelWidth, 1e-3f);
    EXPECT_NEAR(got.min.y, y0 + H / 2 - 10 * s, 1e-3f);
    EXPECT_NEAR(got.height(), 20 * s, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, RectAtScreen,
                         ::testing::Values(Vec2(800, 480), Vec2(1600, 960), Vec2(1280, 720),
                                           Vec2(480, 800)));

// Down to 4:3 the canvas covers the whole screen; a narrower screen gets the UI as at 4:3 in a
// full-width band across its middle, so that a landscape layout never overlaps itself.
TEST(CanvasArea, IsTheScreenDownTo4By3AndACentredBandOnANarrowerOne) {
    struct Case {
        int width, height;
        Rect full;  // a full-screen element's screen rectangle
        float scale;
    };
    const Case cases[] = {
        {1024, 768, {{0, 0}, {1024, 768}}, Canvas::scaleFor({1024, 768}, {800, 480}, 0.5f)},
        {1280, 720, {{0, 0}, {1280, 720}}, Canvas::scaleFor({1280, 720}, {800, 480}, 0.5f)},
        {2560, 1080, {{0, 0}, {2560, 1080}}, Canvas::scaleFor({2560, 1080}, {800, 480}, 0.5f)},
        {720, 1280, {{0, 370}, {720, 910}}, Canvas::scaleFor({720, 540}, {800, 480}, 0.5f)},
        {600, 600, {{0, 75}, {600, 525}}, Canvas::scaleFor({600, 450}, {800, 480}, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EngineOptions o;
        o.screenWidth = c.width;
        o.screenHeight = c.height;
        Engine engine(std::move(o));
        SceneObject& root = engine.scene().create("Canvas");
        root.addComponent<Canvas>();
        SceneObject& full = engine.scene().create("Full");
        full.setParent(&root, false);
        RectTransform& rt = full.addComponent<RectTransform>();
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({1, 1});
        rt.setSizeDelta({0, 0});
        const Rect got = rt.screenRect();
        EXPECT_NEAR(got.min.x, c.full.min.x, 1e-3f);
        EXPECT_NEAR(got.min.y, c.full.min.y, 1e-3f);
        EXPECT_NEAR(got.max.x, c.full.max.x, 1e-3f);
        EXPECT_NEAR(got.max.y, c.full.max.y, 1e-3f);
        EXPECT_NEAR(root.getComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f);
        // A tap in the band above the UI reaches nothing of it.
        EXPECT_EQ(rt.containsScreenPoint({c.width / 2.0f, c.height - 1.0f}),
                  c.full.max.y >= c.height);
    }
}

// A canvas may put its band at the bottom (or the top) of a portrait screen instead.
TEST(CanvasArea, TheBandSitsWhereTheCanvasAsks) {
    struct Case {
        float align;
        float bottom;  // of the band on a 720 x 1280 screen, whose band is 540 high
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 370.0f}, Case{1.0f, 740.0f}}) {
        EngineOptions o;
        o.screenWidth = 720;
        o.screenHeight = 1280;
        Engine engine(std::move(o));
        SceneObject& root = engine.scene().create("Canvas");
        root.addComponent<Canvas>().setBandAlign(c.align);
        SceneObject& full = engine.scene().create("Full");
        full.setParent(&root, false);
        RectTransform& rt = full.addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {1, 1});
        rt.setSizeDelta({0, 0});
        EXPECT_NEAR(rt.screenRect().min.y, c.bottom, 1e-3f) << c.align;
        EXPECT_NEAR(rt.screenRect().max.y, c.bottom + 540.0f, 1e-3f) << c.align;
    }
}

class RectTransformTest : public test::UiTest {};

TEST_F(RectTransformTest, AnElementFollowsItsAnchorWhenTheScreenChanges) {
    SceneObject& root = canvas();
    SceneObject& corner = element(root, "Corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}});
    engine->setScreenSize(1600, 960);
    frame();  // the frame start lays the canvases out again
    Rect r = corner.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.max.x, 1600 - 20, 1e-3f);
    EXPECT_NEAR(r.max.y, 960 - 20, 1e-3f);
    EXPECT_NEAR(r.width(), 200, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    // As a marker does: made at the top level, put under the canvas keeping its world place, then
    // placed at a screen position through its transform.
    SceneObject& root = canvas();
    engine->setScreenSize(1600, 960);
    frame();
    SceneObject& marker = engine->scene().create("Marker");
    auto& rt = marker.addComponent<RectTransform>();
    marker.setParent(&root, true);
    marker.transform().setLocalScale({1, 1, 1});
    EXPECT_NEAR(marker.transform().position().x, 0.0f, 1e-3f);  // starts at the bottom-left
    marker.transform().setPosition({300, 200, 0});
    frame();
    EXPECT_NEAR(marker.transform().position().x, 300.0f, 1e-3f);
    EXPECT_NEAR(marker.transform().position().y, 200.0f, 1e-3f);
    // Canvas units: (300 − 800) / 2 and (200 − 480) / 2 from the centre anchor.
    EXPECT_NEAR(rt.anchoredPosition().x, -250.0f, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().y, -140.0f, 1e-3f);
    Rect r = rt.screenRect();
    EXPECT_NEAR(r.width(), 200.0f, 1e-3f);  // the default 100 units at scale 2
}

TEST_F(RectTransformTest, TheFrameLaysOutAgainOnlyWhenTheScreenOrTheSceneChanged) {
    SceneObject& root = canvas();
    SceneObject& corner = element(root, "Corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}});
    frame();
    struct Case {
        const char* change;
        bool full;
        void (*apply)(Engine&, SceneObject& corner);
    };
    const Case cases[] = {
        {"nothing", false, [](Engine&, SceneObject&) {}},
        {"an element moved", false,
         [](Engine&, SceneObject& c) {
             c.transform().setPosition({300, 200, 0});
         }},
        {"the screen size", true, [](Engine& e, SceneObject&) { e.setScreenSize(1600, 960); }},
        {"an object made", true, [](Engine& e, SceneObject&) { e.scene().create("Other"); }},
        {"an element hidden", true, [](Engine&, SceneObject& c) { c.setActive(false); }},
        {"an element shown", true, [](Engine&, SceneObject& c) { c.setActive(true); }},
    };
    for (const Case& c : cases) {
        const long long before = ui().fullLayouts();
        c.apply(*engine, corner);
        frame();
        EXPECT_EQ(ui().fullLayouts() - before, c.full ? 1 : 0) << c.change;
    }
}

TEST_F(RectTransformTest, AnElementMadeUnderAnInactiveCanvasIsLaidOutByTheFrame) {
    // Its own layout never ran (an inactive object does not wake): the frame's does.
    SceneObject& root = canvas();
    frame();
    root.setActive(false);
    SceneObject& e = engine->scene().create("Late");  // at the bottom-left
    e.setParent(&root, true);
    e.addComponent<RectTransform>();
    frame();
    frame();
    root.setActive(true);
    // Centred: the default anchors and pivot with no offset.
    EXPECT_NEAR(e.transform().position().x, 400.0f, 1e-3f);
    EXPECT_NEAR(e.transform().position().y, 240.0f, 1e-3f);
}

TEST_F(RectTransformTest, ScaledAndTurnedElementsHitWhereTheyAreDrawn) {
    SceneObject& root = canvas();
    SceneObject& o =
        element(root, "Bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 20}, {0, 0}});
    auto& rt = *o.getComponent<RectTransform>();
    EXPECT_TRUE(rt.containsScreenPoint({400 + 90, 240}));
    EXPECT_FALSE(rt.containsScreenPoint({400, 240 + 90}));
    o.transform().setLocalEulerAngles({0, 0, 90});  // now tall and thin
    EXPECT_FALSE(rt.containsScreenPoint({400 + 90, 240}));
    EXPECT_TRUE(rt.containsScreenPoint({400, 240 + 90}));
    o.transform().setLocalScale({0.5f, 0.5f, 1});
    EXPECT_FALSE(rt.containsScreenPoint({400, 240 + 90}));
    EXPECT_TRUE(rt.containsScreenPoint({400, 240 + 40}));
}

}  // namespace
}  // namespace sw
