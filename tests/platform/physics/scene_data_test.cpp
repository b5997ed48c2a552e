// Bodies and colliders authored in scene data: fields filled by name, defaults kept, and the
// authored values in effect once the objects are in the scene.
#include "physics_scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_types.h"

namespace sw::test {
namespace {

class SceneData : public PhysicsScene {
protected:
    static void SetUpTestSuite() { registerPhysicsTypes(); }
    bool load(const std::string& text) {
        SceneBuilder builder(engine.scenes().templates(), "test.json");
        if (!builder.parseText(text) || !builder.buildAll()) {
            error = builder.error();
            return false;
        }
        engine.scene().adopt(builder.take());
        return true;
    }
    LoadError error;
};

TEST_F(SceneData, BodyAndCollidersLoadWithTheirAuthoredValues) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Ship", "position": [0, 0, 0], "components": [
            {"type": "RigidBody", "mass": 3, "drag": 0.5, "angularDrag": 0.2,
             "useGravity": false, "maxAngularVelocity": 5},
            {"type": "BoxCollider", "size": [2, 1, 4], "center": [0, 1, 0]}],
         "children": [
            {"name": "Sensor", "components": [
                {"type": "SphereCollider", "radius": 2, "isTrigger": true}]}]},
        {"name": "Rock", "position": [0, 0, 20], "components": [
            {"type": "MeshCollider", "vertices": [[-1, -1, -1], [1, -1, -1], [0, 1, -1],
                                                  [0, 0, 1]]}]}]})"))
        << error.message();
    SceneObject* ship = engine.scene().find("Ship");
    ASSERT_NE(ship, nullptr);
    RigidBody& body = *ship->getComponent<RigidBody>();
    EXPECT_EQ(body.mass(), 3.0f);
    EXPECT_EQ(body.drag(), 0.5f);
    EXPECT_EQ(body.angularDrag(), 0.2f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_FALSE(body.isKinematic());  // not in the file: the default stays
    EXPECT_EQ(body.maxAngularVelocity(), 5.0f);
    // The box alone makes the mass frame; the trigger sphere takes no share.
    EXPECT_EQ(body.centerOfMass(), Vec3(0, 1, 0));
    EXPECT_NEAR(body.inertiaTensor().x, 3.0f / 12.0f * (1 + 16), 1e-4f);

    // The authored values act: no gravity, the sensor is a trigger, the rock's hull stops rays.
    step(10);
    EXPECT_EQ(ship->transform().position(), Vec3(0.0f));
    auto hit = world().raycast(Vec3(0, 0, -10), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Sensor");
    EXPECT_EQ(hit->body, &body);
    auto rock = world().raycast(Vec3(0, 0, 10), Vec3(0, 0, 1));
    ASSERT_TRUE(rock.has_value());
    EXPECT_EQ(rock->object->name(), "Rock");
    EXPECT_NEAR(rock->distance, 9.0f, 0.02f);
}

TEST_F(SceneData, NegativeSizeFromAFileIsUsedAsPositiveWithALogLine) {
    LogCapture log;
    ASSERT_TRUE(load(R"({"objects": [{"name": "Rock", "position": [0, 0, 10], "components": [
        {"type": "BoxCollider", "size": [-2, 2, -2]}]}]})"))
        << error.message();
    auto hit = world().raycast(Vec3(0.0f), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    EXPECT_TRUE(log.hasLine(
        "The box collider of \"Rock\" has a negative size; its absolute value is used"));
}

TEST_F(SceneData, AWrongFieldTypeRefusesTheFile) {
    EXPECT_FALSE(load(R"({"objects": [{"name": "Ship", "components": [
        {"type": "RigidBody", "mass": "heavy"}]}]})"));
    EXPECT_NE(error.message().find("mass"), std::string::npos) << error.message();
    EXPECT_EQ(engine.scene().find("Ship"), nullptr);
}

}  // namespace
}  // namespace sw::test
