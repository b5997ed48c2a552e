// One physics step: the step rule on every body's velocities, one Bullet step of exactly the
// fixed step, poses and velocities back to the scene, then the notifications.
#include "platform/core/scene_object.h"
#include "platform/physics/world_state.h"

namespace sw {

using physics::BodyRecord;

void PhysicsWorld::Impl::step(float dt) {
    // As sync(), with each body's velocities set right after its own sync: they depend on
    // nothing but its own record. Game code has just walked the bodies first to last, so the
    // last ones are still in the cache: settled bodies, which the sync leaves alone, are visited
    // last to first. The others are synced in registration order, as sync() does, since
    // Bullet's results depend on the order bodies enter its world.
    resolveOwners();
    unsettled.clear();
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        if (settled(**it))
            applyVelocities(**it, dt);
        else
            unsettled.push_back(*it);
    }
    bool nested = false;  // some body's object has a parent
    for (auto it = unsettled.rbegin(); it != unsettled.rend(); ++it) {
        syncUnsettled(**it);
        applyVelocities(**it, dt);
        nested = nested || (*it)->object->parent();
    }
    syncStatics();
    // Bullet keeps contact points from step to step and drops them only once they separate; a
    // point of a trigger pair that went deeper would then outlive the overlap. Trigger pairs
    // have no contact to keep warm, so they start each step afresh.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse())
            m->clearManifold();
    }
    // No sub-steps: one step of exactly dt.
    world.stepSimulation(dt, 0, dt);
    // One pass: each body's triggers follow it as soon as its pose is back. Bullet has just
    // walked the bodies first to last, so they come back last to first, which also leaves the
    // first ones in the cache for game code. A body below another takes its pose relative to
    // its parent's, so where there are such bodies they keep registration order.
    auto back = [this](BodyRecord& b) {
        writeBack(b);
        if (!b.triggers.empty())
            placeTriggers(b, b.lastPose);
    };
    if (nested)
        for (BodyRecord* b : bodies)
            back(*b);
    else
        for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
            back(**it);
    boundsStale = true;
    notify();
}

// The accumulated changes, gravity, drag and the angular limit, in that order; contacts and
// integration follow in Bullet.
void PhysicsWorld::Impl::applyVelocities(BodyRecord& b, float dt) {
    RigidBody& rb = *b.component;
    if (b.kinematic) {
        rb.clearForces();
        b.stepVelocity = rb.velocity_;
        return;
    }
    // By the mode table: forces and impulses are divided by the mass (the inertia for torques),
    // accelerations and velocity changes are taken as they are.
    auto at = [](const std::array<Vec3, 4>& sums, ForceMode mode) {
        return sums[RigidBody::slot(mode)];
    };
    const Vec3 linearScaled =
        at(rb.linear_, ForceMode::Force) * dt + at(rb.linear_, ForceMode::Impulse);
    const Vec3 linearDirect =
        at(rb.linear_, ForceMode::Acceleration) * dt + at(rb.linear_, ForceMode::VelocityChange);
    const Vec3 angularScaled =
        at(rb.angular_, ForceMode::Force) * dt + at(rb.angular_, ForceMode::Impulse);
    const Vec3 angularDirect =
        at(rb.angular_, ForceMode::Acceleration) * dt + at(rb.angular_, ForceMode::VelocityChange);
    rb.clearForces();

    Vec3 v = rb.velocity_ + linearScaled / b.mass + linearDirect;
    Vec3 w = rb.angularVelocity_ + angularDirect;
    // Bullet keeps the world-space inverse inertia for the body's current pose.
    if (angularScaled != Vec3(0.0f))
        w += toVec3(b.body->getInvInertiaTensorWorld() * toBt(angularScaled));
    if (rb.useGravity())
        v += gravity * dt;
    v *= std::max(0.0f, 1.0f - rb.drag() * dt);
    w *= std::max(0.0f, 1.0f - rb.angularDrag() * dt);
    const float limit = std::max(0.0f, rb.maxAngularVelocity());
    const float speed = glm::length(w);
    if (speed > limit)
        w *= limit / speed;

    b.body->setLinearVelocity(toBt(v));
    b.body->setAngularVelocity(toBt(w));
    b.stepVelocity = v;
}

void PhysicsWorld::Impl::writeBack(BodyRecord& b) {
    RigidBody& rb = *b.component;
    rb.velocity_ = toVec3(b.body->getLinearVelocity());
    rb.angularVelocity_ = toVec3(b.body->getAngularVelocity());
    if (b.kinematic)
        return;
    const btTransform& t = b.body->getWorldTransform();
    const Quat rotation = toQuat(t.getRotation()) * b.toAxes;
    const Vec3 position = toVec3(t.getOrigin()) - rotation * b.center;
    Transform& transform = b.object->transform();
    // Kept as the transform reads it back, so that only a move by game code differs.
    if (b.object->parent()) {
        transform.setPositionAndRotation(position, rotation);
        b.lastPose = transform.worldPose();
    } else {
        transform.setLocalPosition(position);
        transform.setLocalRotation(rotation);
        b.lastPose = transform.localPose();
    }
    countPose(b);
    placed(b, t);
}

}  // namespace sw
