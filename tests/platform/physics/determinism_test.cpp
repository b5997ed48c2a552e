// The same inputs give the same run, bit for bit: floating boxes and a falling pile.
#include <gtest/gtest.h>

#include "floating_boxes.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace sw::test {
namespace {

// Builds one of the two scenes in a fresh engine, so nothing carries over between runs, and
// reduces the final transforms to one hash.
uint64_t run(bool pile) {
    Engine engine;
    if (pile) {
        SceneObject& ground = engine.scene().create("Ground");
        ground.addComponent<BoxCollider>().setSize(Vec3(20, 1, 20));
        for (int i = 0; i < 12; ++i) {
            SceneObject& o = engine.scene().create("Block" + std::to_string(i));
            // Small sideways offsets make the blocks land off centre and tumble against each
            // other: block 5 starts at (0.6, 7.0, 0.2).
            o.transform().setPosition(Vec3(0.3f * static_cast<float>(i % 3), 1.5f + 1.1f * i,
                                           0.2f * static_cast<float>(i % 2)));
            o.transform().setRotation(euler(0, 17.0f * static_cast<float>(i), 5.0f));
            if (i % 2)
                o.addComponent<SphereCollider>();
            else
                o.addComponent<BoxCollider>();
            o.addComponent<RigidBody>();
        }
    } else {
        floating::build(engine, 40);
    }
    // A fixed frame time keeps the real clock out of the result; 200 frames make 4 simulated
    // seconds.
    for (int i = 0; i < 200; ++i)
        engine.frame(0.02f);
    return transformHash(engine.scene());
}

TEST(Determinism, SameInputsSameRun) {
    for (bool pile : {false, true}) {
        const uint64_t first = run(pile);
        // Compares two runs with each other, not with a stored hash.
        EXPECT_EQ(run(pile), first) << (pile ? "pile" : "floating");
    }
}

}  // namespace
}  // namespace sw::test
