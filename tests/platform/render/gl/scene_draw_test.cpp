// Drawing the scene: shapes where the camera puts them, culling (back faces, far clip, layer
// distances, culling mask, hidden objects), the opaque and transparent passes' order, fog, and the
// sea.
#include <glm/gtc/quaternion.hpp>

#include "platform/ocean/ocean_simulation.h"
#include "platform/render/gl/gl_test_support.h"
#include "platform/render/gl/mesh_pass.h"

namespace sw::test {
namespace {

const Vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};

bool reddish(Vec3 c) {
    return c.r > 0.25f && c.r > 2.0f * c.g && c.r > 2.0f * c.b;
}

TEST_F(GlTest, EveryShapeDrawsWhereTheCameraProjectsIt) {
    const PrimitiveShape shapes[] = {PrimitiveShape::Box,      PrimitiveShape::Sphere,
                                     PrimitiveShape::Cylinder, PrimitiveShape::Cone,
                                     PrimitiveShape::Capsule,  PrimitiveShape::Plane};
    Camera& cam = camera({0, 2, -6}, {0, 0, 0});
    for (PrimitiveShape s : shapes) {
        MeshRenderer& r = shape(s, {0, 0, 0}, kRed, Vec3(s == PrimitiveShape::Plane ? 0.2f : 1.0f));
        Picture p = draw("shape" + std::to_string(static_cast<int>(s)));
        Vec3 centre = cam.worldToScreenPoint({0, 0, 0});
        EXPECT_TRUE(reddish(p.at(centre))) << "shape " << static_cast<int>(s);
        // Well away from the shape: the sky.
        EXPECT_FALSE(reddish(p.at(10, kHeight - 10))) << "shape " << static_cast<int>(s);
        engine->destroy(r.object());
    }
}

TEST_F(GlTest, BackFacesAreNotDrawn) {
    // From inside a box only its back faces face the camera.
    camera({0, 0, 0}, {0, 0, 1});
    // Glowing, so that it shows whichever way its faces turn to the sun.
    shape(PrimitiveShape::Box, {0, 0, 0}, kRed, Vec3(4.0f)).material().emission = {0.6f, 0, 0, 1};
    Picture inside = draw("inside-box");
    EXPECT_FALSE(reddish(inside.at(kWidth / 2, kHeight / 2)));
    // The plane is the one shape seen from both sides.
    engine->scene().roots().back()->getComponent<MeshRenderer>()->setShape(PrimitiveShape::Plane);
    engine->scene().roots().back()->transform().setPosition({0, 1, 0});
    Picture under = draw("under-plane");
    EXPECT_TRUE(reddish(under.at(kWidth / 2, kHeight - 20)));
}

TEST_F(GlTest, DrawsOnlyWhatTheCameraCanSee) {
    struct Case {
        const char* what;
        std::function<void(Camera&, MeshRenderer&)> setup;
        bool drawn;
    };
    const Case cases[] = {
        {"in front", [](Camera&, MeshRenderer&) {}, true},
        {"beyond the far clip", [](Camera& c, MeshRenderer&) { c.setFarClipPlane(15.0f); }, false},
        {"beyond its layer's distance",
         [](Camera& c, MeshRenderer& r) {
             r.object().setLayer(8);
             std::vector<float> d(32, 0.0f);
             d[8] = 15.0f;
             c.setLayerCullDistances(d);
         },
         false},
        {"within its layer's distance",
         [](Camera& c, MeshRenderer& r) {
             r.object().setLayer(8);
             std::vector<float> d(32, 0.0f);
             d[8] = 30.0f;
             c.setLayerCullDistances(d);
         },
         true},
        {"on a layer the camera leaves out",
         [](Camera& c, MeshRenderer& r) {
             r.object().setLayer(9);
             c.setCullingMask(~(1 << 9));
         },
         false},
        {"hidden", [](Camera&, MeshRenderer& r) { r.object().setActive(false); }, false},
        {"switched off", [](Camera&, MeshRenderer& r) { r.setEnabled(false); }, false},
        {"behind the camera",
         [](Camera&, MeshRenderer& r) {
             r.transform().setPosition({0, 0, -20});
         },
         false},
    };
    for (const Case& c : cases) {
        freshScene();
        Camera& cam = camera({0, 0, 0}, {0, 0, 1});
        MeshRenderer& r = shape(PrimitiveShape::Sphere, {0, 0, 20}, kRed, Vec3(6.0f));
        c.setup(cam, r);
        Picture p = draw(std::string("visibility-") + c.what);
        EXPECT_EQ(reddish(p.at(kWidth / 2, kHeight / 2)), c.drawn) << c.what;
    }
}

TEST_F(GlTest, TransparentMaterialsDrawByQueueThenFarthestFirst) {
    // Two half-transparent panels, red nearer, blue farther, over the same pixels.
    struct Case {
        int redQueue, blueQueue;
        bool blueOnTop;
    };
    const Case cases[] = {
        {3000, 3000, false},  // one queue: far to near, so the nearer red lands on top
        {3000, 3100, true},   // the later queue draws last even though it is farther
        {3100, 3000, false},
    };
    for (const Case& c : cases) {
        freshScene();
        camera({0, 0, 0}, {0, 0, 1});
        MeshRenderer& red = shape(PrimitiveShape::Box, {0, 0, 5}, {1, 0, 0, 0.6f}, {4, 4, 0.1f});
        MeshRenderer& blue = shape(PrimitiveShape::Box, {0, 0, 8}, {0, 0, 1, 0.6f}, {6, 6, 0.1f});
        red.material().renderQueue = c.redQueue;
        blue.material().renderQueue = c.blueQueue;
        red.material().emission = {1, 0, 0, 1};
        blue.material().emission = {0, 0, 1, 1};
        Vec3 mixed = draw("transparent").at(kWidth / 2, kHeight / 2);
        EXPECT_EQ(mixed.b > mixed.r, c.blueOnTop)
            << "queues " << c.redQueue << "/" << c.blueQueue << ": " << mixed.r << " " << mixed.b;
    }
}

TEST_F(GlTest, OpaqueShapesDrawByQueueThenNearestFirst) {
    Camera& cam = camera({0, 0, 0}, {0, 0, 1});
    MeshRenderer& far = shape(PrimitiveShape::Box, {0, 0, 20}, kRed);
    MeshRenderer& near = shape(PrimitiveShape::Box, {0, 0, 5}, kRed);
    MeshRenderer& middle = shape(PrimitiveShape::Box, {2, 0, 12}, kRed);
    // As far as the middle one, so after it in the scene's order.
    MeshRenderer& alongside = shape(PrimitiveShape::Box, {-2, 0, 12}, kRed);
    MeshRenderer& later = shape(PrimitiveShape::Box, {0, 1, 3}, kRed);
    later.material().renderQueue = 2450;
    MeshRenderer& glass = shape(PrimitiveShape::Box, {0, -1, 4}, {0, 0, 1, 0.5f});
    gl::View view;
    view.position = cam.transform().position();
    gl::MeshPass pass;
    EXPECT_EQ(pass.collect(*engine, cam, view), 0);
    const std::vector<const MeshRenderer*> expected = {&near, &middle, &alongside, &far, &later};
    EXPECT_EQ(pass.opaqueOrder(), expected);
    EXPECT_EQ(pass.transparentOrder(), std::vector<const MeshRenderer*>{&glass});
}

TEST_F(GlTest, OpaqueShapesHideTransparentOnesBehindThem) {
    camera({0, 0, 0}, {0, 0, 1});
    shape(PrimitiveShape::Box, {0, 0, 5}, kRed, {4, 4, 0.1f});
    MeshRenderer& glass = shape(PrimitiveShape::Box, {0, 0, 9}, {0, 0, 1, 0.5f}, {6, 6, 0.1f});
    glass.material().emission = {0, 0, 1, 1};
    Vec3 c = draw("glass-behind").at(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(reddish(c));
}

TEST_F(GlTest, FarThingsFadeIntoTheHorizon) {
    Camera& cam = camera({0, 0, 0}, {0, 0, 1}, 400.0f);
    cam.setBackgroundColor({0.1f, 0.2f, 0.5f, 1.0f});
    shape(PrimitiveShape::Sphere, {-6, 0, 20}, kRed, Vec3(6.0f));
    shape(PrimitiveShape::Sphere, {40, 0, 388}, kRed, Vec3(20.0f));
    Picture p = draw("fog");
    Vec3 near = p.at(cam.worldToScreenPoint({-6, 0, 20}));
    Vec3 far = p.at(cam.worldToScreenPoint({40, 0, 388}));
    Vec3 sky = p.at(cam.worldToScreenPoint({-40, 0, 388}));
    EXPECT_TRUE(reddish(near));
    EXPECT_LT(glm::distance(far, sky), 0.1f) << "the far sphere still shows";
}

class SeaTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        useOcean(10.0f);
    }
};

TEST_F(SeaTest, TheSeaLiesBelowTheSkyToTheHorizon) {
    camera({0, 5, 0}, {0, 5, 100}, 800.0f);
    Picture p = draw("sea");
    Vec3 sky = p.mean(0, kHeight - 40, kWidth, kHeight);
    Vec3 sea = p.mean(0, 0, kWidth, 40);
    // Sea water is darker than the sky and greener than it is red.
    EXPECT_LT(sea.r + sea.g + sea.b, sky.r + sky.g + sky.b);
    EXPECT_GT(sea.g, sea.r);
    EXPECT_GT(sea.b, sea.r);
    // The waves show: the sea is not one flat colour.
    float spread = 0.0f;
    for (int x = 0; x < kWidth; x += 8)
        spread = std::max(spread, glm::distance(p.at(x, 20), sea));
    EXPECT_GT(spread, 0.02f);
}

TEST_F(SeaTest, WavesMoveWithTheSimulationAndLeaveTheWaterLayer) {
    Camera& cam = camera({0, 5, 0}, {0, 0, 30}, 800.0f);
    Picture first = draw("sea-first");
    ocean->update(2.0f);
    Picture later = draw("sea-later");
    float moved = 0.0f;
    for (int x = 0; x < kWidth; x += 4)
        moved += glm::distance(first.at(x, 30), later.at(x, 30));
    EXPECT_GT(moved, 0.1f);
    // A camera that leaves out the "Water" layer (4) sees no sea.
    cam.setCullingMask(~(1 << 4));
    Picture dry = draw("sea-left-out");
    EXPECT_FALSE(renderer->stats().waterDrawn);
    EXPECT_GT(glm::distance(dry.at(kWidth / 2, 10), first.at(kWidth / 2, 10)), 0.05f);
}

TEST_F(SeaTest, TurningAroundNeverOpensAHoleInTheSea) {
    // Only the sectors of the sea in view are drawn whole; whichever way the camera looks, the
    // water still covers the lower corners of the picture and the middle out to the horizon,
    // where a hole would show what the same camera sees without the sea.
    Camera& cam = camera({0, 8, 0}, {0, 0, 100}, 1000.0f);
    for (int degrees = 0; degrees < 360; degrees += 20) {
        SCOPED_TRACE(degrees);
        const float a = glm::radians(static_cast<float>(degrees));
        cam.transform().lookAt({100 * std::sin(a), 0, 100 * std::cos(a)});
        cam.setCullingMask(~0);
        Picture wet = draw("sea-turning");
        EXPECT_LT(renderer->stats().waterSectors, 16);
        cam.setCullingMask(~(1 << 4));
        Picture dry = draw("sea-turning-dry");
        for (int x : {0, kWidth / 2, kWidth - 1})
            for (int y : {0, kHeight / 4, kHeight / 2 - 12})
                EXPECT_GT(glm::distance(wet.at(x, y), dry.at(x, y)), 0.04f) << x << ", " << y;
    }
}

TEST_F(SeaTest, OnlyTheSeaInViewIsDrawn) {
    // From high up looking down, every sector is in view out to the far clip: a sector's whole
    // share. Looking ahead from a deck, the rings beside and behind the camera are left out near
    // it as well as far, all but a few at the view's edges (each about a third of a share). The
    // view's lower edge meets the water some way ahead, so the fine rings nearer than that, and
    // the stretches of the side sectors outside the view, are left out too: about five shares.
    Camera& cam = camera({0, 600, 0}, {0, 0, 0.01f}, 1000.0f);
    draw("sea-from-above");
    ASSERT_EQ(renderer->stats().waterSectors, 16);
    const int sectorShare = renderer->stats().waterTriangles / 16;
    cam.transform().setPosition({0, 8, 0});
    cam.transform().lookAt({0, 6, 100});
    draw("sea-ahead");
    EXPECT_GT(renderer->stats().waterSectors, 0);
    const int sectors = renderer->stats().waterSectors;
    EXPECT_LE(renderer->stats().waterTriangles,
              sectors * sectorShare + (16 - sectors) * sectorShare / 4);
    EXPECT_LE(renderer->stats().waterTriangles, 5 * sectorShare);
}

TEST_F(SeaTest, TheSkyFillsWhateverTheSeaLeaves) {
    // The sky is drawn only above the sea's far edge; nowhere may the cleared screen show through,
    // whichever way the camera looks, rolls or stands, and however near its far clip lies.
    struct Case {
        const char* name;
        Vec3 eye, target, up;
        float far;
    };
    const Case cases[] = {
        {"ahead", {0, 8, 0}, {0, 6, 100}, {0, 1, 0}, 1000.0f},
        {"aside", {0, 8, 0}, {100, 4, 30}, {0, 1, 0}, 1000.0f},
        {"rolled", {0, 8, 0}, {0, 6, 100}, {0.4f, 1, 0}, 1000.0f},
        {"low", {0, 0.8f, 0}, {0, 0.8f, 100}, {0, 1, 0}, 800.0f},
        {"high", {0, 200, 0}, {0, 150, 100}, {0, 1, 0}, 1000.0f},
        {"near far clip", {0, 8, 0}, {0, 6, 100}, {0, 1, 0}, 120.0f},
        {"far far clip", {0, 30, 0}, {0, 28, 100}, {0, 1, 0}, 30000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        Camera& cam = camera(c.eye, c.target, c.far);
        cam.transform().lookAt(c.target, c.up);
        cam.setBackgroundColor({0.2f, 0.3f, 0.5f, 1.0f});
        Picture p = draw(std::string("sky-over-sea-") + c.name);
        int cleared = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                cleared += p.at(x, y) == Vec3(0.0f) ? 1 : 0;
        EXPECT_EQ(cleared, 0);
    }
}

TEST_F(SeaTest, AScaledDownSceneKeepsItsLookAndASharpHud) {
    camera({0, 5, 0}, {0, 5, 100}, 800.0f);
    SceneObject& bar = element(canvas(), {100, 60}, {113, 40});
    bar.addComponent<Image>().setColor({1.0f, 0.85f, 0.1f, 1.0f});
    Picture full = draw("scale-full");
    renderer->setRenderScale(0.5f);
    Picture half = draw("scale-half");
    EXPECT_EQ(renderer->stats().sceneWidth, kWidth / 2);
    EXPECT_EQ(renderer->stats().sceneHeight, kHeight / 2);
    // The sky above and the sea below, as they were.
    EXPECT_LT(glm::distance(full.mean(0, kHeight - 30, kWidth, kHeight),
                            half.mean(0, kHeight - 30, kWidth, kHeight)),
              0.03f);
    EXPECT_LT(glm::distance(full.mean(0, 0, 60, 30), half.mean(0, 0, 60, 30)), 0.06f);
    // The HUD is drawn at the screen's own resolution: every pixel across the bar's edges is the
    // bar's colour in both pictures, or in neither.
    const Vec3 yellow(1.0f, 0.85f, 0.1f);
    auto isBar = [&](const Picture& p, int x, int y) {
        return glm::distance(p.at(x, y), yellow) < 0.02f;
    };
    int barPixels = 0;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(isBar(full, x, y), isBar(half, x, y)) << x << ", " << y;
            barPixels += isBar(full, x, y) ? 1 : 0;
        }
    EXPECT_GT(barPixels, 100);
    renderer->setRenderScale(0.0f);
    EXPECT_EQ(renderer->renderScale(), GlRenderer::kSmallestRenderScale);
}

}  // namespace
}  // namespace sw::test
