// Registering and unregistering bodies and colliders, and the pair filter.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/world_state.h"

namespace sw {

using physics::BodyRecord;
using physics::ColliderRecord;

PhysicsWorld::Impl::Impl(Engine& e, bool& dirty) : engine(e), structureDirty(dirty) {
    collides.fill(kAllLayers);
    // Gravity is added to the velocities with the drag, in the order the step rule gives.
    world.setGravity(btVector3(0, 0, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static objects are refreshed by hand when they move; bodies are refreshed by the step.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Components that outlive the world (they should not) must not reach back into it.
    for (auto& b : bodies) {
        if (b->inWorld)
            world.removeRigidBody(&*b->body);
        b->component->world_ = nullptr;
        b->component->record_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->inWorld)
            world.removeCollisionObject(c->object.get());
        c->component->world_ = nullptr;
        c->component->record_ = nullptr;
    }
}

BodyRecord* PhysicsWorld::Impl::addBody(RigidBody& body) {
    const SceneObject* object = &body.object();
    if (bodyOf.contains(object)) {
        Log::line("\"" + object->name() + "\" has a rigid body already; the second one is ignored");
        return nullptr;
    }
    BodyRecord* r = &bodyRecords.make();
    r->component = &body;
    r->object = &body.object();
    r->info.body = r;
    bodies.push_back(r);
    bodyOf[object] = r;
    ownersDirty = true;
    structureDirty = true;
    return r;
}

void PhysicsWorld::Impl::removeBody(BodyRecord& b) {
    if (b.inWorld)
        world.removeRigidBody(&*b.body);
    // Its colliders find their new owner (another body up the hierarchy, or none) at the next
    // sync; until then they must not point here.
    for (auto* c : b.solids) {
        c->owner = nullptr;
        c->ownerObject = nullptr;
        c->attached = false;
    }
    for (auto* c : b.triggers) {
        takeOutOfWorld(*c);
        c->owner = nullptr;
        c->ownerObject = nullptr;
        c->attached = false;
    }
    bodyOf.erase(b.object);
    std::erase(bodies, &b);
    bodyRecords.release(b);
    ownersDirty = true;
    structureDirty = true;
}

ColliderRecord* PhysicsWorld::Impl::addCollider(Collider& collider) {
    ColliderRecord* r = &colliderRecords.make();
    r->component = &collider;
    r->sceneObject = &collider.object();
    r->id = nextColliderId++;
    r->layer = collider.object().layer();
    r->trigger = collider.isTrigger();
    r->info.collider = r;
    colliders.push_back(r);
    ownersDirty = true;
    structureDirty = true;
    return r;
}

void PhysicsWorld::Impl::removeCollider(ColliderRecord& c) {
    detach(c);
    forgetPairs(c);
    std::erase(statics, &c);
    std::erase(colliders, &c);
    colliderRecords.release(c);
    structureDirty = true;
}

// A collider taken out of the world sends no leave and no later notification.
void PhysicsWorld::Impl::forgetPairs(const ColliderRecord& c) {
    auto involves = [&](const physics::Pair& p) { return p.a == &c || p.b == &c; };
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
}

namespace physics {

bool layersCollide(const std::array<uint32_t, kLayerCount>& collides, uint32_t a, uint32_t b) {
    for (int layer = 0; layer < kLayerCount; ++layer)
        if ((a >> layer) & 1u)
            if (collides[static_cast<size_t>(layer)] & b)
                return true;
    return false;
}

// Which Bullet objects may touch at all. A body's colliders may sit on several layers; the body
// then meets whatever any of them would (the notifications still check each collider pair).
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const ObjectInfo& a = infoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ObjectInfo& b = infoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a.hasShape || !b.hasShape)
        return false;
    if (!a.body && !b.body)
        return false;
    if (a.body == b.body)
        return false;
    if (!layersCollide(collides_, a.layers, b.layers))
        return false;
    if (a.trigger || b.trigger)
        return true;
    // Two solids: only a body that moves by forces needs the contact.
    return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

}  // namespace physics

}  // namespace sw
