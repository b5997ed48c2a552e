/*
 * Describes each physics component to the type registry: its name in scene data and the members
 * its authored fields fill. The collider kinds first get their shared fields through one helper,
 * then add those of their own shape.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/type_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_asset.h"

namespace sw {

void registerPhysicsTypes() {
    registerType<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass_)
        .field("drag", &RigidBody::drag_)
        .field("angularDrag", &RigidBody::angularDrag_)
        .field("useGravity", &RigidBody::useGravity_)
        .field("isKinematic", &RigidBody::isKinematic_)
        .field("maxAngularVelocity", &RigidBody::maxAngularVelocity_);

    // The fields every collider kind shares.
    auto colliderFields = []<class T>(TypeBuilder<T> t) {
        // Both members are declared in Collider, so their pointers have Collider's type; the casts
        // turn them into pointers to members of T, the type being registered.
        return t.field("center", static_cast<Vec3 T::*>(&Collider::center_))
            .field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger_));
    };
    auto box = registerType<BoxCollider>("BoxCollider");
    colliderFields(box).field("size", &BoxCollider::size_);
    auto sphere = registerType<SphereCollider>("SphereCollider");
    colliderFields(sphere).field("radius", &SphereCollider::radius_);
    auto mesh = registerType<MeshCollider>("MeshCollider");
    // Scene data may carry both fields at once, unlike the setters, where one replaces the other.
    colliderFields(mesh)
        .field("vertices", &MeshCollider::vertices_)
        .field("mesh", &MeshCollider::mesh_);
}

}  // namespace sw
