// Rigid bodies: the force modes, drag, gravity, the angular limit, forces at points, velocity at a
// point, and the mass frame computed from the colliders.
#include <cmath>

#include "physics_scene.h"
#include "platform/core/scene_object.h"

namespace sw::test {
namespace {

using Forces = PhysicsScene;

// Adds the same force in every physics-step update.
class Pusher : public Component {
public:
    Vec3 force{0.0f};
    void fixedUpdate() override { object().getComponent<RigidBody>()->addForce(force); }
};

struct ModeCase {
    ForceMode mode;
    float mass;
    float expected;  // velocity after one step under a force of 4 along x
};

class ForceModes : public PhysicsScene, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, ChangeTheVelocityByTheTable) {
    const ModeCase c = GetParam();
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1.0f), c.mass);
    RigidBody& body = *o.getComponent<RigidBody>();
    body.addForce(Vec3(4, 0, 0), c.mode);
    step();
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f);
    step();  // the change acts once
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(PerMode, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 2, 4 * 0.02f / 2},
                                           ModeCase{ForceMode::Force, 8, 4 * 0.02f / 8},
                                           // the acceleration modes ignore the mass
                                           ModeCase{ForceMode::Acceleration, 2, 4 * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 8, 4 * 0.02f},
                                           ModeCase{ForceMode::Impulse, 2, 4.0f / 2},
                                           ModeCase{ForceMode::Impulse, 8, 4.0f / 8},
                                           ModeCase{ForceMode::VelocityChange, 2, 4},
                                           ModeCase{ForceMode::VelocityChange, 8, 4}));

TEST_F(Forces, ConstantForceGainsForceTimesTimeOverMass) {
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1.0f), 2.0f);
    o.addComponent<Pusher>().force = Vec3(0, 0, 3);
    step(50);  // one second
    EXPECT_NEAR(o.getComponent<RigidBody>()->velocity().z, 3.0f * 1.0f / 2.0f, 1e-4f);
}

TEST_F(Forces, ForcesAddedBetweenStepsAccumulateAndActOnce) {
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1.0f), 1.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    body.addForce(Vec3(1, 0, 0), ForceMode::VelocityChange);
    body.addForce(Vec3(0, 0, 2), ForceMode::VelocityChange);
    step();
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-6f);
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-6f);
    // Time scale 0: no step runs, the force waits.
    body.addForce(Vec3(1, 0, 0), ForceMode::VelocityChange);
    engine.time().setTimeScale(0.0f);
    step(3);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-6f);
    engine.time().setTimeScale(1.0f);
    step();
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-6f);
}

TEST_F(Forces, DragSlowsACoastingBodyByTheStepRule) {
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1.0f), 1.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setDrag(1.0f);
    body.setAngularDrag(1.0f);
    body.setVelocity(Vec3(10, 0, 0));
    body.setAngularVelocity(Vec3(0, 2, 0));
    step(50);
    EXPECT_NEAR(body.velocity().x, 10.0f * std::pow(0.98f, 50.0f), 1e-4f);
    EXPECT_NEAR(body.velocity().x, 3.642f, 1e-3f);
    EXPECT_NEAR(body.angularVelocity().y, 2.0f * std::pow(0.98f, 50.0f), 1e-4f);
}

TEST_F(Forces, GravityAddsItsShareEachStepWhenOn) {
    SceneObject& falling = box("Falling", Vec3(0.0f), Vec3(1.0f), 1.0f, true);
    SceneObject& floating = box("Floating", Vec3(10, 0, 0), Vec3(1.0f), 1.0f, false);
    step(50);
    EXPECT_NEAR(falling.getComponent<RigidBody>()->velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating.getComponent<RigidBody>()->velocity(), Vec3(0.0f));
    EXPECT_EQ(floating.transform().position(), Vec3(10, 0, 0));
}

TEST_F(Forces, AngularVelocityIsClampedToTheLimit) {
    SceneObject& o = box("Spinner", Vec3(0.0f), Vec3(1.0f), 1.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setAngularDrag(0.0f);
    body.setAngularVelocity(Vec3(0, 20, 0));
    step();
    EXPECT_NEAR(glm::length(body.angularVelocity()), 7.0f, 1e-4f);
    body.setMaxAngularVelocity(10.0f);
    body.setAngularVelocity(Vec3(0, 0, 20));
    step();
    EXPECT_NEAR(glm::length(body.angularVelocity()), 10.0f, 1e-4f);
}

// A unit cube of mass 1 (I = 1/6 about each axis) pushed forward at its right edge.
TEST_F(Forces, ForceAtAPointOffTheCentreTurnsTheBody) {
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1.0f), 1.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    body.addForceAtPosition(Vec3(0, 0, 10), Vec3(0.5f, 0, 0));
    step();
    // Δv = F·dt/m; Δω = I⁻¹·((p − c) × F)·dt, then the default angular drag of 0.05.
    EXPECT_NEAR(body.velocity().z, 0.2f, 1e-5f);
    EXPECT_NEAR(body.angularVelocity().y, -5.0f * 6.0f * 0.02f * (1.0f - 0.05f * 0.02f), 1e-4f);
    EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-6f);
    step(10);
    // Pushing the right side forward turns the bow to the left.
    EXPECT_LT(o.transform().forward().x, -0.05f);
}

// A ship put back at a save point by code gets its next forces about its new centre.
TEST_F(Forces, ForceAtAPointRightAfterAMoveByCodeUsesTheNewPose) {
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1.0f), 1.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    step();
    o.transform().setPosition(Vec3(100, 0, 0));
    EXPECT_EQ(body.worldCenterOfMass(), Vec3(100, 0, 0));
    body.addForceAtPosition(Vec3(0, 0, 10), Vec3(100.5f, 0, 0));
    step();
    EXPECT_NEAR(body.angularVelocity().y, -5.0f * 6.0f * 0.02f * (1.0f - 0.05f * 0.02f), 1e-4f);
}

TEST_F(Forces, TorqueModesUseTheWorldInverseInertia) {
    // Box 1 × 2 × 3 of mass 12: moments (13, 10, 5); yawed 90°, its local z lies along world x.
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1, 2, 3), 12.0f);
    o.transform().setRotation(euler(0, 90, 0));
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setAngularDrag(0.0f);
    body.addTorque(Vec3(5, 0, 0), ForceMode::Impulse);
    step();
    EXPECT_NEAR(body.angularVelocity().x, 5.0f / 5.0f, 1e-4f);
    body.setAngularVelocity(Vec3(0.0f));
    body.addRelativeTorque(Vec3(0, 0, 1), ForceMode::VelocityChange);
    step();
    EXPECT_NEAR(body.angularVelocity().x, 1.0f, 1e-4f);
}

TEST_F(Forces, RelativeForceTurnsWithTheBody) {
    SceneObject& o = box("Boat", Vec3(0.0f), Vec3(1.0f), 1.0f);
    o.transform().setRotation(euler(0, 90, 0));
    RigidBody& body = *o.getComponent<RigidBody>();
    body.addRelativeForce(Vec3(0, 0, 1), ForceMode::VelocityChange);
    step();
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-5f);
}

TEST_F(Forces, KinematicBodiesIgnoreForcesAndGravity) {
    SceneObject& o = box("Gate", Vec3(0, 5, 0), Vec3(1.0f), 1.0f, true);
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setKinematic(true);
    body.addForce(Vec3(100, 0, 0), ForceMode::VelocityChange);
    step(10);
    EXPECT_EQ(o.transform().position(), Vec3(0, 5, 0));
}

// A kinematic body made dynamic again moves by the velocity it is given, no longer by the moves
// of its transform.
TEST_F(Forces, ABodyMadeDynamicAgainMovesByItsVelocity) {
    SceneObject& o = box("Gate", Vec3(0.0f), Vec3(1.0f), 1.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setKinematic(true);
    step(5);
    body.setKinematic(false);
    body.setVelocity(Vec3(10, 0, 0));
    step(10);  // 0.2 s
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 10.0f, 1e-4f);
}

TEST_F(Forces, VelocityAtAPointIsVPlusOmegaCrossR) {
    struct Case {
        Vec3 position;
        float yaw;
        Vec3 center;  // set centre of mass, local
        Vec3 point;   // world
        Vec3 expected;
    };
    // v = (1, 0, 0), ω = (0, 2, 0): ω × (0, 0, 1) = (2, 0, 0).
    const Case cases[] = {
        {Vec3(0.0f), 0, Vec3(0.0f), Vec3(0, 0, 1), Vec3(3, 0, 0)},
        {Vec3(0.0f), 0, Vec3(0.0f), Vec3(0.0f), Vec3(1, 0, 0)},
        // The centre of mass follows the body's rotation: local (0, 0, 1) is world (6, 0, 0).
        {Vec3(5, 0, 0), 90, Vec3(0, 0, 1), Vec3(6, 0, 1), Vec3(3, 0, 0)},
        {Vec3(5, 0, 0), 90, Vec3(0, 0, 1), Vec3(6, 0, 0), Vec3(1, 0, 0)},
    };
    for (const Case& c : cases) {
        SceneObject& o = box("Body", c.position, Vec3(1.0f), 1.0f);
        o.transform().setRotation(euler(0, c.yaw, 0));
        RigidBody& body = *o.getComponent<RigidBody>();
        body.setCenterOfMass(c.center);
        body.setVelocity(Vec3(1, 0, 0));
        body.setAngularVelocity(Vec3(0, 2, 0));
        Vec3 v = body.pointVelocity(c.point);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
        engine.destroy(o);
        step();
    }
}

TEST_F(Forces, InertiaOfABoxFollowsTheBoxFormula) {
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1, 2, 3), 2.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    const Vec3 expected = 2.0f / 12.0f * Vec3(4 + 9, 1 + 9, 1 + 4);
    EXPECT_NEAR(body.inertiaTensor().x, expected.x, 1e-4f);
    EXPECT_NEAR(body.inertiaTensor().y, expected.y, 1e-4f);
    EXPECT_NEAR(body.inertiaTensor().z, expected.z, 1e-4f);
    EXPECT_NEAR(angleBetween(body.inertiaTensorRotation(), kIdentity), 0.0f, 1e-3f);
    // Scale counts: twice the size in x.
    o.transform().setLocalScale(Vec3(2, 1, 1));
    step();
    EXPECT_NEAR(body.inertiaTensor().y, 2.0f / 12.0f * (4 + 9), 1e-4f);
}

TEST_F(Forces, CentreOfMassComesFromTheCollidersUntilSet) {
    // Two equal boxes, one on the body's object and one on a child 2 m to the right.
    SceneObject& o = box("Barge", Vec3(0.0f), Vec3(1.0f), 2.0f);
    SceneObject& side = object("Side", Vec3(2, 0, 0));
    side.setParent(&o);
    side.addComponent<BoxCollider>();
    RigidBody& body = *o.getComponent<RigidBody>();
    EXPECT_NEAR(body.centerOfMass().x, 1.0f, 1e-5f);
    // Parallel axes: about y, 2 × (1/6 + 1 · 1²).
    EXPECT_NEAR(body.inertiaTensor().y, 2.0f * (1.0f / 6.0f + 1.0f), 1e-4f);
    body.setCenterOfMass(Vec3(0, -1, 0));
    EXPECT_EQ(body.centerOfMass(), Vec3(0, -1, 0));
    // A set centre stays when colliders change.
    side.getComponent<BoxCollider>()->setSize(Vec3(3.0f));
    EXPECT_EQ(body.centerOfMass(), Vec3(0, -1, 0));
    body.resetCenterOfMass();
    EXPECT_GT(body.centerOfMass().x, 1.5f);
}

TEST_F(Forces, BadValuesAreRefusedWithALogLine) {
    LogCapture log;
    SceneObject& o = box("Crate", Vec3(0.0f), Vec3(1.0f), 2.0f);
    RigidBody& body = *o.getComponent<RigidBody>();
    body.setMass(0.0f);
    body.setMass(NAN);
    body.setDrag(-1.0f);
    EXPECT_EQ(body.mass(), 2.0f);
    EXPECT_EQ(body.drag(), 0.0f);
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace sw::test
