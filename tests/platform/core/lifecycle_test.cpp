// The order in which the engine calls components: awake, enable, start, frame updates, disable
// and destroy, for objects created active, inactive and in the middle of a frame.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "recorder.h"

namespace sw {
namespace {

using test::journal;
using test::Recorder;
using Lines = std::vector<std::string>;

// Drives an engine through creation, activation, frames and destruction, and compares the lines
// that Recorder components add to a shared journal with the expected sequence. The journal
// outlives a single test, so it is cleared before each one, and some tests clear it again midway
// to look at a later step alone. Where the journal cannot tell, Ref handles show when an object is
// gone. The last tests cover lookup and world pose.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    Engine engine;
};

TEST_F(Lifecycle, ActiveObjectRunsAwakeEnableAtOnceAndStartBeforeFirstUpdate) {
    SceneObject& o = engine.scene().create("A");
    o.addComponent<Recorder>("a");
    EXPECT_EQ(journal(), (Lines{"a:awake", "a:enable"}));
    engine.frame(0.02f);
    EXPECT_EQ(journal(), (Lines{"a:awake", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivation) {
    SceneObject& o = engine.scene().create("A");
    o.setActive(false);
    auto& r = o.addComponent<Recorder>("a");
    // A whole frame passes without even an awake: the first activation brings it, not the adding
    // of the component.
    engine.frame(0.02f);
    EXPECT_TRUE(journal().empty());
    o.setActive(true);
    EXPECT_EQ(journal(), (Lines{"a:awake", "a:enable"}));
    journal().clear();
    o.setActive(false);
    EXPECT_EQ(journal(), (Lines{"a:disable"}));
    EXPECT_FALSE(r.isActiveAndEnabled());
}

TEST_F(Lifecycle, DisabledComponentAwakesButNeverStartsUntilEnabled) {
    SceneObject& o = engine.scene().create("A");
    // Built apart and disabled before it is added, because adding a component to an active object
    // calls awake and enable at once.
    auto r = std::make_unique<Recorder>("a");
    r->setEnabled(false);
    Recorder& rec = static_cast<Recorder&>(o.addComponent(std::move(r)));
    engine.frame(0.02f);
    EXPECT_EQ(journal(), (Lines{"a:awake"}));
    rec.setEnabled(true);
    engine.frame(0.02f);
    EXPECT_EQ(journal(), (Lines{"a:awake", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(Lifecycle, ParentDeactivationKeepsChildOwnFlag) {
    SceneObject& parent = engine.scene().create("P");
    SceneObject& child = engine.scene().create("C");
    child.setParent(&parent);
    child.addComponent<Recorder>("c");
    parent.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    // One awake for two activations: switching the parent back on brings the child a second enable
    // and no more.
    EXPECT_EQ(journal(), (Lines{"c:awake", "c:enable", "c:disable", "c:enable"}));
}

// Adds a recorder during its own frame update.
class Spawner : public Component {
public:
    bool done = false;
    void update() override {
        if (done)
            return;
        // Set before the new object is made, so the second frame of the test spawns nothing and
        // its journal holds the late recorder alone.
        done = true;
        journal().push_back("spawned");
        engine().scene().create("Late").addComponent<Recorder>("late");
    }
};

TEST_F(Lifecycle, ComponentMadeMidFrameStartsThatFrameAndUpdatesTheNext) {
    engine.scene().create("S").addComponent<Spawner>();
    engine.frame(0.02f);
    // There is no late:update here. The recorder misses the update pass that created it, but start
    // and the late pass of the same frame still reach it.
    EXPECT_EQ(journal(),
              (Lines{"spawned", "late:awake", "late:enable", "late:start", "late:late"}));
    journal().clear();
    engine.frame(0.02f);
    EXPECT_EQ(journal(), (Lines{"late:update", "late:late"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndObjectStaysReadable) {
    SceneObject& o = engine.scene().create("A");
    o.transform().setPosition({1, 2, 3});
    o.addComponent<Recorder>("a");
    SceneObject& child = engine.scene().create("B");
    child.setParent(&o);
    child.addComponent<Recorder>("b");
    Ref<SceneObject> ref(&o), childRef(&child);
    engine.frame(0.02f);
    journal().clear();

    engine.destroy(o);
    // destroy() has only noted the request, so the handle still holds and the pose can be read
    // until the next frame ends.
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->transform().position(), Vec3(1, 2, 3));
    engine.frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // The doomed objects still get a full update and late pass. Then the parent is torn down
    // before its child, each with disable followed by destroy.
    EXPECT_EQ(journal(), (Lines{"a:update", "b:update", "a:late", "b:late", "a:disable",
                                "a:destroy", "b:disable", "b:destroy"}));
}

TEST_F(Lifecycle, NeverActiveObjectGetsNoDestroyNotification) {
    SceneObject& o = engine.scene().create("A");
    o.setActive(false);
    o.addComponent<Recorder>("a");
    engine.destroy(o);
    engine.frame(0.02f);
    // The recorder never awoke, so it hears neither disable nor destroy.
    EXPECT_TRUE(journal().empty());
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledSeconds) {
    SceneObject& o = engine.scene().create("A");
    Ref<SceneObject> ref(&o);
    engine.destroy(o, 0.1f);
    // Four frames of 0.02 s make 0.08 s, short of the 0.1 s asked for; the fifth frame below
    // reaches it.
    for (int i = 0; i < 4; ++i)
        engine.frame(0.02f);
    EXPECT_TRUE(ref);
    engine.frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    SceneObject& o = engine.scene().create("A");
    auto& r = o.addComponent<Recorder>("a");
    Ref<Component> ref(&r);
    engine.destroy(r);
    engine.frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o.components().empty());
    EXPECT_EQ(journal(), (Lines{"a:awake", "a:enable", "a:start", "a:update", "a:late", "a:disable",
                                "a:destroy"}));
}

// Looks for an object by name when it awakes.
class Seeker : public Component {
public:
    std::string target;
    bool found = false;
    void awake() override { found = engine().scene().find(target) != nullptr; }
};

TEST_F(Lifecycle, AwakeOfAnAdoptedSetFindsObjectsListedAfterIt) {
    std::vector<std::unique_ptr<SceneObject>> built;
    built.push_back(std::make_unique<SceneObject>("First"));
    auto& seeker = built.back()->addComponent<Seeker>();
    // The object belongs to no scene yet, so awake has not run and the target can still be set.
    seeker.target = "Later";
    built.push_back(std::make_unique<SceneObject>("Later"));
    // adopt() has to place the whole set in the scene before it wakes any of it; otherwise the
    // awake of "First" would look for "Later" too early.
    engine.scene().adopt(std::move(built));
    EXPECT_TRUE(seeker.found);
}

TEST_F(Lifecycle, FindByNamePathAndTag) {
    SceneObject& a = engine.scene().create("A");
    SceneObject& b = engine.scene().create("B");
    b.setParent(&a);
    SceneObject& c = engine.scene().create("C");
    c.setParent(&b);
    c.setTag("Target");
    SceneObject& d = engine.scene().create("D");
    d.setTag("Target");
    EXPECT_EQ(engine.scene().find("A/B/C"), &c);
    EXPECT_EQ(engine.scene().find("C"), &c);
    EXPECT_EQ(engine.scene().findWithTag("Target"), &c);
    // The order counts: c, nested under A, comes before d, and findWithTag gives the first of
    // them.
    EXPECT_EQ(engine.scene().findAllWithTag("Target"), (std::vector<SceneObject*>{&c, &d}));
    b.setActive(false);
    EXPECT_EQ(engine.scene().find("C"), nullptr);      // inactive: not found by name
    EXPECT_EQ(engine.scene().find("A/B/C"), nullptr);  // nor by a global path
    EXPECT_EQ(a.findChild("B/C"), &c);                 // a path from a known root reaches it
    EXPECT_EQ(engine.scene().findPath("A/B/C"), &c);
    EXPECT_EQ(engine.scene().findAllWithTag("Target"), (std::vector<SceneObject*>{&d}));
}

TEST_F(Lifecycle, HandlesNoticeDestructionEvenWhenTheSlotIsReused) {
    SceneObject& a = engine.scene().create("A");
    Ref<SceneObject> old(&a);
    engine.destroy(a);
    engine.frame(0.02f);
    // The new object may take the place the old one left, so a handle that compared addresses
    // alone would come back to life here.
    SceneObject& b = engine.scene().create("B");
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_TRUE(Ref<SceneObject>(&b));
}

TEST_F(Lifecycle, WorldPoseFollowsParents) {
    SceneObject& p = engine.scene().create("P");
    p.transform().setPosition({10, 0, 0});
    p.transform().setRotation(euler(0, 90, 0));
    SceneObject& c = engine.scene().create("C");
    c.setParent(&p, false);
    c.transform().setLocalPosition({0, 0, 1});
    Vec3 w = c.transform().position();
    // The parent's quarter turn about y carries the local (0, 0, 1) to (1, 0, 0); added to the
    // parent's (10, 0, 0) that gives x = 11 and z = 0.
    EXPECT_NEAR(w.x, 11.0f, 1e-5f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
    // Re-parenting to the top keeps the world pose.
    c.setParent(nullptr);
    EXPECT_NEAR(c.transform().position().x, 11.0f, 1e-5f);
}

}  // namespace
}  // namespace sw
