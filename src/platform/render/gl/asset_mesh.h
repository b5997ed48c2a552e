// Internal to the GL renderer: a mesh asset laid out for the GPU as one vertex and one index
// buffer, so that a whole mesh, every primitive of it, is one draw. Each vertex carries its
// primitive's look: the base colour times the vertex colour (alpha only where the material
// blends; opaque materials are fully opaque, as glTF has it) and the emission.
// Separate from the GL upload so that tests can check the layout.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace sw {
class MeshAsset;
}

namespace sw::gl {

struct AssetVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec4 color{1.0f};
    Vec3 emission{0.0f};
};

struct AssetMeshData {
    std::vector<AssetVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, into `vertices`
};

AssetMeshData assetMesh(const MeshAsset& mesh);

}  // namespace sw::gl
