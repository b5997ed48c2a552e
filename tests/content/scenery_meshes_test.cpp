// The scenery modeller's files: the same bytes on every run as the build wrote, read back by the
// game's own mesh reader, faces outward as their normals say, and coast strips whose ends meet
// whichever strip lies next to them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "content/same_as_built.h"
#include "platform/render/mesh_asset.h"
#include "scenery/models.h"
#include "ships/glb.h"

namespace {

namespace fs = std::filesystem;

TEST(SceneryMeshes, AreTheSameBytesOnEveryRunAsTheBuildWrote) {
    content_test::expectSameAsBuilt(scenery::buildModels(), scenery::buildModels());
}

// Each test gets one model by name, written to bytes and parsed back by sw::parseMeshAsset, so the
// bodies check what the reader delivers and not what the modeller holds in memory.
class SceneryMesh : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        for (scenery::Model& m : scenery::buildModels()) {
            if (m.name == GetParam()) {
                std::string error;
                mesh_ = sw::parseMeshAsset(ships::glbBytes(m.mesh, m.name), m.name, error);
                // A fatal failure in SetUp keeps the test body from running, so the bodies use
                // mesh_ without a null check.
                ASSERT_NE(mesh_, nullptr) << error;
                return;
            }
        }
        FAIL() << "no model " << GetParam();
    }
    std::shared_ptr<const sw::MeshAsset> mesh_;
};

TEST_P(SceneryMesh, FacesOutwardAsItsNormalsSay) {
    for (const sw::MeshPrimitive& p : mesh_->primitives) {
        for (size_t i = 0; i < p.indices.size(); i += 3) {
            const uint32_t a = p.indices[i], b = p.indices[i + 1], c = p.indices[i + 2];
            const sw::Vec3 face =
                glm::cross(p.positions[b] - p.positions[a], p.positions[c] - p.positions[a]);
            // The cross product follows the winding: corners (0,0,0), (1,0,0), (0,1,0) give
            // (0,0,1). The strict comparison also fails a triangle without area, whose product is
            // zero.
            ASSERT_GT(glm::dot(face, p.normals[a] + p.normals[b] + p.normals[c]), 0.0f)
                << GetParam() << " triangle " << i / 3;
        }
    }
}

TEST_P(SceneryMesh, KeepsToATriangleCountASoftwareRasteriserCanDrawManyTimes) {
    EXPECT_LE(mesh_->triangleCount(), 2000u) << GetParam();
}

// The names must match the models' own exactly, or SetUp fails. A new model is checked only once
// it is listed here.
INSTANTIATE_TEST_SUITE_P(EveryModel, SceneryMesh,
                         testing::Values("Coast1", "Coast2", "Quay", "Warehouse1", "Warehouse2",
                                         "Warehouse3", "Crane", "Island1", "Island2", "Island3",
                                         "Island4", "Lighthouse", "Platform"));

// The points of a coast strip's end (x = ±32): where the next strip in the row must carry on.
std::set<std::pair<float, float>> endOf(const std::string& name, float x) {
    // The set drops repeats and order, so two ends compare by their points even if the vertices
    // are split or listed differently. Only vertices exactly at x count; z and y are kept in whole
    // hundredths, 1.234 as 123, to absorb small rounding differences.
    std::set<std::pair<float, float>> out;
    for (scenery::Model& m : scenery::buildModels()) {
        if (m.name != name)
            continue;
        for (const ships::Part& part : m.mesh.parts())
            for (const ships::Vertex& v : part.vertices)
                if (v.position.x == x)
                    out.insert(
                        {std::round(v.position.z * 100.0f), std::round(v.position.y * 100.0f)});
    }
    return out;
}

TEST(CoastStrips, EndsMeetWhicheverNaturalStripLiesNext) {
    const float end = scenery::kStripHalfLength;
    for (const char* left : {"Coast1", "Coast2"}) {
        for (const char* right : {"Coast1", "Coast2"}) {
            const auto a = endOf(left, end), b = endOf(right, -end);
            // Two empty sets would compare equal, so a strip that stops short of its end has to
            // fail here.
            EXPECT_FALSE(a.empty());
            EXPECT_EQ(a, b) << left << "'s end and " << right << "'s start";
        }
    }
}

}  // namespace
