// A convex mesh collider that takes its hull from a mesh asset: the hull of every vertex of the
// mesh, in the engine's axes, in place of authored vertices.
#include "platform/physics/mesh_collider.h"
#include "physics_scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_types.h"
#include "platform/render/mesh_asset.h"

namespace sw::test {
namespace {

class MeshHull : public PhysicsScene {
protected:
    static void SetUpTestSuite() { registerPhysicsTypes(); }
    MeshHull() { engine.assets().addRoot(SEAWARD_FIXTURES); }
    MeshCollider* load(const std::string& components) {
        SceneBuilder builder(engine.scenes().templates(), "test.json");
        if (!builder.parseText(R"({"objects": [{"name": "Tug", "components": [)" + components +
                               "]}]}") ||
            !builder.buildAll()) {
            error = builder.error();
            return nullptr;
        }
        engine.scene().adopt(builder.take());
        return engine.scene().find("Tug")->getComponent<MeshCollider>();
    }
    // Where a ray straight down at (x, z) meets the collider, if it does.
    std::optional<float> heightAt(float x, float z) {
        auto hit = world().raycast(Vec3(x, 10, z), Vec3(0, -1, 0));
        if (!hit)
            return std::nullopt;
        return hit->point.y;
    }
    LoadError error;
};

TEST_F(MeshHull, TakesTheHullOfAMeshAsset) {
    MeshCollider* c = load(R"({"type": "MeshCollider", "mesh": "TwoTone"})");
    ASSERT_NE(c, nullptr) << error.message();
    ASSERT_TRUE(c->mesh());
    EXPECT_EQ(c->vertices(), c->mesh()->hullPoints());
    // The lamp stands on the asset's left, the engine's −x: the hull is 1.5 high over it and
    // slopes down toward the other side.
    auto overLamp = heightAt(-0.5f, 1.25f);
    auto mirrored = heightAt(0.5f, 1.25f);
    ASSERT_TRUE(overLamp && mirrored);
    EXPECT_NEAR(*overLamp, 1.5f, 0.02f);  // the hull keeps a small margin
    EXPECT_GT(*mirrored, 1.05f);
    EXPECT_LT(*mirrored, 1.45f);
    EXPECT_FALSE(heightAt(1.2f, 0.0f));  // beyond the hull box's side
}

TEST_F(MeshHull, AMeshReplacesAuthoredVerticesAndTheLastOneSetWins) {
    MeshCollider* c = load(
        R"({"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]],
            "mesh": "TwoTone"})");
    ASSERT_NE(c, nullptr) << error.message();
    EXPECT_EQ(c->vertices().size(), 12u);

    std::vector<Vec3> tetra = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    c->setVertices(tetra);
    EXPECT_FALSE(c->mesh());
    EXPECT_EQ(c->vertices(), tetra);
    EXPECT_FALSE(heightAt(-0.5f, 1.25f));  // the lamp's part of the hull is gone

    std::string why;
    c->setMesh(engine.service<MeshLibrary>().get("TwoTone", why));
    EXPECT_EQ(c->vertices().size(), 12u);
    EXPECT_TRUE(heightAt(-0.5f, 1.25f));
}

TEST_F(MeshHull, AMeshThatCannotBeHadRefusesTheScene) {
    EXPECT_EQ(load(R"({"type": "MeshCollider", "mesh": "Nowhere"})"), nullptr);
    EXPECT_NE(error.message().find("components[0].mesh: no mesh named \"Nowhere\""),
              std::string::npos)
        << error.message();
}

}  // namespace
}  // namespace sw::test
