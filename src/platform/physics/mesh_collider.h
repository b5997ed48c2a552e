// A convex mesh collider: the convex hull of its vertices (object-local, offset by `center`).
// Without vertices it takes no part in the world (with a log line).
#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace sw {

class MeshCollider : public Collider {
public:
    const std::vector<Vec3>& vertices() const { return vertices_; }
    void setVertices(std::vector<Vec3> vertices);

    ColliderShape shape() const override;

private:
    friend void registerPhysicsTypes();

    std::vector<Vec3> vertices_;
};

}  // namespace sw
