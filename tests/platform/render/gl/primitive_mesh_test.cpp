// The primitive shapes' meshes: the sizes the renderer declares, outward winding (which back-face
// culling relies on), unit normals, and bounds inside the renderer's bounding sphere (which the
// visibility test relies on).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/gl/primitive_mesh.h"

namespace sw::gl {
namespace {

struct ShapeCase {
    PrimitiveShape shape;
    const char* name;
    Vec3 min, max;  // extents
    float volume;   // of the closed shapes; the plane's area instead
};

constexpr float kPi = 3.14159265f;

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, HaveTheDeclaredExtents) {
    const ShapeCase& c = GetParam();
    MeshData m = primitiveMesh(c.shape);
    ASSERT_FALSE(m.vertices.empty());
    Vec3 lo(1e9f), hi(-1e9f);
    for (auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], c.min[k], 1e-4f) << c.name << " axis " << k;
        EXPECT_NEAR(hi[k], c.max[k], 1e-4f) << c.name << " axis " << k;
    }
}

TEST_P(Shapes, WindOutwardWithUnitNormals) {
    const ShapeCase& c = GetParam();
    MeshData m = primitiveMesh(c.shape);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (auto& v : m.vertices)
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
    // The volume by the divergence theorem comes out positive only when every face winds with
    // its outward side as the front; a face wound the other way subtracts.
    double volume = 0.0, area = 0.0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& d = m.vertices[m.indices[i + 2]];
        Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
            << c.name << ": triangle " << i / 3 << " winds against its normals";
        volume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0;
        area += glm::length(face) / 2.0;
    }
    if (c.shape == PrimitiveShape::Plane) {
        EXPECT_NEAR(area, c.volume, 1e-3) << c.name;
    } else {
        // Inscribed facets hold a little less than the round shape, never more.
        EXPECT_GT(volume, c.volume * 0.92) << c.name;
        EXPECT_LE(volume, c.volume * 1.0001) << c.name;
    }
}

TEST_P(Shapes, FitInsideTheRenderersBoundingSphere) {
    const ShapeCase& c = GetParam();
    Engine engine;
    auto& r = engine.scene().create("Shape").addComponent<MeshRenderer>();
    r.setShape(c.shape);
    const float radius = r.worldBounds().radius;
    float farthest = 0.0f;
    for (auto& v : primitiveMesh(c.shape).vertices)
        farthest = std::max(farthest, glm::length(v.position));
    EXPECT_LE(farthest, radius + 1e-4f) << c.name << ": drawn beyond the sphere that culls it";
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, Shapes,
    ::testing::Values(
        ShapeCase{PrimitiveShape::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f},
        ShapeCase{PrimitiveShape::Sphere,
                  "sphere",
                  {-0.5f, -0.5f, -0.5f},
                  {0.5f, 0.5f, 0.5f},
                  kPi / 6.0f},
        ShapeCase{PrimitiveShape::Cylinder,
                  "cylinder",
                  {-0.5f, -1.0f, -0.5f},
                  {0.5f, 1.0f, 0.5f},
                  kPi * 0.25f * 2.0f},
        ShapeCase{PrimitiveShape::Cone,
                  "cone",
                  {-0.5f, -0.5f, -0.5f},
                  {0.5f, 0.5f, 0.5f},
                  kPi * 0.25f / 3.0f},
        ShapeCase{PrimitiveShape::Capsule,
                  "capsule",
                  {-0.5f, -1.0f, -0.5f},
                  {0.5f, 1.0f, 0.5f},
                  kPi * 0.25f + kPi / 6.0f},
        ShapeCase{
            PrimitiveShape::Plane, "plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, 100.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw::gl
