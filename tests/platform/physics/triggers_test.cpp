// Triggers: enter, one stay per step while overlapping, leave; both sides hear them; colliders
// that appear inside a trigger enter, those that vanish inside leave silently.
#include "physics_scene.h"
#include "platform/core/scene_object.h"

namespace sw::test {
namespace {

using Triggers = PhysicsScene;

// Moves a kinematic body along x by code, 0.1 per step, the way a dynamic one at 5 m/s goes.
class Slider : public Component {
public:
    void fixedUpdate() override { transform().translate(Vec3(0.1f, 0, 0), false); }
};

// Counts the physics steps that start with the mover's centre strictly inside |x| < limit.
class InsideCounter : public Component {
public:
    float limit = 0.0f;
    int steps = 0;
    void fixedUpdate() override {
        if (std::abs(transform().position().x) < limit)
            ++steps;
    }
};

struct CrossingCase {
    const char* name;
    bool kinematic;       // moved by code rather than by its velocity
    bool triggerOnMover;  // the mover is the trigger, the zone a plain static box
};

class Crossing : public PhysicsScene, public ::testing::WithParamInterface<CrossingCase> {};

// A sphere of radius 0.5 crosses a 2 m box: it overlaps while its centre is within 1.5 of the
// box's centre, at 30 step starts (x = −1.45 … 1.45).
TEST_P(Crossing, OneEnterAStayPerStepInsideOneLeave) {
    const CrossingCase c = GetParam();
    SceneObject& zone = box("Zone", Vec3(0.0f), Vec3(2.0f));
    zone.getComponent<BoxCollider>()->setTrigger(!c.triggerOnMover);
    SceneObject& mover = sphere("Mover", Vec3(-5.05f, 0, 0), 0.5f, 1.0f);
    mover.getComponent<SphereCollider>()->setTrigger(c.triggerOnMover);
    RigidBody& body = *mover.getComponent<RigidBody>();
    if (c.kinematic) {
        body.setKinematic(true);
        mover.addComponent<Slider>();
    } else {
        body.setVelocity(Vec3(5, 0, 0));
    }
    auto& inside = mover.addComponent<InsideCounter>();
    inside.limit = 1.5f;
    auto& zoneHeard = zone.addComponent<Listener>();
    auto& moverHeard = mover.addComponent<Listener>();
    step(120);

    ASSERT_EQ(inside.steps, 30);
    for (Listener* l : {&zoneHeard, &moverHeard}) {
        const std::string other = l == &zoneHeard ? "Mover" : "Zone";
        EXPECT_EQ(l->count("enter " + other), 1);
        EXPECT_EQ(l->count("stay " + other), inside.steps);
        EXPECT_EQ(l->count("exit " + other), 1);
        ASSERT_FALSE(l->heard.empty());
        EXPECT_EQ(l->heard.front(), "enter " + other);
        EXPECT_EQ(l->heard.back(), "exit " + other);
    }
}

INSTANTIATE_TEST_SUITE_P(Movers, Crossing,
                         ::testing::Values(CrossingCase{"Dynamic", false, false},
                                           CrossingCase{"Kinematic", true, false},
                                           CrossingCase{"TriggerOnDynamicBody", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, NeedABodyOnOneSide) {
    SceneObject& zone = box("Zone", Vec3(0.0f), Vec3(2.0f));
    zone.getComponent<BoxCollider>()->setTrigger(true);
    box("Rock", Vec3(0.5f, 0, 0), Vec3(1.0f));
    auto& heard = zone.addComponent<Listener>();
    step(3);
    EXPECT_TRUE(heard.heard.empty());
}

// How a collider resting inside a trigger goes away, and whether it comes back.
struct VanishCase {
    const char* name;
    void (*vanish)(Engine&, SceneObject&);
    void (*returns)(SceneObject&);  // null: it does not come back
    int laterStays;  // steps it still takes part in (a destroy waits for the frame's end)
};

class Vanishing : public PhysicsScene, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(Vanishing, SendsNoLeaveAndAReturnEntersAgain) {
    const VanishCase c = GetParam();
    SceneObject& zone = box("Zone", Vec3(0.0f), Vec3(4.0f));
    zone.getComponent<BoxCollider>()->setTrigger(true);
    SceneObject& boat = box("Boat", Vec3(0.5f, 0, 0), Vec3(1.0f), 1.0f);
    auto& heard = zone.addComponent<Listener>();
    step(2);
    ASSERT_EQ(heard.count("enter Boat"), 1);
    c.vanish(engine, boat);
    step(3);
    EXPECT_EQ(heard.count("exit Boat"), 0);
    EXPECT_EQ(heard.count("stay Boat"), 2 + c.laterStays);
    if (!c.returns)
        return;
    c.returns(boat);
    step();
    EXPECT_EQ(heard.count("enter Boat"), 2);
    EXPECT_EQ(heard.count("stay Boat"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Vanishing,
    ::testing::Values(
        VanishCase{"Deactivated", [](Engine&, SceneObject& o) { o.setActive(false); },
                   [](SceneObject& o) { o.setActive(true); }, 0},
        VanishCase{
            "ColliderDisabled",
            [](Engine&, SceneObject& o) { o.getComponent<BoxCollider>()->setEnabled(false); },
            [](SceneObject& o) { o.getComponent<BoxCollider>()->setEnabled(true); }, 0},
        VanishCase{"Destroyed", [](Engine& e, SceneObject& o) { e.destroy(o); }, nullptr, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, ColliderEnabledInsideATriggerEntersAtTheNextStep) {
    SceneObject& zone = box("Zone", Vec3(0.0f), Vec3(4.0f));
    zone.getComponent<BoxCollider>()->setTrigger(true);
    auto& heard = zone.addComponent<Listener>();
    SceneObject& boat = object("Boat", Vec3(0.5f, 0, 0));
    addBody(boat, 1.0f, false);
    auto& hull = boat.addComponent<BoxCollider>();
    hull.setEnabled(false);
    step(3);
    EXPECT_TRUE(heard.heard.empty());
    hull.setEnabled(true);
    EXPECT_TRUE(heard.heard.empty());  // not before the step
    step();
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"enter Boat", "stay Boat"}));
}

TEST_F(Triggers, TriggerSwitchedOnWhileOverlappingEnters) {
    SceneObject& zone = sphere("Clearing", Vec3(0.0f), 3.0f);
    auto& sphereCollider = *zone.getComponent<SphereCollider>();
    sphereCollider.setTrigger(true);
    sphereCollider.setEnabled(false);
    SceneObject& ship = box("AIShip", Vec3(1, 0, 0), Vec3(1.0f), 1.0f);
    auto& heard = ship.addComponent<Listener>();
    step(2);
    sphereCollider.setEnabled(true);
    step();
    EXPECT_EQ(heard.count("enter Clearing"), 1);
}

// The hull collider sits on a child of the ship's body: it moves with the body, and both the
// child and the body's object hear the trigger.
TEST_F(Triggers, ChildColliderCountsForTheParentBody) {
    SceneObject& zone = box("Zone", Vec3(0.0f), Vec3(2.0f));
    zone.getComponent<BoxCollider>()->setTrigger(true);
    auto& zoneHeard = zone.addComponent<Listener>();
    SceneObject& ship = object("Ship", Vec3(-4, 0, 0));
    RigidBody& body = addBody(ship, 1.0f, false);
    SceneObject& hull = object("Hull", Vec3(-4, 0, 1));
    hull.setParent(&ship);
    hull.addComponent<BoxCollider>().setSize(Vec3(0.5f));
    auto& shipHeard = ship.addComponent<Listener>();
    auto& hullHeard = hull.addComponent<Listener>();
    EXPECT_EQ(hull.getComponent<BoxCollider>()->attachedRigidBody(), &body);
    body.setVelocity(Vec3(5, 0, 0));
    step(40);  // the hull's centre passes x = −1.25 after 28 steps
    EXPECT_EQ(zoneHeard.count("enter Hull"), 1);
    EXPECT_EQ(hullHeard.count("enter Zone"), 1);
    EXPECT_EQ(shipHeard.count("enter Zone"), 1);
    EXPECT_NEAR(hull.transform().position().z, 1.0f, 1e-4f);
}

TEST_F(Triggers, NotificationsReachDisabledComponents) {
    SceneObject& zone = box("Zone", Vec3(0.0f), Vec3(2.0f));
    zone.getComponent<BoxCollider>()->setTrigger(true);
    auto& heard = zone.addComponent<Listener>();
    heard.setEnabled(false);
    box("Boat", Vec3(0.0f), Vec3(1.0f), 1.0f);
    step();
    EXPECT_EQ(heard.count("enter Boat"), 1);
}

// Hiding the other object from inside a notification (as the clearing sphere does) stops what
// was still to come for it in the same step.
class Hider : public Component {
public:
    void onTriggerEnter(Collider& other) override { other.object().setActive(false); }
};

TEST_F(Triggers, ObjectHiddenDuringDeliveryGetsNoMore) {
    SceneObject& zone = sphere("Clearing", Vec3(0.0f), 3.0f);
    zone.getComponent<SphereCollider>()->setTrigger(true);
    zone.addComponent<Hider>();
    SceneObject& ship = box("AIShip", Vec3(1, 0, 0), Vec3(1.0f), 1.0f);
    auto& heard = ship.addComponent<Listener>();
    step(3);
    EXPECT_FALSE(ship.activeSelf());
    EXPECT_TRUE(heard.heard.empty());
}

}  // namespace
}  // namespace sw::test
