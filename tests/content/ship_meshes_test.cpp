// The ship modeller's files: the same bytes on every run, readable glTF with the primitives the
// game expects, the navigation lights on their proper sides and the hull inside its template's
// footprint. Read back with tinygltf, not with the modeller's own code. In glTF's frame the
// ship's port side is +x (the game mirrors x on reading).
#include <gtest/gtest.h>

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/same_as_built.h"
#include "ships/glb.h"
#include "ships/ships.h"

namespace {

namespace fs = std::filesystem;
using Vec = std::array<float, 3>;

// The values of a float VEC3 accessor.
std::vector<Vec> vectors(const tinygltf::Model& model, int accessor) {
    // tinygltf marks an absent index with -1, which the cast turns into a huge number, so at()
    // throws instead of reading out of range.
    const tinygltf::Accessor& a = model.accessors.at(static_cast<size_t>(accessor));
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<size_t>(a.bufferView));
    const auto& data = model.buffers.at(static_cast<size_t>(view.buffer)).data;
    EXPECT_EQ(a.componentType, TINYGLTF_COMPONENT_TYPE_FLOAT);
    EXPECT_EQ(a.type, TINYGLTF_TYPE_VEC3);
    std::vector<Vec> out(a.count);
    // The view's offset counts from the start of the buffer and the accessor's from the start of
    // the view. The copy below takes the vectors as packed 12 bytes apart, so 24 of them fill 288
    // bytes.
    const size_t offset = view.byteOffset + a.byteOffset;
    EXPECT_LE(offset + a.count * sizeof(Vec), data.size());
    std::memcpy(out.data(), data.data() + offset, a.count * sizeof(Vec));
    return out;
}

std::vector<uint32_t> indices(const tinygltf::Model& model, int accessor) {
    const tinygltf::Accessor& a = model.accessors.at(static_cast<size_t>(accessor));
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<size_t>(a.bufferView));
    const uint8_t* data =
        model.buffers.at(static_cast<size_t>(view.buffer)).data.data() + view.byteOffset;
    std::vector<uint32_t> out;
    for (size_t i = 0; i < a.count; ++i) {
        // Indices come in 16 or 32 bits; both are widened to 32 so that callers handle one type.
        // memcpy is used because a byte buffer promises no alignment for wider reads.
        if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t v;
            std::memcpy(&v, data + 2 * i, 2);
            out.push_back(v);
        } else {
            uint32_t v;
            std::memcpy(&v, data + 4 * i, 4);
            out.push_back(v);
        }
    }
    return out;
}

struct Primitive {
    std::string material;
    std::vector<double> emission;
    std::vector<Vec> positions;
    std::vector<Vec> normals;
    std::vector<uint32_t> indices;
};

// Returns one entry for each primitive of the file's single mesh, or an empty list when loading
// fails or the mesh count is not one. SetUp turns the empty list into a fatal failure.
std::vector<Primitive> readShip(const std::vector<uint8_t>& bytes, const std::string& name) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error, warning;
    const bool ok = loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                                static_cast<unsigned>(bytes.size()));
    EXPECT_TRUE(ok) << name << ": " << error;
    // A file that loads but draws a warning from the reader fails too.
    EXPECT_EQ(warning, "") << name;
    EXPECT_EQ(model.meshes.size(), 1u) << name;
    std::vector<Primitive> out;
    // The EXPECT checks above record a failure and carry on, so this return is what keeps
    // meshes[0] from being read when there is no mesh.
    if (!ok || model.meshes.size() != 1) {
        return out;
    }
    for (const tinygltf::Primitive& p : model.meshes[0].primitives) {
        EXPECT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
        const tinygltf::Material& m = model.materials.at(static_cast<size_t>(p.material));
        // The values fill Primitive by position, so their order must stay that of its fields.
        out.push_back({m.name, m.emissiveFactor, vectors(model, p.attributes.at("POSITION")),
                       vectors(model, p.attributes.at("NORMAL")), indices(model, p.indices)});
    }
    return out;
}

Vec sub(Vec a, Vec b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec cross(Vec a, Vec b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dot(Vec a, Vec b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

TEST(ShipMeshes, AreTheSameBytesOnEveryRunAsTheBuildWrote) {
    const std::vector<ships::ShipModel> first = ships::buildShips();
    // The count is pinned because the parameterised tests below run over indices 0 to 5 only; a
    // seventh ship would otherwise go unchecked there.
    ASSERT_EQ(first.size(), 6u);
    content_test::expectSameAsBuilt(first, ships::buildShips());
}

// Width and length are halved because the hull is measured both ways from the origin; height stays
// whole. A collider size of 8, 5, 30 becomes 4, 5, 15.
struct Footprint {
    float halfWidth, height, halfLength;
};

// The BoxCollider of the ship's template.
Footprint footprint(const std::string& name) {
    std::ifstream in(fs::path(SEAWARD_ASSETS) / "prefabs" / (name + ".json"));
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& c : doc.at("object").at("components")) {
        if (c.at("type") == "BoxCollider") {
            const auto& size = c.at("size");
            return {size[0].get<float>() / 2, size[1].get<float>(), size[2].get<float>() / 2};
        }
    }
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // and a zero footprint is returned.
    ADD_FAILURE() << name << " has no BoxCollider";
    return {};
}

class ShipMesh : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        name_ = "Ship" + std::to_string(GetParam());
        const std::vector<ships::ShipModel> all = ships::buildShips();
        const ships::ShipModel& ship = all.at(static_cast<size_t>(GetParam()));
        // The list's order is part of the check: the ship at index 3 must be called Ship3, since
        // the template is later looked up by the same name.
        ASSERT_EQ(ship.name, name_);
        primitives_ = readShip(ships::glbBytes(ship.mesh, ship.name), name_);
        ASSERT_FALSE(primitives_.empty());
    }

    // Gives the first primitive with this material, or null. The pointer leads into primitives_,
    // so it holds as long as the fixture does.
    const Primitive* find(const std::string& material) const {
        for (const Primitive& p : primitives_) {
            if (p.material == material) {
                return &p;
            }
        }
        return nullptr;
    }

    std::string name_;
    std::vector<Primitive> primitives_;
};

TEST_P(ShipMesh, HasItsPartsEachWithItsOwnMaterial) {
    size_t triangles = 0;
    std::vector<std::string> names;
    for (const Primitive& p : primitives_) {
        EXPECT_EQ(p.positions.size(), p.normals.size()) << p.material;
        EXPECT_EQ(p.indices.size() % 3, 0u) << p.material;
        EXPECT_FALSE(p.indices.empty()) << p.material;
        for (uint32_t i : p.indices) {
            // Fatal, since an index past the end makes the rest of the primitive meaningless.
            ASSERT_LT(i, p.positions.size()) << p.material;
        }
        triangles += p.indices.size() / 3;
        names.push_back(p.material);
    }
    for (const char* part : {"Hull", "Deck", "House", "Glass", "Antifouling", "PortLight",
                             "StarboardLight", "MastheadLight"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), part), names.end()) << name_ << " " << part;
    }
    // Sorting puts equal names side by side, so adjacent_find finds any material used by two
    // primitives. Without that rule find() would see only the first of them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << name_;
    // Software rasterisers draw the game too.
    EXPECT_LE(triangles, 3000u) << name_;
}

TEST_P(ShipMesh, FacesOutwardAsItsNormalsSay) {
    for (const Primitive& p : primitives_) {
        for (size_t i = 0; i < p.indices.size(); i += 3) {
            const uint32_t a = p.indices[i], b = p.indices[i + 1], c = p.indices[i + 2];
            const Vec face =
                cross(sub(p.positions[b], p.positions[a]), sub(p.positions[c], p.positions[a]));
            const Vec normal{p.normals[a][0] + p.normals[b][0] + p.normals[c][0],
                             p.normals[a][1] + p.normals[b][1] + p.normals[c][1],
                             p.normals[a][2] + p.normals[b][2] + p.normals[c][2]};
            // The three corner normals are summed, so a smoothly shaded triangle is judged by
            // their common direction. Zero fails as well, which catches triangles without area.
            ASSERT_GT(dot(face, normal), 0.0f)
                << name_ << " " << p.material << " triangle " << i / 3;
        }
    }
}

TEST_P(ShipMesh, ShowsRedToPortGreenToStarboardAndWhiteOnTop) {
    struct Light {
        const char* material;
        int side;  // of glTF's x: +1 port, −1 starboard, 0 on the centre line
    };
    // The highest point of the whole ship has to be known before the loop over the lights, which
    // compares the masthead light with it.
    float top = std::numeric_limits<float>::lowest();
    for (const Primitive& p : primitives_) {
        for (const Vec& v : p.positions) {
            top = std::max(top, v[1]);
        }
    }
    for (const Light& light :
         {Light{"PortLight", 1}, Light{"StarboardLight", -1}, Light{"MastheadLight", 0}}) {
        const Primitive* p = find(light.material);
        ASSERT_NE(p, nullptr) << name_ << " " << light.material;
        ASSERT_EQ(p->emission.size(), 3u);
        EXPECT_GT(p->emission[0] + p->emission[1] + p->emission[2], 0.5) << light.material;
        float highest = std::numeric_limits<float>::lowest();
        for (const Vec& v : p->positions) {
            if (light.side != 0) {
                // Multiplying by the side lets one comparison serve both lights: a starboard
                // vertex at x = -2 gives 2 and passes, while one at x = 2 gives -2 and fails.
                EXPECT_GT(v[0] * static_cast<float>(light.side), 0.3f)
                    << name_ << " " << light.material;
            } else {
                EXPECT_LT(std::abs(v[0]), 0.2f) << name_;
            }
            highest = std::max(highest, v[1]);
        }
        if (light.side == 0) {
            EXPECT_NEAR(highest, top, 0.05f) << name_ << ": the masthead light is the top";
        }
    }
    // The sidelights glow in their own colours.
    EXPECT_GT(find("PortLight")->emission[0], find("PortLight")->emission[1]);
    // The lookups need no null check here, because the loop above has already asserted that each
    // light exists.
    EXPECT_GT(find("StarboardLight")->emission[1], find("StarboardLight")->emission[0]);
}

TEST_P(ShipMesh, FitsItsTemplatesFootprintAndFloatsAtItsWaterline) {
    const Footprint box = footprint(name_);
    constexpr float kMargin = 0.05f;
    for (const Primitive& p : primitives_) {
        for (const Vec& v : p.positions) {
            ASSERT_LE(std::abs(v[0]), box.halfWidth + kMargin) << name_ << " " << p.material;
            ASSERT_GE(v[1], -box.height / 2 - kMargin) << name_ << " " << p.material;
            // The stern at the box's end; the stem may run on by half the beam, as the bow
            // piece of the box-built ships did.
            ASSERT_GE(v[2], -box.halfLength - kMargin) << name_ << " " << p.material;
            // With a half length of 15 and a half width of 4, z may run from -15.05 to 19.05.
            ASSERT_LE(v[2], box.halfLength + box.halfWidth + kMargin) << name_ << " " << p.material;
        }
    }
    // The antifouling ends where the template floats: 40 % of the box's height under water.
    const Primitive* bottom = find("Antifouling");
    ASSERT_NE(bottom, nullptr);
    float waterline = std::numeric_limits<float>::lowest();
    for (const Vec& v : bottom->positions) {
        waterline = std::max(waterline, v[1]);
    }
    // With the box centred on the origin its bottom lies at -0.5 of the height, and 40 % more
    // brings the waterline to -0.1. A box 5 high has its bottom at -2.5 and floats at -0.5.
    EXPECT_NEAR(waterline, -0.1f * box.height, 0.01f) << name_;
}

// Range leaves out its upper end, so this runs ships 0 to 5.
INSTANTIATE_TEST_SUITE_P(EveryShip, ShipMesh, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Ship" + std::to_string(info.param);
                         });

}  // namespace
