// Collision begins: once per new pair of touching solids, on both objects, only where a body
// moves by forces; what it carries; and the layer matrix.
#include "physics_scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace sw::test {
namespace {

using Collisions = PhysicsScene;

// The same impact is read from both ends: each object's listener gets its own record, in which
// "this" is the listener's object and the other fields describe the partner.
TEST_F(Collisions, BoxDroppedOnAStaticBoxBeginsOnceOnEachObject) {
    SceneObject& ground = box("Ground", Vec3(0.0f), Vec3(10, 1, 10));
    SceneObject& crate = box("Crate", Vec3(0, 3, 0), Vec3(1.0f), 1.0f, true);
    auto& groundHeard = ground.addComponent<Listener>();
    auto& crateHeard = crate.addComponent<Listener>();
    step(150);  // falls for about half a second, then rests

    // Comparing the whole list also catches a second begin while the crate rests, or a hit on
    // anything else.
    EXPECT_EQ(crateHeard.heard, std::vector<std::string>{"hit Ground"});
    EXPECT_EQ(groundHeard.heard, std::vector<std::string>{"hit Crate"});
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);

    const Collision& onCrate = crateHeard.hits.at(0);
    EXPECT_EQ(onCrate.collider, ground.getComponent<BoxCollider>());
    EXPECT_EQ(onCrate.thisCollider, crate.getComponent<BoxCollider>());
    // Ground was made without a mass, so it has a collider but no rigid body to report.
    EXPECT_EQ(onCrate.body, nullptr);
    // Falling 1.5 m: about 5.4 m/s downward against the still ground.
    EXPECT_LT(onCrate.relativeVelocity.y, -4.5f);
    // Stops the test here, since indexing an empty contact list below would be undefined.
    ASSERT_FALSE(onCrate.contacts.empty());
    EXPECT_NEAR(onCrate.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground toward the crate
    // The ground's top is at y = 0.5. The tolerance is wide because a crate falling faster than
    // 4.5 m/s covers over 0.09 m in one 0.02 s step, so the first contact may be found with the
    // boxes already overlapping.
    EXPECT_NEAR(onCrate.contacts[0].point.y, 0.5f, 0.15f);

    const Collision& onGround = groundHeard.hits.at(0);
    EXPECT_EQ(onGround.body, crate.getComponent<RigidBody>());
    EXPECT_EQ(onGround.object, &crate);
    // The sign flips with the listener: the velocity is the listener's own minus the partner's, so
    // the still ground sees the falling crate as positive y.
    EXPECT_GT(onGround.relativeVelocity.y, 4.5f);
    EXPECT_NEAR(onGround.contacts.at(0).normal.y, -1.0f, 1e-3f);
}

TEST_F(Collisions, IgnoredLayersPassThroughWithoutNotice) {
    SceneObject& ground = box("Ground", Vec3(0.0f), Vec3(10, 1, 10));
    SceneObject& crate = box("Crate", Vec3(0, 3, 0), Vec3(1.0f), 1.0f, true);
    crate.setLayer(8);
    world().ignoreLayerCollision(0, 8);
    // Set as (0, 8) and read as (8, 0): the order of the two layers must not matter.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(8, 0));
    auto& heard = ground.addComponent<Listener>();
    step(60);
    // Below -1 the crate's top is under the ground's underside at -0.5, so it has gone right
    // through.
    EXPECT_LT(crate.transform().position().y, -1.0f);
    EXPECT_TRUE(heard.heard.empty());
}

TEST_F(Collisions, LayerMatrixChangeAppliesToPairsAlreadyTouching) {
    box("Ground", Vec3(0.0f), Vec3(10, 1, 10));
    SceneObject& crate = box("Crate", Vec3(0, 1, 0), Vec3(1.0f), 1.0f, true);
    // Lets the crate settle on the ground first, so the change below meets an existing contact
    // rather than a new pair.
    step(20);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
    Physics::ignoreLayerCollision(0, 0, true);
    step(30);
    EXPECT_LT(crate.transform().position().y, 0.5f);
}

struct PairCase {
    const char* name;
    bool moverKinematic;
    int target;  // 0 static, 1 kinematic body, 2 dynamic body
    bool begins;
};

class WhoCollides : public PhysicsScene, public ::testing::WithParamInterface<PairCase> {};

// Pushes a kinematic body along x by code, as fast as a dynamic one at 5 m/s.
class Pusher : public Component {
public:
    // 0.1 m in each 0.02 s step makes 5 m/s.
    void fixedUpdate() override { transform().translate(Vec3(0.1f, 0, 0), false); }
};

TEST_P(WhoCollides, OnlyWhereABodyMovesByForces) {
    const PairCase c = GetParam();
    // Mass 0 leaves the target without a body; the kinematic and dynamic targets both start with
    // mass 1.
    SceneObject& target = box("Target", Vec3(0.0f), Vec3(1.0f), c.target == 0 ? 0.0f : 1.0f);
    if (c.target == 1)
        target.getComponent<RigidBody>()->setKinematic(true);
    SceneObject& mover = box("Mover", Vec3(-3, 0, 0), Vec3(1.0f), 1.0f);
    RigidBody& body = *mover.getComponent<RigidBody>();
    // A kinematic body ignores forces, so it is carried by its transform instead of being given a
    // velocity.
    if (c.moverKinematic) {
        body.setKinematic(true);
        mover.addComponent<Pusher>();
    } else {
        body.setVelocity(Vec3(5, 0, 0));
    }
    auto& heard = target.addComponent<Listener>();
    auto& moverHeard = mover.addComponent<Listener>();
    // The unit boxes touch once the centres are 1 m apart, after about 20 steps. A pushed mover
    // ends near x = 1, having overlapped a static or kinematic target on the way, so a count of 0
    // there does not come from a miss.
    step(40);
    EXPECT_EQ(heard.count("hit Mover"), c.begins ? 1 : 0);
    EXPECT_EQ(moverHeard.count("hit Target"), c.begins ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, WhoCollides,
                         ::testing::Values(PairCase{"DynamicIntoStatic", false, 0, true},
                                           PairCase{"DynamicIntoKinematic", false, 1, true},
                                           PairCase{"DynamicIntoDynamic", false, 2, true},
                                           PairCase{"KinematicIntoDynamic", true, 2, true},
                                           PairCase{"KinematicIntoStatic", true, 0, false},
                                           PairCase{"KinematicIntoKinematic", true, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Collisions, KinematicBodyMovedByCodePushesADynamicOne) {
    SceneObject& crate = box("Crate", Vec3(0.0f), Vec3(1.0f), 1.0f);
    SceneObject& plough = box("Plough", Vec3(-3, 0, 0), Vec3(1.0f), 1.0f);
    plough.getComponent<RigidBody>()->setKinematic(true);
    plough.addComponent<Pusher>();
    step(40);
    EXPECT_GT(crate.transform().position().x, 0.5f);
    // Checks that the crate gained speed from the plough, and was not merely shifted out of the
    // overlap.
    EXPECT_GT(crate.getComponent<RigidBody>()->velocity().x, 1.0f);
}

// Crates landing at the same step: each begins once, with its own contact points only, whether
// few points touch at that step or many.
class LandingTogether : public PhysicsScene, public ::testing::WithParamInterface<int> {};

TEST_P(LandingTogether, EachCrateGetsOnlyItsOwnPoints) {
    SceneObject& ground = box("Ground", Vec3(0.0f), Vec3(100, 1, 10));
    auto& groundHeard = ground.addComponent<Listener>();
    const int count = GetParam();
    std::vector<Listener*> heard;
    for (int i = 0; i < count; ++i) {
        // Crates stand 4.5 m apart: the first at x = -45, the twentieth at 40.5, within the
        // ground's edges at ±50. A count above 22 would put crates beyond the edge.
        const float x = -45.0f + 4.5f * static_cast<float>(i);
        SceneObject& crate =
            box("Crate" + std::to_string(i), Vec3(x, 3, 0), Vec3(1.0f), 1.0f, true);
        heard.push_back(&crate.addComponent<Listener>());
    }
    step(150);

    EXPECT_EQ(groundHeard.hits.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("crate " + std::to_string(i));
        const Listener& crate = *heard[static_cast<size_t>(i)];
        ASSERT_EQ(crate.heard, std::vector<std::string>{"hit Ground"});
        const float x = -45.0f + 4.5f * static_cast<float>(i);
        ASSERT_FALSE(crate.hits[0].contacts.empty());
        // A crate's own points lie within 0.5 m of its centre, while a neighbour's are about 4 m
        // away, so 0.6 separates them.
        for (const ContactPoint& p : crate.hits[0].contacts)
            EXPECT_NEAR(p.point.x, x, 0.6f);
    }
    // The ground may hear the crates in any order, so each hit is matched to its crate through the
    // object it names.
    for (const Collision& hit : groundHeard.hits) {
        const float x = hit.object->transform().position().x;
        for (const ContactPoint& p : hit.contacts)
            EXPECT_NEAR(p.point.x, x, 0.6f) << hit.object->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, LandingTogether, ::testing::Values(3, 20));

}  // namespace
}  // namespace sw::test
