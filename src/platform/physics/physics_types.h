// Registers the physics component types (RigidBody, BoxCollider, SphereCollider, MeshCollider)
// and their authored fields with the scene loader.
#pragma once

namespace sw {

void registerPhysicsTypes();

}  // namespace sw
