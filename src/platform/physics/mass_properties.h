// The mass frame of a body from its colliders at uniform density: the centre of mass, the
// principal axes and the principal moments of inertia. Internal to the physics module.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace sw::physics {

// One collider as placed in its body's object frame, with its object's scale applied.
struct MassPart {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 size{1.0f};      // a box's extents; for a convex hull, those of its bounding box
    float radius = 0.5f;  // a sphere's
    Vec3 position{0.0f};  // the shape's centre
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct MassFrame {
    Vec3 center{0.0f};
    Quat axes{1.0f, 0.0f, 0.0f, 0.0f};  // principal axes in the object's frame
    Vec3 inertia{1.0f};                 // principal moments
};

// The mass shared out by volume (equally when every volume is 0). Without parts: the centre at
// the origin and the inertia of a unit cube of that mass.
MassFrame massFrame(const std::vector<MassPart>& parts, float mass);

}  // namespace sw::physics
