// The triangle meshes of the primitive shapes that scene data declares, built on the CPU: positions
// and normals in the object's own units, and triangles wound so that the outward side is the front
// ((b − a) × (c − a), computed by the usual formula, points outward).
// Internal to the GL renderer; separate from the GL upload so that tests can check the shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace sw::gl {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle
};

// Sizes as the renderer declares them: a unit cube; a sphere of diameter 1; a cylinder and a
// capsule of diameter 1 and height 2 along y; a cone from a base of diameter 1 at y = −0.5 to its
// tip at y = 0.5; a plane of 10 × 10 in x and z facing up.
MeshData primitiveMesh(PrimitiveShape shape);

}  // namespace sw::gl
