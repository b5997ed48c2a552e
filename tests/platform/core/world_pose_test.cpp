// The world pose the transform keeps between writes: after any write to an object, to one of its
// parents, or to the hierarchy itself, every reading answers what the chain of local poses gives
// worked out afresh, to the bit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace sw {
namespace {

// The world pose from the local poses alone, by the same formula, never from a kept value.
Pose fromScratch(const SceneObject& o) {
    const Pose& local = o.transform().localPose();
    if (!o.parent())
        return local;
    const Pose p = fromScratch(*o.parent());
    Pose w;
    w.position = transformPoint(p, local.position);
    w.rotation = normalized(p.rotation * local.rotation);
    w.scale = p.scale * local.scale;
    return w;
}

void expectSameBits(const SceneObject& o) {
    SCOPED_TRACE(o.path());
    const Pose want = fromScratch(o);
    const Transform& t = o.transform();
    const Pose got = t.worldPose();
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.rotation, want.rotation);
    EXPECT_EQ(got.scale, want.scale);
    EXPECT_EQ(t.position(), want.position);
    EXPECT_EQ(t.rotation(), want.rotation);
    EXPECT_EQ(t.lossyScale(), want.scale);
    EXPECT_EQ(t.transformPoint(Vec3(1, 2, 3)), transformPoint(want, Vec3(1, 2, 3)));
    EXPECT_EQ(t.inverseTransformPoint(Vec3(1, 2, 3)), inverseTransformPoint(want, Vec3(1, 2, 3)));
}

// A chain Root > Mid > Leaf and a second top-level object Other, each already read once, so that
// every pose is kept before the write under test.
struct Chain {
    Chain() {
        root.transform().setPosition(Vec3(10, 0, 5));
        root.transform().setRotation(euler(0, 30, 0));
        root.transform().setLocalScale(Vec3(2.0f));
        mid.setParent(&root, false);
        mid.transform().setLocalPosition(Vec3(0, 1, 3));
        mid.transform().setLocalRotation(euler(10, 0, 0));
        leaf.setParent(&mid, false);
        leaf.transform().setLocalPosition(Vec3(1, 0, 0));
        leaf.transform().setLocalRotation(euler(0, 0, 20));
        other.transform().setPosition(Vec3(-4, 2, 0));
        other.transform().setRotation(euler(0, -60, 5));
        for (SceneObject* o : all())
            (void)o->transform().worldPose();
    }
    std::vector<SceneObject*> all() { return {&root, &mid, &leaf, &other}; }

    Engine engine;
    SceneObject& root = engine.scene().create("Root");
    SceneObject& mid = engine.scene().create("Mid");
    SceneObject& leaf = engine.scene().create("Leaf");
    SceneObject& other = engine.scene().create("Other");
};

TEST(WorldPose, EveryReadingFollowsEveryWriteAtOnce) {
    struct Write {
        std::string what;
        std::function<void(Chain&)> write;
    };
    const std::vector<Write> writes = {
        {"the top moves", [](Chain& c) { c.root.transform().setLocalPosition(Vec3(3, 4, 5)); }},
        {"the top turns", [](Chain& c) { c.root.transform().rotate(Vec3(0, 15, 0)); }},
        {"the top grows", [](Chain& c) { c.root.transform().setLocalScale(Vec3(0.5f)); }},
        {"the middle moves in the world",
         [](Chain& c) { c.mid.transform().setPosition(Vec3(7, 7, 7)); }},
        {"the middle turns in the world",
         [](Chain& c) { c.mid.transform().setRotation(euler(0, 0, 45)); }},
        {"the leaf looks elsewhere", [](Chain& c) { c.leaf.transform().lookAt(Vec3(0)); }},
        {"the leaf goes under another object keeping its world pose",
         [](Chain& c) { c.leaf.setParent(&c.other); }},
        {"the leaf goes under another object keeping its local pose",
         [](Chain& c) { c.leaf.setParent(&c.other, false); }},
        {"the middle goes to the top keeping its local pose",
         [](Chain& c) { c.mid.setParent(nullptr, false); }},
        {"the top goes under the other object",
         [](Chain& c) { c.root.setParent(&c.other, false); }},
        {"the same position written again",
         [](Chain& c) { c.mid.transform().setLocalPosition(c.mid.transform().localPosition()); }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        Chain chain;
        w.write(chain);
        for (SceneObject* o : chain.all())
            expectSameBits(*o);
        // A write after that reading is seen too.
        chain.other.transform().setLocalPosition(Vec3(1, 1, 1));
        chain.root.transform().setLocalRotation(euler(5, 5, 5));
        for (SceneObject* o : chain.all())
            expectSameBits(*o);
    }
}

TEST(WorldPose, ANewParentInTheOldOnesPlaceIsNotTakenForIt) {
    // The new parent may be made where the destroyed one lived.
    Chain chain;
    chain.leaf.setParent(nullptr, false);
    chain.engine.scene().destroy(chain.mid);
    chain.engine.frame(0.02f);
    SceneObject& next = chain.engine.scene().create("Next");
    next.transform().setPosition(Vec3(0, -3, 0));
    chain.leaf.setParent(&next, false);
    expectSameBits(chain.leaf);
}

}  // namespace
}  // namespace sw
