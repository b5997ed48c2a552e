// Colliders of equal kind and size share one Bullet shape: each keeps its own size when it or its
// object changes, and only shapes equal in every value that makes them are shared.
#include <functional>
#include <memory>
#include <vector>

#include "physics_scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/shape_cache.h"

namespace sw::test {
namespace {

using SharedShapes = PhysicsScene;

// Twins side by side, lane by lane, static or bodies at rest: one is changed, and a ray down each
// twin's lane finds the changed one at its new size and the other at the size they shared.
TEST_F(SharedShapes, ChangingOneTwinLeavesTheOtherAsItWas) {
    struct Change {
        const char* what;
        bool sphere;
        std::function<void(SceneObject&)> change;
    };
    const std::vector<Change> changes = {
        {"box resized", false,
         [](SceneObject& o) { o.getComponent<BoxCollider>()->setSize(Vec3(1, 1, 3)); }},
        {"box scaled", false, [](SceneObject& o) { o.transform().setLocalScale(Vec3(1, 1, 3)); }},
        {"sphere resized", true,
         [](SceneObject& o) { o.getComponent<SphereCollider>()->setRadius(1.5f); }},
        {"sphere scaled", true, [](SceneObject& o) { o.transform().setLocalScale(Vec3(3.0f)); }},
    };
    int lane = 0;
    for (const Change& c : changes) {
        for (float mass : {0.0f, 1.0f}) {
            SCOPED_TRACE(std::string(c.what) + (mass > 0.0f ? ", bodies" : ", static"));
            const float x = 20.0f * static_cast<float>(lane++);
            auto make = [&](const char* name, float at) -> SceneObject& {
                return c.sphere ? sphere(name, Vec3(at, 0, 10), 0.5f, mass)
                                : box(name, Vec3(at, 0, 10), Vec3(1.0f), mass);
            };
            SceneObject& changed = make("Changed", x);
            SceneObject& twin = make("Twin", x + 10.0f);
            step(2);
            c.change(changed);
            step();
            auto changedHit = world().raycast(Vec3(x, 0, 0), Vec3(0, 0, 1));
            auto twinHit = world().raycast(Vec3(x + 10.0f, 0, 0), Vec3(0, 0, 1));
            ASSERT_TRUE(changedHit.has_value());
            ASSERT_TRUE(twinHit.has_value());
            EXPECT_EQ(changedHit->object, &changed);
            EXPECT_NEAR(changedHit->distance, 8.5f, 1e-3f);
            EXPECT_EQ(twinHit->object, &twin);
            EXPECT_NEAR(twinHit->distance, 9.5f, 1e-3f);
        }
    }
}

TEST(ShapeCache, SharesOnlyShapesEqualInEveryValue) {
    physics::ShapeCache cache;
    const Vec3 half(0.5f, 1.0f, 2.0f);
    std::shared_ptr<btCollisionShape> box = cache.box(half);
    std::shared_ptr<btCollisionShape> ball = cache.sphere(0.5f);
    EXPECT_EQ(cache.box(half), box);
    EXPECT_EQ(cache.sphere(0.5f), ball);
    for (Vec3 other :
         {Vec3(0.6f, 1, 2), Vec3(0.5f, 1.1f, 2), Vec3(0.5f, 1, 2.1f), Vec3(2, 1, 0.5f)})
        EXPECT_NE(cache.box(other), box) << other.x << " " << other.y << " " << other.z;
    EXPECT_NE(cache.sphere(0.6f), ball);
    // The same bits as a box's first half extent, but another kind.
    EXPECT_NE(cache.sphere(0.5f).get(), cache.box(Vec3(0.5f, 0, 0)).get());
}

// Shapes no collider holds any more are forgotten, and a size asked for again is built anew.
TEST(ShapeCache, ShapesLetGoAreBuiltAgainAtTheirSize) {
    physics::ShapeCache cache;
    for (int i = 0; i < 1000; ++i) {
        const float size = 0.25f * static_cast<float>(i % 10 + 1);
        std::shared_ptr<btCollisionShape> box = cache.box(Vec3(size, 1, 1));
        std::shared_ptr<btCollisionShape> ball = cache.sphere(size);
        ASSERT_EQ(box->getShapeType(), BOX_SHAPE_PROXYTYPE);
        ASSERT_EQ(ball->getShapeType(), SPHERE_SHAPE_PROXYTYPE);
        EXPECT_EQ(static_cast<btBoxShape&>(*box).getHalfExtentsWithMargin(), btVector3(size, 1, 1));
        EXPECT_EQ(static_cast<btSphereShape&>(*ball).getRadius(), size);
    }
}

}  // namespace
}  // namespace sw::test
