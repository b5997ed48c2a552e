// Ray casts: the first collider along the ray by layer mask and trigger choice, what a hit holds,
// and the layer names the masks are made from.
#include "physics_scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"

namespace sw::test {
namespace {

// Along +z from the origin: a trigger at z = 5, a solid box on layer 8 at z = 10 and one on
// "Ignore Raycast" at z = 15, each 1 m deep.
class Rays : public PhysicsScene {
protected:
    // Each box is 1 m deep, so its near face lies 0.5 m before its centre: the ray from the origin
    // meets Zone at 4.5, Wall at 9.5 and Hidden at 14.5. The expected distances in the tests below
    // come from these three numbers.
    Rays() {
        box("Zone", Vec3(0, 0, 5), Vec3(1.0f)).getComponent<BoxCollider>()->setTrigger(true);
        box("Wall", Vec3(0, 0, 10), Vec3(1.0f)).setLayer(8);
        box("Hidden", Vec3(0, 0, 15), Vec3(1.0f)).setLayer(kIgnoreRaycastLayer);
    }
};

// One row of the table: the arguments of a single ray from the origin along +z and the object it
// should report.
struct RayCase {
    const char* name;
    uint32_t mask;
    TriggerQuery triggers;
    float maxDistance;
    const char* expected;  // null: no hit
    float distance;
};

class RayMasks : public Rays, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMasks, FirstHitHonoursMaskTriggersAndLength) {
    const RayCase c = GetParam();
    auto hit = world().raycast(Vec3(0.0f), Vec3(0, 0, 1), c.maxDistance, c.mask, c.triggers);
    // A row without an expected object ends here, so its distance is never read and is just
    // written as 0.
    if (!c.expected) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
}

// Rows that ignore triggers see past Zone to Wall at 9.5. Taking bit 8 out of the default mask
// then leaves nothing, which also shows that this mask excludes Hidden's layer; the same cut from
// kAllLayers does find Hidden. The two short rays bracket a near face: 4.4 stops before Zone at
// 4.5, and 9.6 just reaches Wall at 9.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayMasks,
    ::testing::Values(
        RayCase{"TriggersHitByDefault", kDefaultRaycastLayers, TriggerQuery::Default,
                kUnlimitedDistance, "Zone", 4.5f},
        RayCase{"TriggersIgnoredWhenAsked", kDefaultRaycastLayers, TriggerQuery::Ignore,
                kUnlimitedDistance, "Wall", 9.5f},
        RayCase{"MaskLeavesOutLayer8", kDefaultRaycastLayers & ~(1u << 8), TriggerQuery::Ignore,
                kUnlimitedDistance, nullptr, 0},
        RayCase{"IgnoreRaycastOnlyWhenInTheMask", kAllLayers & ~(1u << 8), TriggerQuery::Ignore,
                kUnlimitedDistance, "Hidden", 14.5f},
        RayCase{"TooShort", kAllLayers, TriggerQuery::Collide, 4.4f, nullptr, 0},
        RayCase{"JustLongEnough", kAllLayers, TriggerQuery::Ignore, 9.6f, "Wall", 9.5f},
        RayCase{"EmptyMask", 0u, TriggerQuery::Collide, kUnlimitedDistance, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rays, HitHoldsPointNormalAndTheBodyOfAChildCollider) {
    SceneObject& ship = object("Ship", Vec3(0, 0, -10));
    RigidBody& body = addBody(ship, 1.0f, false);
    // The hull has a collider but no body of its own, and the ship a body but no collider, so the
    // hit must name the hull as object and the ship's body as body.
    SceneObject& hull = object("Hull", Vec3(3, 0, -10));
    hull.setParent(&ship);
    hull.addComponent<BoxCollider>().setSize(Vec3(2.0f));
    // The direction has length 2, yet the distance is expected in world units: from z = -20 to the
    // hull's near face at -10 - 1 = -11 is 9, not 4.5.
    auto hit = world().raycast(Vec3(3, 0, -20), Vec3(0, 0, 2));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &hull);
    EXPECT_EQ(hit->collider, hull.getComponent<BoxCollider>());
    EXPECT_EQ(hit->body, &body);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, -11.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST_F(Rays, ARayStartingInsideAColliderDoesNotHitIt) {
    // The start is the centre of Wall. The mask has to be kAllLayers because the next box, Hidden,
    // is on a layer the default mask leaves out; its near face is 14.5 - 10 = 4.5 away.
    auto hit = world().raycast(Vec3(0, 0, 10), Vec3(0, 0, 1), kUnlimitedDistance, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Hidden");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(Rays, WorldSettingDecidesForDefaultTriggerQueries) {
    // Only queries left at TriggerQuery::Default follow this setting; the second ray passes
    // Collide and still gets Zone.
    Physics::setQueriesHitTriggers(false);
    auto hit = Physics::raycast(Vec3(0.0f), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Wall");
    auto forced = Physics::raycast(Vec3(0.0f), Vec3(0, 0, 1), kUnlimitedDistance,
                                   kDefaultRaycastLayers, TriggerQuery::Collide);
    ASSERT_TRUE(forced.has_value());
    EXPECT_EQ(forced->object->name(), "Zone");
}

// Every layer but "Default" itself, the way a mask is formed as the complement of a layer number.
TEST_F(Rays, ComplementOfTheDefaultLayerNumberTestsEveryLayer) {
    // nameToLayer gives the number 0, not the bit 1u << 0, so the complement is 0xFFFFFFFF, with
    // every bit set, including Hidden's layer. The ray starts at z = 12, beyond Wall, and meets
    // Hidden after 2.5.
    const uint32_t mask = static_cast<uint32_t>(~Layers::nameToLayer("Default"));
    auto hit = world().raycast(Vec3(0, 0, 12), Vec3(0, 0, 1), 10.0f, mask);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Hidden");
}

TEST_F(Rays, DegenerateRaysFindNothing) {
    EXPECT_FALSE(world().raycast(Vec3(0.0f), Vec3(0.0f)).has_value());
    // Zone lies on this ray and the next, so the miss comes from the length alone.
    EXPECT_FALSE(world().raycast(Vec3(0.0f), Vec3(0, 0, 1), 0.0f).has_value());
    EXPECT_FALSE(world().raycast(Vec3(0.0f), Vec3(0, 0, 1), NAN).has_value());
}

TEST(LayerNames, BuiltInNamesAndUnknownOnes) {
    const std::pair<const char*, int> names[] = {{"Default", 0},
                                                 {"TransparentFX", 1},
                                                 {"Ignore Raycast", 2},
                                                 {"Water", 4},
                                                 {"UI", 5},
                                                 {"Nope", -1},
                                                 {"", -1},
                                                 {"default", -1}};
    for (auto [name, layer] : names) {
        EXPECT_EQ(Layers::nameToLayer(name), layer) << name;
        // Unknown names give -1, which is no layer to look up in reverse.
        if (layer >= 0) {
            EXPECT_EQ(Layers::layerToName(layer), name);
        }
    }
    EXPECT_EQ(Layers::layerToName(3), "");
    EXPECT_EQ(Layers::layerToName(32), "");
    // Water is bit 4 (0x10) and UI bit 5 (0x20), together 0x30; the unknown name adds no bit.
    EXPECT_EQ(Layers::mask({"Water", "UI", "Nope"}), 0x30u);
}

TEST(LayerNames, OnlyFreeLayersTakeNames) {
    LogCapture log;
    Layers::setName(9, "Rocks");
    EXPECT_EQ(Layers::nameToLayer("Rocks"), 9);
    // Layer 4 already has a built-in name and 40 is beyond the 32 bits of a mask. Each refusal
    // logs one line, while naming layer 9 logs none, hence the count of two.
    Layers::setName(4, "Sea");
    Layers::setName(40, "Far");
    EXPECT_EQ(Layers::layerToName(4), "Water");
    EXPECT_EQ(log.lines().size(), 2u);
    Layers::setName(9, "");
    EXPECT_EQ(Layers::nameToLayer("Rocks"), -1);
}

}  // namespace
}  // namespace sw::test
