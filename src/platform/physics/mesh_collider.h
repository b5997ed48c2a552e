// A convex mesh collider: the convex hull of its vertices (object-local, offset by `center`). The
// vertices may come from a mesh asset ("mesh": "<Name>" in scene data): then they are the corners
// of that mesh's convex hull, and any authored vertices are not used. Without vertices it takes
// no part in the world (with a log line).
#pragma once

#include <memory>
#include <vector>

#include "platform/physics/collider.h"

namespace sw {

class MeshAsset;

class MeshCollider : public Collider {
public:
    // The mesh's hull corners when it has a mesh, else the vertices given.
    const std::vector<Vec3>& vertices() const;
    // Given vertices replace the mesh, and a mesh replaces given vertices.
    void setVertices(std::vector<Vec3> vertices);
    const std::shared_ptr<const MeshAsset>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const MeshAsset> mesh);

    ColliderShape shape() const override;

private:
    friend void registerPhysicsTypes();

    std::vector<Vec3> vertices_;
    std::shared_ptr<const MeshAsset> mesh_;
};

}  // namespace sw
