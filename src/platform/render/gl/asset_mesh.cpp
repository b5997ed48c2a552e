/*
 * Flattens the primitives of a mesh, in their order, into one shared vertex list and one shared
 * index list.
 */
#include "platform/render/gl/asset_mesh.h"

#include "platform/render/mesh_asset.h"

namespace sw::gl {

AssetMeshData assetMesh(const MeshAsset& mesh) {
    AssetMeshData out;
    out.vertices.reserve(mesh.vertexCount());
    out.indices.reserve(mesh.triangleCount() * 3);
    for (const MeshPrimitive& p : mesh.primitives) {
        // Each primitive's indices start at 0; after a first primitive of 10 vertices, index 2 of
        // the second becomes 12.
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (size_t i = 0; i < p.positions.size(); ++i) {
            Vec4 color = p.baseColor * p.colors[i];
            if (!p.blend)
                color.a = 1.0f;
            out.vertices.push_back({p.positions[i], p.normals[i], color, p.emission});
        }
        for (uint32_t i : p.indices)
            out.indices.push_back(base + i);
    }
    return out;
}

}  // namespace sw::gl
