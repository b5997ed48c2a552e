/*
 * Checks the values given to a body and answers questions about its mass frame. Setters store a
 * value only when it is in range, and otherwise log it and keep the old one. Mass frame questions
 * refresh the world first and then read the record; without a record they fall back on the body's
 * own fields. Enabling registers the body with the world, and disabling undoes that and drops its
 * gathered forces.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_state.h"

namespace sw {

namespace {

// Zero passes, as no drag or no spin at all; NaN and the infinities do not.
bool usable(float v) {
    return std::isfinite(v) && v >= 0.0f;
}

}  // namespace

void RigidBody::setMass(float mass) {
    if (!(std::isfinite(mass) && mass > 0.0f)) {
        Log::line("The rigid body of \"" + object().name() + "\" cannot have a mass of " +
                  std::to_string(mass));
        return;
    }
    mass_ = mass;
}

void RigidBody::setDrag(float drag) {
    if (!usable(drag)) {
        Log::line("The rigid body of \"" + object().name() + "\" cannot have a drag of " +
                  std::to_string(drag));
        return;
    }
    drag_ = drag;
}

void RigidBody::setAngularDrag(float drag) {
    if (!usable(drag)) {
        Log::line("The rigid body of \"" + object().name() + "\" cannot have an angular drag of " +
                  std::to_string(drag));
        return;
    }
    angularDrag_ = drag;
}

void RigidBody::setMaxAngularVelocity(float limit) {
    if (!usable(limit)) {
        Log::line("The rigid body of \"" + object().name() +
                  "\" cannot have a maximum angular velocity of " + std::to_string(limit));
        return;
    }
    maxAngularVelocity_ = limit;
}

void RigidBody::setCenterOfMass(Vec3 local) {
    centerOfMassSet_ = true;
    centerOfMass_ = local;
    // Shapes are laid out around the centre, so the world is told at once.
    if (world_)
        world_->changed(*this);
}

void RigidBody::resetCenterOfMass() {
    centerOfMassSet_ = false;
    if (world_)
        world_->changed(*this);
}

Vec3 RigidBody::centerOfMass() const {
    if (world_)
        world_->refresh();
    if (record_)
        return record_->center;
    // With no record there are no colliders to compute from: an unset centre is the object's
    // origin.
    return centerOfMassSet_ ? centerOfMass_ : Vec3(0.0f);
}

Vec3 RigidBody::inertiaTensor() const {
    if (world_)
        world_->refresh();
    // A stand-alone body gets the moments of a solid cube with 1 m sides: 3 kg gives 0.5 on each
    // axis.
    return record_ ? record_->inertia : Vec3(mass_ / 6.0f);
}

Quat RigidBody::inertiaTensorRotation() const {
    if (world_)
        world_->refresh();
    return record_ ? record_->axes : kIdentity;
}

Vec3 RigidBody::centerFromTransform() const {
    return transform().position() + transform().rotation() * centerOfMass();
}

void RigidBody::addRelativeForce(Vec3 force, ForceMode mode) {
    addForce(transform().rotation() * force, mode);
}

void RigidBody::addRelativeTorque(Vec3 torque, ForceMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

void RigidBody::clearForces() {
    linear_.fill(Vec3(0.0f));
    angular_.fill(Vec3(0.0f));
}

void RigidBody::onEnable() {
    // Only logs: mass_ keeps its value, and usableMass() puts the minimum in its place whenever
    // the world builds the body.
    if (!(std::isfinite(mass_) && mass_ > 0.0f))
        Log::line("The rigid body of \"" + object().name() + "\" has a mass of " +
                  std::to_string(mass_) + "; a tiny mass is used instead");
    world_ = &engine().service<PhysicsWorld>();
    world_->add(*this);
}

void RigidBody::onDisable() {
    // The world clears world_ if it is destroyed first.
    if (world_)
        world_->remove(*this);
    world_ = nullptr;
    // Otherwise forces gathered before disabling would act at the first step after enabling again.
    clearForces();
}

}  // namespace sw
