/*
 * Feeds collider shapes to the physics world and keeps it informed of edits. Enabling registers
 * the collider and stores the world pointer, and disabling reverses both. In between, each setter
 * stores its value first and then calls shapeChanged(), so the world is told once the new state is
 * readable through shape().
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_asset.h"

namespace sw {

void Collider::setCenter(Vec3 center) {
    center_ = center;
    shapeChanged();
}

void Collider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    // A trigger takes no share of its body's mass.
    shapeChanged();
}

// The nearest active body wins, starting at the collider's own object: a disabled body there is
// passed over for an enabled one on a parent.
RigidBody* Collider::attachedRigidBody() const {
    for (const SceneObject* o = &object(); o; o = o->parent())
        for (auto* body : o->getComponents<RigidBody>())
            if (body->isActiveAndEnabled())
                return body;
    return nullptr;
}

void Collider::onEnable() {
    world_ = &engine().service<PhysicsWorld>();
    world_->add(*this);
}

void Collider::onDisable() {
    if (world_)
        world_->remove(*this);
    world_ = nullptr;
}

// Without a world the edit is only stored; onEnable() later adds the collider with its current
// values.
void Collider::shapeChanged() {
    if (world_)
        world_->changed(*this);
}

void BoxCollider::setSize(Vec3 size) {
    if (size.x < 0 || size.y < 0 || size.z < 0)
        Log::line("The box collider of \"" + object().name() +
                  "\" was given a negative size; its absolute value is used");
    // Taken per axis: (-2, 1, -3) becomes (2, 1, 3).
    size_ = glm::abs(size);
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

void SphereCollider::setRadius(float radius) {
    if (radius < 0)
        Log::line("The sphere collider of \"" + object().name() +
                  "\" was given a negative radius; its absolute value is used");
    radius_ = std::abs(radius);
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

// A mesh takes precedence over own vertices; each setter drops the other source, so
// setMesh(nullptr) leaves no points.
const std::vector<Vec3>& MeshCollider::vertices() const {
    return mesh_ ? mesh_->hullPoints() : vertices_;
}

void MeshCollider::setVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    mesh_.reset();
    shapeChanged();
}

void MeshCollider::setMesh(std::shared_ptr<const MeshAsset> mesh) {
    mesh_ = std::move(mesh);
    vertices_.clear();
    shapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::ConvexHull;
    // Borrowed, not copied: replacing the mesh can release these points.
    s.points = &vertices();
    return s;
}

}  // namespace sw
