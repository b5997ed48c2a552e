// Colliders: the shapes that touch, trigger and stop rays. A collider belongs to the nearest rigid
// body up its object's hierarchy and is static when there is none. This header also holds what a
// collision-begins notification carries.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

class PhysicsWorld;
class RigidBody;
namespace physics {
struct ColliderRecord;
}

struct ContactPoint {
    Vec3 point{0.0f};         // world position, midway between the two surfaces
    Vec3 normal{0.0f};        // world, pointing from the other collider toward this one
    float separation = 0.0f;  // negative while the shapes overlap
};

// What each object learns when two colliders start touching. The pointers are valid during the
// notification; keep a Ref to hold on to anything longer.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    SceneObject* object = nullptr;     // the other collider's object
    RigidBody* body = nullptr;         // the body the other collider belongs to; null if static
    Collider* thisCollider = nullptr;  // the collider on this side that touched
    // This side's velocity minus the other's, as they were before the step that brought them
    // together.
    Vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

// The shape a collider stands for, in its object's local frame, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, ConvexHull };
    Kind kind = Kind::Box;
    Vec3 size{1.0f};                            // box
    float radius = 0.5f;                        // sphere
    const std::vector<Vec3>* points = nullptr;  // convex hull
};

class Collider : public Component {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    // The body this collider moves with: the nearest enabled rigid body on its object or above.
    RigidBody* attachedRigidBody() const;

    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Subclasses call this when their shape's values change.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend void registerPhysicsTypes();

    Vec3 center_{0.0f};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    physics::ColliderRecord* record_ = nullptr;
};

}  // namespace sw
