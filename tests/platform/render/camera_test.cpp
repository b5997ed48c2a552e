// Camera maths: viewport and screen points in front of, at the edges of and behind the camera,
// the way back from viewport to world, and the per-layer culling table.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace sw {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        EngineOptions o;
        o.screenWidth = 800;
        o.screenHeight = 480;
        engine = std::make_unique<Engine>(std::move(o));
        object = &engine->scene().create("Camera");
        camera = &object->addComponent<Camera>();  // 60 degrees, looking along +z from the origin
    }
    std::unique_ptr<Engine> engine;
    SceneObject* object = nullptr;
    Camera* camera = nullptr;
};

struct ViewportCase {
    const char* name;
    Vec3 world;
    Vec3 viewport;
};

TEST_F(CameraTest, WorldPointsMapToViewportPoints) {
    const float up = 10.0f * std::tan(30.0f * 0.017453292519943295f);  // half the height at 10
    const float right = up * 800.0f / 480.0f;
    const ViewportCase cases[] = {
        {"centre", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top edge", {0, up, 10}, {0.5f, 1, 10}},
        {"bottom-left corner", {-right, -up, 10}, {0, 0, 10}},
        {"right edge, twice as far", {2 * right, 0, 20}, {1, 0.5f, 20}},
        {"beyond the right edge", {2 * right, 0, 10}, {1.5f, 0.5f, 10}},
        {"behind, straight back", {0, 0, -10}, {0.5f, 0.5f, -10}},
        {"behind, up and right: mirrored", {right, up, -10}, {0, 0, -10}},
        {"beside the camera: depth 0", {5, 0, 0}, {0, 0, 0}},  // only z is checked
    };
    for (const auto& c : cases) {
        Vec3 v = camera->worldToViewportPoint(c.world);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f) << c.name;
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.name;
        if (c.viewport.z == 0.0f)
            continue;
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << c.name;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << c.name;
    }
}

TEST_F(CameraTest, TheCameraPoseAndScreenSizeCount) {
    object->transform().setPosition({5, 2, 0});
    object->transform().setEulerAngles({0, 90, 0});  // looking along +x
    object->transform().setLocalScale({3, 3, 3});    // plays no part
    Vec3 v = camera->worldToViewportPoint({15, 2, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, 10.0f, 1e-4f);
    // A point to the right of the view (−z after the turn) lands right of centre.
    EXPECT_GT(camera->worldToViewportPoint({15, 2, -1}).x, 0.5f);
    engine->setScreenSize(1000, 500);
    Vec3 s = camera->worldToScreenPoint({15, 2, 0});
    EXPECT_NEAR(s.x, 500.0f, 1e-3f);
    EXPECT_NEAR(s.y, 250.0f, 1e-3f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
}

TEST_F(CameraTest, ViewportPointsLeadBackToTheWorld) {
    object->transform().setPosition({1, 2, 3});
    object->transform().setEulerAngles({20, 30, 0});
    const Vec3 world{4, -1, 20};
    Vec3 back = camera->viewportToWorldPoint(camera->worldToViewportPoint(world));
    EXPECT_NEAR(distance(back, world), 0.0f, 1e-3f);
    ViewRay ray = camera->viewportPointToRay({0.5f, 0.5f});
    EXPECT_NEAR(distance(ray.direction, object->transform().forward()), 0.0f, 1e-5f);
    EXPECT_NEAR(distance(ray.origin, Vec3(1, 2, 3) + 0.3f * ray.direction), 0.0f, 1e-5f);
}

TEST_F(CameraTest, LayerCullingDistancesFillToThirtyTwoAndFallBackToTheFarPlane) {
    camera->setFarClipPlane(500);
    camera->setLayerCullDistances({0, 0, 0, 0, 0, 0, 0, 0, 200, 900});
    auto table = camera->layerCullDistances();
    EXPECT_EQ(table[8], 200.0f);
    EXPECT_EQ(table[31], 0.0f);
    EXPECT_EQ(camera->drawDistance(8), 200.0f);
    EXPECT_EQ(camera->drawDistance(9), 500.0f);  // beyond the far plane: the far plane
    EXPECT_EQ(camera->drawDistance(0), 500.0f);  // 0: the far plane
    LogCapture log;
    camera->setLayerCullDistances(std::vector<float>(33, 1.0f));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(camera->layerCullDistances()[31], 1.0f);
}

TEST_F(CameraTest, TheMainCameraIsTheOneTaggedSo) {
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject& tagged = engine->scene().create("Main");
    tagged.setTag("MainCamera");
    Camera& main = tagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    main.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace sw
