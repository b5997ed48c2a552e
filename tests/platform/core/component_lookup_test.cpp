// Component lookups by type: a base class finds a derived component, an interface mixed into a
// component is found, and the remembered answers follow components being added and destroyed;
// a shared instance that was searched for in vain is found once the scene changes.
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/shared_instance.h"

namespace sw {
namespace {

class Shape : public Component {};
class Box : public Shape {};
class Ball : public Shape {};

class Touchable {
public:
    virtual ~Touchable() = default;
    virtual int id() const = 0;
};

class Pad : public Component, public Touchable {
public:
    int id() const override { return 7; }
};

class Beacon : public Component {};

class ComponentLookup : public ::testing::Test {
protected:
    Engine engine;
    SceneObject& object = engine.scene().create("A");
};

TEST_F(ComponentLookup, ABaseClassFindsTheFirstDerivedComponent) {
    EXPECT_EQ(object.getComponent<Shape>(), nullptr);
    Box& box = object.addComponent<Box>();
    Ball& ball = object.addComponent<Ball>();
    EXPECT_EQ(object.getComponent<Shape>(), &box);
    EXPECT_EQ(object.getComponent<Ball>(), &ball);
    EXPECT_EQ(object.getComponents<Shape>(), (std::vector<Shape*>{&box, &ball}));
}

TEST_F(ComponentLookup, AnInterfaceMixedIntoAComponentIsFound) {
    EXPECT_EQ(object.getComponent<Touchable>(), nullptr);
    object.addComponent<Beacon>();
    Pad& pad = object.addComponent<Pad>();
    Touchable* t = object.getComponent<Touchable>();
    ASSERT_EQ(t, static_cast<Touchable*>(&pad));
    EXPECT_EQ(t->id(), 7);
    EXPECT_EQ(std::as_const(object).getComponent<const Touchable>(), t);
}

TEST_F(ComponentLookup, AnswersFollowAddingAndDestroying) {
    // Each step asks first, so that a remembered answer would be the one returned.
    EXPECT_EQ(object.getComponent<Box>(), nullptr);
    Box& first = object.addComponent<Box>();
    EXPECT_EQ(object.getComponent<Box>(), &first);
    Box& second = object.addComponent<Box>();
    EXPECT_EQ(object.getComponent<Box>(), &first);
    engine.scene().destroy(first);
    engine.frame(0.02f);
    EXPECT_EQ(object.getComponent<Box>(), &second);
    EXPECT_EQ(object.getComponent<Shape>(), &second);
    engine.scene().destroy(second);
    engine.frame(0.02f);
    EXPECT_EQ(object.getComponent<Box>(), nullptr);
    EXPECT_EQ(object.getComponent<Shape>(), nullptr);
}

TEST_F(ComponentLookup, InChildrenAndInParentSeeComponentsAddedLater) {
    SceneObject& child = engine.scene().create("B");
    child.setParent(&object, false);
    EXPECT_EQ(object.getComponentInChildren<Ball>(), nullptr);
    EXPECT_EQ(child.getComponentInParent<Box>(), nullptr);
    Ball& ball = child.addComponent<Ball>();
    Box& box = object.addComponent<Box>();
    EXPECT_EQ(object.getComponentInChildren<Ball>(), &ball);
    EXPECT_EQ(child.getComponentInParent<Box>(), &box);
}

// The current engine is the one made last, so each test's engine is the one searched.
class SharedInstanceSearch : public ::testing::Test {
protected:
    Engine engine;
    SharedInstance<Beacon> shared;
};

TEST_F(SharedInstanceSearch, AVainSearchHoldsOnlyUntilTheSceneChanges) {
    // A beacon under a hidden holder, and a shown object without one.
    struct Case {
        const char* how;
        bool findsTheHiddenOne;
        void (*change)(Scene&, SceneObject& holder, SceneObject& hidden, SceneObject& plain);
    };
    const Case cases[] = {
        {"an object made", false,
         [](Scene& s, SceneObject&, SceneObject&, SceneObject&) {
             s.create("New").addComponent<Beacon>();
         }},
        {"a component added", false,
         [](Scene&, SceneObject&, SceneObject&, SceneObject& plain) {
             plain.addComponent<Beacon>();
         }},
        {"the holder shown", true,
         [](Scene&, SceneObject& holder, SceneObject&, SceneObject&) { holder.setActive(true); }},
        {"moved out of the holder", true,
         [](Scene&, SceneObject&, SceneObject& hidden, SceneObject&) {
             hidden.setParent(nullptr);
         }},
    };
    for (const Case& c : cases) {
        Engine fresh;
        SharedInstance<Beacon> instance;
        Scene& scene = fresh.scene();
        SceneObject& holder = scene.create("Holder");
        holder.setActive(false);
        SceneObject& hidden = scene.create("Hidden");
        hidden.setParent(&holder, false);
        Beacon& beacon = hidden.addComponent<Beacon>();
        SceneObject& plain = scene.create("Plain");
        EXPECT_EQ(instance.get(), nullptr) << c.how;
        EXPECT_EQ(instance.get(), nullptr) << c.how;
        c.change(scene, holder, hidden, plain);
        Beacon* found = instance.get();
        ASSERT_NE(found, nullptr) << c.how;
        EXPECT_EQ(found == &beacon, c.findsTheHiddenOne) << c.how;
    }
}

TEST_F(SharedInstanceSearch, AFoundInstanceDestroyedIsSearchedForAgain) {
    SceneObject& a = engine.scene().create("A");
    a.addComponent<Beacon>();
    SceneObject& b = engine.scene().create("B");
    Beacon& second = b.addComponent<Beacon>();
    ASSERT_NE(shared.get(), nullptr);
    engine.scene().destroy(a);
    engine.frame(0.02f);
    EXPECT_EQ(shared.get(), &second);
    engine.scene().destroy(b);
    engine.frame(0.02f);
    EXPECT_EQ(shared.get(), nullptr);
}

TEST_F(SharedInstanceSearch, AnotherEnginesSceneIsSearchedAfresh) {
    // As many changes in each scene, so that only revisions told apart by scene keep the vain
    // search in one from holding in the other.
    engine.scene().create("Plain");
    engine.scene().create("Plain");
    EXPECT_EQ(shared.get(), nullptr);
    Engine other;  // the current engine while it lives
    other.scene().create("Other").addComponent<Beacon>();
    EXPECT_NE(shared.get(), nullptr);
}

}  // namespace
}  // namespace sw
