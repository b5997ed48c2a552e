// The prop modeller's files, read back with the engine's own mesh reader: the same bytes on every
// run, facing outward, inside the colliders their templates give them where a ship meets them,
// and shaped so that a checkpoint, a save point and the berth differ in outline, not in colour
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "content/same_as_built.h"
#include "platform/render/mesh_asset.h"
#include "props/props.h"
#include "ships/glb.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sw::Vec3;

std::shared_ptr<const sw::MeshAsset> built(const std::string& name) {
    const fs::path file = fs::path(SEAWARD_BINARY_DIR) / "generated" / "meshes" / (name + ".glb");
    std::string error;
    auto mesh = sw::readMeshAsset(file, error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

// The object called `name` in a template (the root or any child), as the file gives it.
const json* templateObject(const json& object, const std::string& name) {
    if (object.value("name", "") == name)
        return &object;
    if (auto children = object.find("children"); children != object.end())
        for (const json& child : *children)
            if (const json* found = templateObject(child, name))
                return found;
    return nullptr;
}

json readTemplate(const std::string& name) {
    std::ifstream in(fs::path(SEAWARD_ASSETS) / "prefabs" / (name + ".json"));
    return json::parse(in).at("object");
}

const json* component(const json& object, const std::string& type) {
    if (auto components = object.find("components"); components != object.end())
        for (const json& c : *components)
            if (c.at("type") == type)
                return &c;
    return nullptr;
}

TEST(PropMeshes, AreTheSameBytesOnEveryRunAsTheBuildWrote) {
    content_test::expectSameAsBuilt(props::buildProps(), props::buildProps());
}

class EveryProp : public testing::TestWithParam<std::string> {};

// Back faces are culled: a triangle wound against its normals would vanish from the outside.
TEST_P(EveryProp, FacesOutwardAsItsNormalsSayAndStaysLight) {
    auto mesh = built(GetParam());
    ASSERT_NE(mesh, nullptr);
    for (const sw::MeshPrimitive& p : mesh->primitives) {
        for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
            const uint32_t a = p.indices[i], b = p.indices[i + 1], c = p.indices[i + 2];
            const Vec3 face =
                glm::cross(p.positions[b] - p.positions[a], p.positions[c] - p.positions[a]);
            const Vec3 normal = p.normals[a] + p.normals[b] + p.normals[c];
            ASSERT_GT(glm::dot(face, normal), 0.0f) << GetParam() << " triangle " << i / 3;
        }
    }
    // Many of these stand in a level at once, drawn by software rasterisers too.
    EXPECT_LE(mesh->triangleCount(), 1500u) << GetParam();
}

std::vector<std::string> propNames() {
    std::vector<std::string> names;
    for (const props::PropModel& p : props::buildProps())
        names.push_back(p.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Built, EveryProp, testing::ValuesIn(propNames()),
                         [](const auto& info) { return info.param; });

// Where a ship can touch a piece, from below the water up to `reach`, the model must keep within
// the box collider its template gives it: what a ship sees is what it hits.
struct Fit {
    const char* mesh;
    const char* templateName;
    const char* object;  // carries both the collider and the renderer, or the collider's child
    float reach;         // height up to which a hull meets it
    float margin;        // horns, fenders and rails may stand out this far
};

class FitsItsCollider : public testing::TestWithParam<Fit> {};

TEST_P(FitsItsCollider, WhereAShipMeetsIt) {
    const Fit& f = GetParam();
    const json root = readTemplate(f.templateName);
    const json* object = templateObject(root, f.object);
    ASSERT_NE(object, nullptr) << f.object;
    const json* box = component(*object, "BoxCollider");
    ASSERT_NE(box, nullptr) << f.object;
    const json size = box->at("size");
    const json centre = box->value("center", json::array({0, 0, 0}));
    const Vec3 half{size[0].get<float>() / 2, size[1].get<float>() / 2, size[2].get<float>() / 2};
    const Vec3 mid{centre[0].get<float>(), centre[1].get<float>(), centre[2].get<float>()};
    auto mesh = built(f.mesh);
    ASSERT_NE(mesh, nullptr);
    for (const sw::MeshPrimitive& p : mesh->primitives)
        for (const Vec3& v : p.positions) {
            if (v.y > f.reach)
                continue;
            ASSERT_LE(std::abs(v.x - mid.x), half.x + f.margin) << f.mesh;
            ASSERT_LE(std::abs(v.z - mid.z), half.z + f.margin) << f.mesh;
            ASSERT_GE(v.y, mid.y - half.y - f.margin) << f.mesh;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, FitsItsCollider,
    testing::Values(Fit{"FuelMine", "FuelMine", "FuelMine", 3.0f, 0.0f},
                    Fit{"ChannelBuoy", "NavigationalBuoy", "NavigationalBuoy", 3.0f, 0.0f},
                    Fit{"Pontoon", "ParkingPoint", "Pier", 3.0f, 0.0f},
                    // Up to the tallest ship's masthead; above it the pillar may widen.
                    Fit{"BridgeTower", "Bridge", "PillarLeft", 6.0f, 0.0f},
                    Fit{"BridgeTower", "DoubleBridge", "PillarRight", 6.0f, 0.0f}),
    [](const auto& info) {
        return std::string(info.param.templateName) + "_" + info.param.object;
    });

TEST(PropMeshes, ASeaMineKeepsInsideItsSphereButForItsHorns) {
    const json mine = readTemplate("SeaMine");
    const float radius = component(mine, "SphereCollider")->at("radius").get<float>();
    const Vec3 centre{0.0f, 0.3f, 0.0f};
    auto mesh = built("SeaMine");
    ASSERT_NE(mesh, nullptr);
    for (const sw::MeshPrimitive& p : mesh->primitives)
        for (const Vec3& v : p.positions)
            if (v.y > -0.75f) {  // the chain hangs below
                EXPECT_LE(glm::distance(v, centre), radius + 0.1f);
            }
}

// A rock's collider is its stone's hull: about as wide as the old 7 m box, standing clear of the
// water and reaching far enough down that a heaving hull cannot slip under it.
TEST(PropMeshes, RocksAreHullsOfTheOldRocksSize) {
    for (const char* name : {"Rock0", "Rock1", "Rock2"}) {
        auto mesh = built(name);
        ASSERT_NE(mesh, nullptr);
        float reach = 0.0f;
        for (const Vec3& v : mesh->hullPoints())
            reach = std::max(reach, std::hypot(v.x, v.z));
        EXPECT_GT(reach, 3.0f) << name;
        EXPECT_LT(reach, 5.0f) << name;
        EXPECT_GT(mesh->boundsMax().y, 1.8f) << name;
        EXPECT_LT(mesh->boundsMin().y, -4.5f) << name;
    }
    const json rock = readTemplate("Rock");
    ASSERT_NE(component(rock, "MeshCollider"), nullptr);
    EXPECT_EQ(component(rock, "MeshCollider")->at("mesh"), "Rock0");
}

// Whether anything of `mesh`, placed at `offset`, lies over the middle of a 30 m channel above
// the tallest ship's mast.
bool spansTheChannel(const std::string& mesh, Vec3 offset) {
    auto m = built(mesh);
    for (const sw::MeshPrimitive& p : m->primitives)
        for (const Vec3& v : p.positions) {
            const Vec3 w = v + offset;
            if (std::abs(w.x) < 8.0f && w.y > 6.0f)
                return true;
        }
    return false;
}

// Checkpoints, save points and the berth must differ in shape, for players who cannot tell
// their colours apart: a checkpoint's banner spans the channel, a save point's beacons leave it
// open under their diamonds, the berth is a low pontoon with floats.
TEST(PropMeshes, CheckpointsSavePointsAndTheBerthDifferInOutline) {
    EXPECT_TRUE(spansTheChannel("CheckpointGate", Vec3(0.0f)));
    const json save = readTemplate("SavePoint");
    for (const char* post : {"PostLeft", "PostRight"}) {
        const json* o = templateObject(save, post);
        ASSERT_NE(o, nullptr);
        const json at = o->at("position");
        EXPECT_FALSE(spansTheChannel(
            "SaveBeacon", Vec3(at[0].get<float>(), at[1].get<float>(), at[2].get<float>())))
            << post;
    }
    // The banner hangs clear above the tallest ship (masts under 5 m); the beacons stand tall.
    auto gate = built("CheckpointGate");
    float lowestOverTheWater = 1e9f;
    for (const sw::MeshPrimitive& p : gate->primitives)
        for (const Vec3& v : p.positions)
            if (std::abs(v.x) < 14.0f)
                lowestOverTheWater = std::min(lowestOverTheWater, v.y);
    EXPECT_GT(lowestOverTheWater, 8.0f);
    EXPECT_GT(built("SaveBeacon")->boundsMax().y, 9.0f);
    EXPECT_LT(built("Pontoon")->boundsMax().y, 6.0f);
}

// The parking area's floats frame it on the left and at its head and leave the way in, and the
// area itself, open: a ship entering the berth never runs over them.
TEST(PropMeshes, TheBerthsFloatsLeaveTheParkingAreaAndItsWayInOpen) {
    const json parking = readTemplate("ParkingPoint");
    const json size = component(parking, "BoxCollider")->at("size");
    const float halfWidth = size[0].get<float>() / 2, halfLength = size[2].get<float>() / 2;
    auto floats = built("BerthMarking");
    ASSERT_NE(floats, nullptr);
    for (const sw::MeshPrimitive& p : floats->primitives)
        for (const Vec3& v : p.positions) {
            const bool inside = std::abs(v.x) < halfWidth - 0.1f && v.z < halfLength - 0.1f;
            EXPECT_FALSE(inside) << v.x << " " << v.z;
            // The floats ride at the water line, none of them high above it.
            EXPECT_LT(v.y, 1.0f);
        }
}

// A raised leaf stands beside its hinge on the pillar's channel face; the tower keeps clear.
TEST(PropMeshes, TheBridgeTowerLeavesRoomForTheRaisedLeaf) {
    auto tower = built("BridgeTower");
    ASSERT_NE(tower, nullptr);
    for (const sw::MeshPrimitive& p : tower->primitives)
        for (const Vec3& v : p.positions)
            if (v.y > 10.0f) {
                ASSERT_LT(v.x, 4.0f - 0.6f);
            }
    // Each leaf is as long as its template's span: 30 m single, 15 m each of a pair.
    EXPECT_NEAR(built("BridgeLeaf30")->boundsMax().x, 15.0f, 0.1f);
    EXPECT_NEAR(built("BridgeLeaf15")->boundsMax().x, 7.5f, 0.1f);
}

// The arrow points along +z, the axis the direction arrow turns toward its target.
TEST(PropMeshes, TheGuideArrowPointsForward) {
    auto arrow = built("GuideArrow");
    ASSERT_NE(arrow, nullptr);
    Vec3 tip{0.0f, 0.0f, -1e9f};
    for (const sw::MeshPrimitive& p : arrow->primitives)
        for (const Vec3& v : p.positions)
            if (v.z > tip.z)
                tip = v;
    EXPECT_LT(std::abs(tip.x), 0.1f);
    EXPECT_NEAR(arrow->boundsMin().x, -arrow->boundsMax().x, 1e-4f);
    EXPECT_GT(tip.z, 0.5f);
}

}  // namespace
