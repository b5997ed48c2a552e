// "Visible to any camera": a renderer's bounding sphere against every active, enabled camera's
// view volume, with the far clipping distance, per-layer culling distances and culling mask;
// hidden objects and disabled renderers are never visible.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace sw {
namespace {

// The cases place the camera at the origin looking along +z. Each test gets a new engine, so no
// sphere or second camera carries over.
class Visibility : public ::testing::Test {
protected:
    Visibility() {
        EngineOptions o;
        o.screenWidth = 800;
        o.screenHeight = 480;
        engine = std::make_unique<Engine>(std::move(o));
        cameraObject = &engine->scene().create("Camera");
        camera = &cameraObject->addComponent<Camera>();
        camera->setFarClipPlane(500);
        // One entry per layer. A 0 sets no distance of its own, so the far plane decides: at z 250
        // a sphere on layer 9 shows, while one on layer 8 is past its 200.
        std::vector<float> distances(32, 0.0f);
        distances[8] = 200;
        camera->setLayerCullDistances(distances);
    }
    MeshRenderer& sphereAt(Vec3 position, int layer = 0) {
        SceneObject& o = engine->scene().create("Thing");
        o.transform().setPosition(position);
        o.setLayer(layer);
        auto& r = o.addComponent<MeshRenderer>();
        r.setShape(PrimitiveShape::Sphere);  // radius 0.5
        return r;
    }
    std::unique_ptr<Engine> engine;
    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

struct PlaceCase {
    const char* name;
    Vec3 position;
    int layer;
    bool visible;
};

// The sphere's reach decides, not its centre. With radius 0.5, a centre at z 500.4 reaches back to
// 499.9 and shows, while one at 501 only gets to 500.5. At the near end, a centre at -0.1 reaches
// forward to 0.4.
TEST_F(Visibility, TheSphereMustMeetTheViewVolume) {
    const PlaceCase cases[] = {
        {"in front", {0, 0, 10}, 0, true},
        {"behind", {0, 0, -10}, 0, false},
        {"behind but touching the near plane", {0, 0, -0.1f}, 0, true},
        {"beyond the far plane", {0, 0, 501}, 0, false},
        {"reaching back over the far plane", {0, 0, 500.4f}, 0, true},
        {"beyond its layer's distance", {0, 0, 250}, 8, false},
        {"within its layer's distance", {0, 0, 150}, 8, true},
        {"as far on a layer without a distance", {0, 0, 250}, 9, true},
        {"far off to the right", {50, 0, 10}, 0, false},
        {"just past the right edge, overlapping it", {10.2f, 0, 10}, 0, true},
        {"past the right edge by more than its radius", {10.5f, 0, 10}, 0, false},
        {"above the view", {0, 20, 10}, 0, false},
    };
    for (const auto& c : cases) {
        MeshRenderer& r = sphereAt(c.position, c.layer);
        EXPECT_EQ(r.isVisible(), c.visible) << c.name;
        // Leaves the next case's sphere as the only active one.
        r.object().setActive(false);
    }
}

// Each cause is undone before the next is tried, so every false result has one reason.
TEST_F(Visibility, HiddenObjectsDisabledRenderersAndIdleCamerasSeeNothing) {
    MeshRenderer& r = sphereAt({0, 0, 10});
    ASSERT_TRUE(r.isVisible());
    r.setEnabled(false);
    EXPECT_FALSE(r.isVisible());
    r.setEnabled(true);
    SceneObject& parent = engine->scene().create("Parent");
    r.object().setParent(&parent);
    parent.setActive(false);
    EXPECT_FALSE(r.isVisible());
    parent.setActive(true);
    camera->setEnabled(false);
    EXPECT_FALSE(r.isVisible());
    // Any other camera that sees it will do.
    SceneObject& second = engine->scene().create("Second");
    // From z 20, turned half round, this camera looks back along -z and has the sphere 10 ahead of
    // it.
    second.transform().setPosition({0, 0, 20});
    second.transform().setEulerAngles({0, 180, 0});
    Camera& back = second.addComponent<Camera>();
    EXPECT_TRUE(r.isVisible());
    // The first camera is still disabled, so masking out the sphere's layer 0 here leaves no
    // camera that sees it.
    back.setCullingMask(~1);  // every layer but 0
    EXPECT_FALSE(r.isVisible());
}

TEST_F(Visibility, ScaleGrowsTheBounds) {
    MeshRenderer& r = sphereAt({0, 0, -3});
    EXPECT_FALSE(r.isVisible());
    // The largest axis sets the radius: 0.5 times 8 is 4, so from z -3 the sphere now reaches z 1.
    r.object().transform().setLocalScale({1, 8, 1});  // radius 4: reaches past the camera
    EXPECT_NEAR(r.worldBounds().radius, 4.0f, 1e-5f);
    EXPECT_TRUE(r.isVisible());
}

}  // namespace
}  // namespace sw
