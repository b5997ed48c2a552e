// The transform's change count: every write of the local pose counts, by whichever setter, and
// reading counts nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace sw {
namespace {

// Runs a table of pose setters against one object at the top level and one under a parent,
// comparing the change count around each write. A second test takes the count after a write and
// expects a run of readings to leave it alone.
TEST(TransformChanges, EveryWriteOfThePoseCountsOnce) {
    struct Write {
        std::string what;
        std::function<void(Transform&)> write;
    };
    // The last entry writes back the value just read, so a setter that skipped equal values would
    // fail here.
    const std::vector<Write> writes = {
        {"local position", [](Transform& t) { t.setLocalPosition(Vec3(1, 2, 3)); }},
        {"local rotation", [](Transform& t) { t.setLocalRotation(euler(0, 30, 0)); }},
        {"local scale", [](Transform& t) { t.setLocalScale(Vec3(2.0f)); }},
        {"local euler angles", [](Transform& t) { t.setLocalEulerAngles(Vec3(10, 0, 0)); }},
        {"position", [](Transform& t) { t.setPosition(Vec3(4, 5, 6)); }},
        {"rotation", [](Transform& t) { t.setRotation(euler(0, 0, 45)); }},
        {"euler angles", [](Transform& t) { t.setEulerAngles(Vec3(0, 90, 0)); }},
        {"translate", [](Transform& t) { t.translate(Vec3(1, 0, 0)); }},
        {"rotate", [](Transform& t) { t.rotate(Vec3(0, 5, 0)); }},
        {"look at", [](Transform& t) { t.lookAt(Vec3(100, 0, 100)); }},
        {"the same position again", [](Transform& t) { t.setLocalPosition(t.localPosition()); }},
    };
    Engine engine;
    SceneObject& parent = engine.scene().create("Parent");
    // Sets the parent off the origin so that world and local positions differ: world (4, 5, 6) is
    // local (4, 5, -4) under it.
    parent.transform().setPosition(Vec3(0, 0, 10));
    for (bool parented : {false, true}) {
        SceneObject& o = engine.scene().create("Object");
        if (parented)
            o.setParent(&parent);
        Transform& t = o.transform();
        for (const Write& w : writes) {
            SCOPED_TRACE(w.what + (parented ? " under a parent" : ""));
            // Taken anew for each write, because the object is reused and its count carries on
            // from the writes before.
            const uint32_t before = t.changeCount();
            w.write(t);
            // Growth is what is checked, so a setter that works through another may add more than
            // one.
            EXPECT_GT(t.changeCount(), before);
        }
    }
}

TEST(TransformChanges, ReadingCountsNothing) {
    Engine engine;
    SceneObject& o = engine.scene().create("Object");
    o.transform().setPosition(Vec3(1, 2, 3));
    const uint32_t count = o.transform().changeCount();
    const Transform& t = o.transform();
    (void)t.worldPose();
    (void)t.position();
    (void)t.rotation();
    (void)t.lossyScale();
    (void)t.transformPoint(Vec3(1.0f));
    (void)t.inverseTransformDirection(Vec3(0, 0, 1));
    EXPECT_EQ(t.changeCount(), count);
}

}  // namespace
}  // namespace sw
