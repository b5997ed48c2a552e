/*
 * Passes the public calls on to Impl, which holds the settings and does the simulation and the ray
 * casts. Bodies and colliders enter through add, which stores a record pointer in the component,
 * and leave through remove, which clears it. Changes in between only set dirty flags; the work
 * waits for a sync, which refresh() runs when structureDirty_ is set.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/log.h"
#include "platform/physics/world_state.h"

namespace sw {

// impl_ is declared before structureDirty_, so Impl is constructed before the flag gets its
// initial value and must not read it in its constructor.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : impl_(std::make_unique<Impl>(engine, structureDirty_)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    impl_->gravity = gravity;
}

namespace {

bool validLayer(int layer) {
    if (layer >= 0 && layer < kLayerCount)
        return true;
    Log::line("Layer " + std::to_string(layer) + " is out of 0 … 31");
    return false;
}

}  // namespace

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b))
        return;
    // Row a, bit b says whether the two layers collide. Both rows are written to keep the matrix
    // symmetric: ignoring 3 and 8 clears bit 8 of row 3 and bit 3 of row 8.
    auto& rows = impl_->collides;
    const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (ignore) {
        rows[ua] &= ~(1u << b);
        rows[ub] &= ~(1u << a);
    } else {
        rows[ua] |= 1u << b;
        rows[ub] |= 1u << a;
    }
    impl_->filtersDirty = true;
    impl_->structureDirty = true;
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (!validLayer(a) || !validLayer(b))
        return false;
    // One row is enough, since the pair's two bits are changed together.
    return (impl_->collides[static_cast<size_t>(a)] & (1u << b)) == 0;
}

bool PhysicsWorld::queriesHitTriggers() const {
    return impl_->queriesHitTriggers;
}

void PhysicsWorld::setQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers = hit;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask, TriggerQuery triggers) {
    return impl_->raycast(origin, direction, maxDistance, layerMask, triggers);
}

void PhysicsWorld::physicsStep(float dt) {
    impl_->step(dt);
}

void PhysicsWorld::add(RigidBody& body) {
    body.record_ = impl_->addBody(body);
}

void PhysicsWorld::remove(RigidBody& body) {
    // A component without a record is skipped, so a second remove does nothing.
    if (body.record_)
        impl_->removeBody(*body.record_);
    body.record_ = nullptr;
}

void PhysicsWorld::add(Collider& collider) {
    collider.record_ = impl_->addCollider(collider);
}

void PhysicsWorld::remove(Collider& collider) {
    if (collider.record_)
        impl_->removeCollider(*collider.record_);
    collider.record_ = nullptr;
}

void PhysicsWorld::changed(Collider& collider) {
    // Without a record the collider is not in the world, and there is nothing to mark.
    if (!collider.record_)
        return;
    collider.record_->shapeDirty = true;
    // The owning body is marked too, because its parts include this collider; a static collider
    // has no owner.
    if (physics::BodyRecord* owner = collider.record_->owner)
        owner->partsChanged = true;
    // It may have become a trigger or stopped being one.
    impl_->ownersDirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::changed(RigidBody& body) {
    if (!body.record_)
        return;
    body.record_->shapeDirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::sync() {
    impl_->sync();
}

}  // namespace sw
