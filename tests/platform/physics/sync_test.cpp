// The scene and the world agree: poses written back after each step, transforms moved by game
// code taken over before the next step or query, scale and hierarchy changes followed.
#include <functional>
#include <optional>
#include <vector>

#include "physics_scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/layers.h"
#include "platform/physics/mesh_collider.h"

namespace sw::test {
namespace {

using Sync = PhysicsScene;

// What a ray should find: `object` at `distance`, or nothing when `distance` is negative.
void expectHit(const std::optional<RaycastHit>& hit, const SceneObject& object, float distance) {
    if (distance < 0.0f) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &object);
    EXPECT_NEAR(hit->distance, distance, 1e-3f);
}

TEST_F(Sync, StepWritesTheBodyPoseToTheTransform) {
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1.0f), 1.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setVelocity(Vec3(1, 0, 0));
    body.setAngularVelocity(Vec3(0, 1, 0));
    body.setAngularDrag(0.0f);
    step(50);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(o.transform().eulerAngles().y, glm::degrees(1.0f), 0.01f);
}

TEST_F(Sync, DynamicBodyMovedByCodeGoesOnFromThere) {
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1.0f), 1.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setVelocity(Vec3(1, 0, 0));
    step(10);
    o.transform().setPosition(Vec3(0, 0, 50));
    step(10);
    EXPECT_NEAR(o.transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(o.transform().position().z, 50.0f, 1e-4f);
}

TEST_F(Sync, CodeMovesAreSeenByTheNextQuery) {
    SceneObject& rock = box("Rock", Vec3(0, 0, 10), Vec3(1.0f));
    SceneObject& gate = box("Gate", Vec3(5, 0, 10), Vec3(1.0f), 1.0f);
    gate.getComponent<RigidBody>()->setKinematic(true);
    step();
    rock.transform().setPosition(Vec3(0, 0, 20));
    gate.transform().setPosition(Vec3(0, 0, 15));
    expectHit(world().raycast(Vec3(0.0f), Vec3(0, 0, 1)), gate, 14.5f);
    gate.setActive(false);
    expectHit(world().raycast(Vec3(0.0f), Vec3(0, 0, 1)), rock, 19.5f);
}

TEST_F(Sync, BodiesMovedByTheStepAreSeenByQueriesAfterIt) {
    SceneObject& o = box("Crate", Vec3(0, 0, 10), Vec3(1.0f), 1.0f);
    o.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 50));
    step(10);  // 10 m further
    auto hit = world().raycast(Vec3(0.0f), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);
}

TEST_F(Sync, ScaleAndShapeChangesReachTheWorld) {
    SceneObject& rock = box("Rock", Vec3(0, 0, 10), Vec3(1.0f));
    rock.transform().setLocalScale(Vec3(1, 1, 4));
    auto hit = world().raycast(Vec3(0.0f), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    rock.getComponent<BoxCollider>()->setCenter(Vec3(0, 0, -0.5f));  // 2 m in world
    rock.getComponent<BoxCollider>()->setSize(Vec3(1, 1, 2));
    hit = world().raycast(Vec3(0.0f), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
}

TEST_F(Sync, SphereRadiusTakesTheLargestScale) {
    SceneObject& buoy = sphere("Buoy", Vec3(0, 0, 10), 1.0f);
    buoy.transform().setLocalScale(Vec3(1, 3, 2));
    auto hit = world().raycast(Vec3(0.0f), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
}

TEST_F(Sync, ReparentingMovesAColliderToTheNewBody) {
    SceneObject& ship = box("Ship", Vec3(0.0f), Vec3(1.0f), 1.0f);
    SceneObject& crate = box("Crate", Vec3(4, 0, 0), Vec3(1.0f));
    RigidBody& body = *ship.getComponent<RigidBody>();
    EXPECT_NEAR(body.centerOfMass().x, 0.0f, 1e-5f);
    crate.setParent(&ship);
    step();
    EXPECT_NEAR(body.centerOfMass().x, 2.0f, 1e-5f);
    body.setVelocity(Vec3(0, 0, 1));
    step(50);
    EXPECT_NEAR(crate.transform().position().z, 1.0f, 1e-3f);
    auto hit = world().raycast(Vec3(4, 0, -10), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, &body);
    EXPECT_NEAR(hit->distance, 10.5f, 1e-3f);
}

// The step gives each body its own motion: a body below another does not follow its parent's
// move of the same step, whichever order the bodies' poses come back in.
TEST_F(Sync, ABodyBelowAMovingBodyKeepsItsOwnMotion) {
    SceneObject& ship = box("Ship", Vec3(0.0f), Vec3(1.0f), 1.0f);
    SceneObject& crate = box("Crate", Vec3(3, 0, 0), Vec3(1.0f), 1.0f);
    crate.setParent(&ship);
    ship.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 5));
    step(10);
    EXPECT_NEAR(ship.transform().position().z, 1.0f, 1e-3f);
    EXPECT_NEAR(crate.transform().position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(crate.transform().localPosition().z, -1.0f, 1e-3f);
}

// A body at rest after its step, then changed by game code in each way that moves what the world
// holds of it: the next step and the query after it see the change.
TEST_F(Sync, ChangesToABodyAtRestReachTheWorldByTheNextStep) {
    struct Change {
        const char* what;
        std::function<void(SceneObject& body, SceneObject& dock)> change;
        float distance;  // from the lane's start to the box; negative: the ray misses it
    };
    const std::vector<Change> changes = {
        {"moved",
         [](SceneObject& o, SceneObject&) {
             o.transform().setLocalPosition(o.transform().localPosition() + Vec3(0, 0, 10));
         },
         19.5f},
        {"scaled", [](SceneObject& o, SceneObject&) { o.transform().setLocalScale(Vec3(1, 1, 4)); },
         8.0f},
        {"collider moved",
         [](SceneObject& o, SceneObject&) {
             o.getComponent<BoxCollider>()->setCenter(Vec3(0, 0, -2));
         },
         7.5f},
        {"made a child, keeping its local pose",
         [](SceneObject& o, SceneObject& dock) { o.setParent(&dock, false); }, 14.5f},
        {"put on the layer rays ignore",
         [](SceneObject& o, SceneObject&) { o.setLayer(kIgnoreRaycastLayer); }, -1.0f},
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].what);
        const float lane = 10.0f * static_cast<float>(i);
        SceneObject& dock = object("Dock", Vec3(0, 0, 5));
        SceneObject& o = box("Crate", Vec3(lane, 0, 10), Vec3(1.0f), 1.0f);
        step(2);
        changes[i].change(o, dock);
        step();
        expectHit(world().raycast(Vec3(lane, 0, 0), Vec3(0, 0, 1)), o, changes[i].distance);
    }
}

// A static collider under a dock, left alone for some steps, then changed in each way that moves
// or hides it: the next step and the query after it see the change. The two docks have been
// written to as often as each other, so only the hierarchy tells a move from one to the other.
TEST_F(Sync, ChangesToAStaticColliderAtRestReachTheWorldByTheNextStep) {
    struct Change {
        const char* what;
        std::function<void(SceneObject& rock, SceneObject& dock, SceneObject& otherDock)> change;
        float distance;  // from the lane's start to the rock; negative: the ray misses it
    };
    const std::vector<Change> changes = {
        {"moved",
         [](SceneObject& o, SceneObject&, SceneObject&) {
             o.transform().setLocalPosition(o.transform().localPosition() + Vec3(0, 0, 10));
         },
         19.5f},
        {"its dock moved",
         [](SceneObject&, SceneObject& dock, SceneObject&) {
             dock.transform().setLocalPosition(dock.transform().localPosition() + Vec3(0, 0, 10));
         },
         19.5f},
        {"moved to the other dock, keeping its local pose",
         [](SceneObject& o, SceneObject&, SceneObject& other) { o.setParent(&other, false); },
         14.5f},
        {"put on the layer rays ignore",
         [](SceneObject& o, SceneObject&, SceneObject&) { o.setLayer(kIgnoreRaycastLayer); },
         -1.0f},
        {"made a trigger",
         [](SceneObject& o, SceneObject&, SceneObject&) {
             o.getComponent<BoxCollider>()->setTrigger(true);
         },
         -1.0f},
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].what);
        const float lane = 10.0f * static_cast<float>(i);
        SceneObject& dock = object("Dock", Vec3(lane, 0, 5));
        SceneObject& otherDock = object("Other dock", Vec3(lane, 0, 10));
        SceneObject& rock = box("Rock", Vec3(lane, 0, 10), Vec3(1.0f));
        rock.setParent(&dock);
        step(2);
        changes[i].change(rock, dock, otherDock);
        step();
        expectHit(world().raycast(Vec3(lane, 0, 0), Vec3(0, 0, 1), kUnlimitedDistance,
                                  kDefaultRaycastLayers, TriggerQuery::Ignore),
                  rock, changes[i].distance);
    }
}

TEST_F(Sync, ConvexMeshColliderUsesItsHull) {
    SceneObject& wedge = object("Wedge", Vec3(0, 0, 10));
    wedge.addComponent<MeshCollider>().setVertices(
        {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}});
    auto low = world().raycast(Vec3(0, -0.5f, 0), Vec3(0, 0, 1));
    auto high = world().raycast(Vec3(0, 2, 0), Vec3(0, 0, 1));
    ASSERT_TRUE(low.has_value());
    EXPECT_NEAR(low->distance, 9.0f, 0.02f);  // the hull keeps a small margin
    EXPECT_FALSE(high.has_value());
}

TEST_F(Sync, MeshColliderWithoutVerticesIsLeftOutWithALogLine) {
    LogCapture log;
    SceneObject& o = object("Empty", Vec3(0, 0, 10));
    o.addComponent<MeshCollider>();
    EXPECT_FALSE(world().raycast(Vec3(0.0f), Vec3(0, 0, 1)).has_value());
    step(3);
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "The mesh collider of \"Empty\" has no vertices and takes no part "
                               "in physics"});
}

}  // namespace
}  // namespace sw::test
