// Reading mesh assets from glTF 2.0 binary files: primitives with their colours and emission,
// glTF's axes turned into the engine's (mirrored in x, triangles still facing out), node
// transforms, bounds and the convex hull; and damaged files refused with one line, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/glb_builder.h"
#include "platform/render/mesh_asset.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The shipped fixture: a hull box from (−1, 0, −2) to (1, 1, 2) in glTF's axes, red (linear
// 0.8, 0.1, 0.1), with vertex colours white on top and grey (linear 0.5) below; on it a lamp box
// from (0.25, 1, 1) to (0.75, 1.5, 1.5) in green (linear 0.1, 0.8, 0.1) that glows green
// (0, 1, 0) and has no normals. Written by GlbWriter from these values.
const fs::path kTwoTone = fs::path(SEAWARD_FIXTURES) / "meshes" / "TwoTone.glb";

// glTF's linear 0.1, 0.5 and 0.8 as display (sRGB) values.
constexpr float kDisplay01 = 0.349190f;
constexpr float kDisplay05 = 0.735357f;
constexpr float kDisplay08 = 0.906332f;

std::vector<uint8_t> fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Vec3 lowest(const std::vector<Vec3>& points) {
    Vec3 lo(1e9f);
    for (Vec3 p : points)
        lo = glm::min(lo, p);
    return lo;
}

Vec3 highest(const std::vector<Vec3>& points) {
    Vec3 hi(-1e9f);
    for (Vec3 p : points)
        hi = glm::max(hi, p);
    return hi;
}

void expectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-5f)
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ")";
}

// The enclosed volume by the divergence theorem: positive only when every triangle's front, by
// the engine's (b − a) × (c − a), faces out, as back-face culling needs.
double signedVolume(const MeshPrimitive& p) {
    double volume = 0.0;
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3)
        volume += glm::dot(p.positions[p.indices[i]], glm::cross(p.positions[p.indices[i + 1]],
                                                                 p.positions[p.indices[i + 2]])) /
                  6.0;
    return volume;
}

// Every triangle's front agrees with the normals at its corners.
void expectFrontsAgreeWithNormals(const MeshPrimitive& p, const std::string& what) {
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        const uint32_t a = p.indices[i], b = p.indices[i + 1], c = p.indices[i + 2];
        Vec3 face = glm::cross(p.positions[b] - p.positions[a], p.positions[c] - p.positions[a]);
        ASSERT_GT(glm::dot(face, p.normals[a] + p.normals[b] + p.normals[c]), 0.0f)
            << what << ": triangle " << i / 3;
    }
}

std::shared_ptr<const MeshAsset> parse(const std::vector<uint8_t>& bytes, std::string& error) {
    return parseMeshAsset(bytes, "test.glb", error);
}

TEST(MeshAsset, TheFixtureReadsAsTwoPrimitivesInTheEnginesAxes) {
    std::string error;
    auto mesh = readMeshAsset(kTwoTone, error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->primitives.size(), 2u);
    const MeshPrimitive& hull = mesh->primitives[0];
    const MeshPrimitive& lamp = mesh->primitives[1];

    EXPECT_NEAR(hull.baseColor.r, kDisplay08, 1e-5f);
    EXPECT_NEAR(hull.baseColor.g, kDisplay01, 1e-5f);
    EXPECT_EQ(hull.baseColor.a, 1.0f);
    expectNear(hull.emission, Vec3(0.0f), "hull emission");
    EXPECT_NEAR(lamp.baseColor.g, kDisplay08, 1e-5f);
    expectNear(lamp.emission, Vec3(0, 1, 0), "lamp emission");
    EXPECT_FALSE(hull.blend);
    EXPECT_FALSE(hull.doubleSided);

    // Vertex colours follow their vertices: white on top, grey below.
    ASSERT_EQ(hull.colors.size(), hull.positions.size());
    for (size_t i = 0; i < hull.positions.size(); ++i)
        EXPECT_NEAR(hull.colors[i].r, hull.positions[i].y > 0.5f ? 1.0f : kDisplay05, 1e-5f) << i;
    // Without colours in the file, white.
    for (Vec4 c : lamp.colors)
        EXPECT_EQ(c, Vec4(1.0f));

    // The lamp sits on the asset's left (glTF +x), which is the engine's −x.
    expectNear(lowest(lamp.positions), Vec3(-0.75f, 1.0f, 1.0f), "lamp low corner");
    expectNear(highest(lamp.positions), Vec3(-0.25f, 1.5f, 1.5f), "lamp high corner");
    expectNear(mesh->boundsMin(), Vec3(-1, 0, -2), "bounds min");
    expectNear(mesh->boundsMax(), Vec3(1, 1.5f, 2), "bounds max");
    EXPECT_NEAR(mesh->radius(), std::sqrt(6.0f), 1e-5f);  // a top corner of the hull box

    // Both boxes close with their fronts outward; the lamp's normals were made flat.
    EXPECT_NEAR(signedVolume(hull), 8.0, 1e-4);
    EXPECT_NEAR(signedVolume(lamp), 0.125, 1e-5);
    expectFrontsAgreeWithNormals(hull, "hull");
    expectFrontsAgreeWithNormals(lamp, "lamp");
    ASSERT_EQ(lamp.normals.size(), lamp.positions.size());
    for (Vec3 n : lamp.normals)
        EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1.0f, 1e-5f);
    EXPECT_EQ(mesh->triangleCount(), 24u);
}

TEST(MeshAsset, TheHullKeepsOnlyTheOutermostCorners) {
    std::string error;
    auto mesh = readMeshAsset(kTwoTone, error);
    ASSERT_TRUE(mesh) << error;
    // The hull box's eight corners and the lamp's four top ones; the lamp's foot lies in the
    // hull's top face and every duplicate is gone.
    const std::vector<Vec3>& hull = mesh->hullPoints();
    EXPECT_EQ(hull.size(), 12u);
    expectNear(lowest(hull), mesh->boundsMin(), "hull min");
    expectNear(highest(hull), mesh->boundsMax(), "hull max");
    int lampTops = 0;
    for (Vec3 p : hull)
        if (std::fabs(p.y - 1.5f) < 1e-5f) {
            ++lampTops;
            EXPECT_LT(p.x, 0.0f);
        }
    EXPECT_EQ(lampTops, 4);
}

TEST(MeshAsset, NodesPlaceTheirMeshesAndMirroringNodesKeepFrontsOutward) {
    struct Case {
        const char* what;
        json node;
        Vec3 lo, hi;  // the unit box's bounds afterwards, in the engine's axes
    };
    const Case cases[] = {
        {"moved", {{"translation", {1, 2, 3}}}, {-2, 2, 3}, {-1, 3, 4}},
        {"turned a quarter about y",
         {{"rotation", {0, 0.70710678, 0, 0.70710678}}},
         {-1, 0, -1},
         {0, 1, 0}},
        {"mirrored in x", {{"scale", {-1, 1, 1}}}, {0, 0, 0}, {1, 1, 1}},
        {"by matrix, doubled",
         {{"matrix", {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}}},
         {-2, 0, 0},
         {0, 2, 2}},
    };
    for (const Case& c : cases) {
        GlbWriter w;
        auto bytes = w.bytes({glbBox({0, 0, 0}, {1, 1, 1})}, [&](json& doc) {
            // The mesh hangs under a parent node, so that transforms pass down the tree too.
            json child = c.node;
            child["mesh"] = 0;
            doc["nodes"] = json::array({json{{"children", {1}}}, child});
        });
        std::string error;
        auto mesh = parse(bytes, error);
        ASSERT_TRUE(mesh) << c.what << ": " << error;
        expectNear(mesh->boundsMin(), c.lo, std::string(c.what) + " min");
        expectNear(mesh->boundsMax(), c.hi, std::string(c.what) + " max");
        EXPECT_GT(signedVolume(mesh->primitives[0]), 0.0) << c.what;
        expectFrontsAgreeWithNormals(mesh->primitives[0], c.what);
    }
}

TEST(MeshAsset, MaterialsBlendGlowAndShowBothSidesAsTheFileSays) {
    GlbPrimitive glass = glbBox({0, 0, 0}, {1, 1, 1});
    glass.alphaMode = "BLEND";
    glass.baseColor = {0.5f, 0.6f, 0.7f, 0.4f};
    glass.doubleSided = true;
    GlbPrimitive light = glbBox({0, 1, 0}, {1, 2, 1});
    light.emission = {1.0f, 0.5f, 0.0f};
    GlbPrimitive plain = glbBox({0, 2, 0}, {1, 3, 1});
    GlbWriter w;
    auto bytes = w.bytes({glass, light, plain}, [](json& doc) {
        doc["extensionsUsed"] = {"KHR_materials_emissive_strength"};
        doc["materials"][1]["extensions"] = {
            {"KHR_materials_emissive_strength", {{"emissiveStrength", 4.0}}}};
        doc["meshes"][0]["primitives"][2].erase("material");
    });
    std::string error;
    auto mesh = parse(bytes, error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->primitives.size(), 3u);
    EXPECT_TRUE(mesh->primitives[0].blend);
    EXPECT_TRUE(mesh->primitives[0].doubleSided);
    EXPECT_NEAR(mesh->primitives[0].baseColor.a, 0.4f, 1e-6f);  // alpha is no colour: kept
    // The strength scales the display colour.
    expectNear(mesh->primitives[1].emission, Vec3(4.0f, 4.0f * kDisplay05, 0.0f),
               "strong emission");
    // No material: glTF's default, plain white.
    EXPECT_EQ(mesh->primitives[2].baseColor, Vec4(1.0f));
    expectNear(mesh->primitives[2].emission, Vec3(0.0f), "default emission");
    EXPECT_TRUE(mesh->anyBlend());
    EXPECT_TRUE(mesh->anyDoubleSided());

    // An extension written wrongly is passed over.
    auto odd = w.bytes({light}, [](json& doc) {
        doc["materials"][0]["extensions"] = {{"KHR_materials_emissive_strength", 5}};
    });
    mesh = parse(odd, error);
    ASSERT_TRUE(mesh) << error;
    expectNear(mesh->primitives[0].emission, Vec3(1.0f, kDisplay05, 0.0f), "plain emission");
}

TEST(MeshAsset, DamagedFilesAreRefusedWithOneLineNamingTheFile) {
    using Edit = std::function<void(json&)>;
    struct Case {
        const char* what;
        Edit edit;
        const char* problem;  // a part of the message
    };
    const Case cases[] = {
        {"an accessor longer than its view", [](json& d) { d["accessors"][0]["count"] = 1000; },
         "reaches past its buffer view"},
        {"a view past its buffer", [](json& d) { d["bufferViews"][0]["byteOffset"] = 100000; },
         "reaches past its buffer"},
        {"an index past the last vertex",
         [](json& d) {
             d["accessors"][0]["count"] = 4;
             d["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
         },
         "past the last"},
        {"normals for fewer vertices", [](json& d) { d["accessors"][1]["count"] = 3; },
         "NORMAL has 3 elements for 24 vertices"},
        {"no positions",
         [](json& d) { d["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
         "no POSITION"},
        {"positions of two numbers", [](json& d) { d["accessors"][0]["type"] = "VEC2"; },
         "three floats"},
        {"lines, not triangles", [](json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; },
         "not made of triangles"},
        {"a required extension",
         [](json& d) {
             d["extensionsUsed"] = {"KHR_draco_mesh_compression"};
             d["extensionsRequired"] = {"KHR_draco_mesh_compression"};
         },
         "KHR_draco_mesh_compression"},
        {"a buffer in another file", [](json& d) { d["buffers"][0]["uri"] = "../../secret.bin"; },
         "secret.bin"},
        {"no scene",
         [](json& d) {
             d.erase("scene");
             d.erase("scenes");
         },
         "no scene"},
        {"a node that is its own child", [](json& d) { d["nodes"][0]["children"] = {0}; },
         "reached twice"},
        {"a material that does not exist",
         [](json& d) { d["meshes"][0]["primitives"][0]["material"] = 7; }, "material 7"},
        {"nothing to draw", [](json& d) { d["nodes"][0].erase("mesh"); }, "no triangles"},
        {"a mesh that does not exist", [](json& d) { d["nodes"][0]["mesh"] = 3; }, "mesh 3"},
        {"a scale past what floats hold",
         [](json& d) {
             d["nodes"][0]["scale"] = {1e300, 1, 1};
         },
         "out of finite space"},
    };
    for (const Case& c : cases) {
        GlbWriter w;
        auto bytes = w.bytes({glbBox({0, 0, 0}, {1, 1, 1})}, c.edit);
        std::string error;
        EXPECT_FALSE(parse(bytes, error)) << c.what;
        EXPECT_EQ(error.rfind("test.glb: ", 0), 0u) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
    }

    const std::vector<std::pair<const char*, std::vector<uint8_t>>> containers = {
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"no bytes", {}},
        {"a JSON glTF, not the binary kind", {'{', '"', 'a', '"', ':', '1', '}', ' '}},
    };
    for (const auto& [what, bytes] : containers) {
        std::string error;
        EXPECT_FALSE(parse(bytes, error)) << what;
        EXPECT_EQ(error.rfind("test.glb: not a readable glTF 2.0 binary file", 0), 0u)
            << what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << what << ": " << error;
    }

    std::string error;
    EXPECT_FALSE(readMeshAsset(fs::path(SEAWARD_FIXTURES) / "meshes" / "Nowhere.glb", error));
    EXPECT_NE(error.find("Nowhere.glb: cannot be opened"), std::string::npos) << error;
}

TEST(MeshAsset, ADeepTreeOfNodesIsReadWithoutRunningOutOfStack) {
    constexpr int kDepth = 50000;
    GlbWriter w;
    auto bytes = w.bytes({glbBox({0, 0, 0}, {1, 1, 1})}, [](json& doc) {
        json nodes = json::array();
        for (int i = 0; i + 1 < kDepth; ++i)
            nodes.push_back({{"children", {i + 1}}, {"translation", {0, 1, 0}}});
        nodes.push_back({{"mesh", 0}});
        doc["nodes"] = nodes;
    });
    std::string error;
    auto mesh = parse(bytes, error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_NEAR(mesh->boundsMin().y, kDepth - 1.0f, 1e-3f);  // each node lifts it by 1
}

// Every shortened copy of a good file, and every copy with one byte spoiled, is refused or read;
// none is read out of bounds (which the sanitizer build would catch).
TEST(MeshAsset, DamagedCopiesOfAGoodFileNeverCrashTheReader) {
    const std::vector<uint8_t> good = fileBytes(kTwoTone);
    ASSERT_GT(good.size(), 1000u);
    int refused = 0;
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error;
        if (!parse(cut, error))
            ++refused;
    }
    EXPECT_EQ(refused, static_cast<int>(good.size()));  // no part of a file is a whole one
    for (size_t i = 0; i < good.size(); ++i) {
        std::vector<uint8_t> spoiled = good;
        spoiled[i] ^= 0xA5;
        std::string error;
        auto mesh = parse(spoiled, error);
        EXPECT_TRUE(mesh || !error.empty()) << "byte " << i;
    }
}

}  // namespace
}  // namespace sw::test
