// A rigid body: puts its object (and the colliders on it and below it) under the physics world's
// control. Forces and torques accumulate and act at the next physics step; after each step the
// body's pose is written to its object's transform, and a transform moved by game code is taken
// over before the next step.
//
// Units: metres, kilograms, seconds; angular velocities in radians per second about world axes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace sw {

namespace physics {
struct BodyRecord;
}

// How a force or torque changes the motion (dt is the fixed step, m the mass, I the world-space
// inertia tensor):
//   Force           Δv = F·dt/m   Δω = I⁻¹·τ·dt
//   Acceleration    Δv = F·dt     Δω = τ·dt
//   Impulse         Δv = F/m      Δω = I⁻¹·τ
//   VelocityChange  Δv = F        Δω = τ
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Component {
public:
    float mass() const { return mass_; }
    // Above 0; anything else is refused with a log line.
    void setMass(float mass);
    // Each step v *= max(0, 1 − drag·dt); the same for ω with the angular drag.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use) { useGravity_ = use; }
    // A kinematic body follows its transform and pushes others; forces do not move it.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic) { isKinematic_ = kinematic; }
    // |ω| is clamped to this each step, before contacts.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float limit);

    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v) { velocity_ = v; }
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 w) { angularVelocity_ = w; }
    // v + ω × (point − world centre of mass).
    Vec3 pointVelocity(Vec3 worldPoint) const {
        return pointVelocity(worldPoint, worldCenterOfMass());
    }
    // The same about a centre the caller took from worldCenterOfMass(), for many points while
    // nothing moves the body.
    Vec3 pointVelocity(Vec3 worldPoint, Vec3 worldCentre) const {
        return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCentre);
    }

    // The centre of mass in the object's frame (its position and rotation, not its scale):
    // computed from the colliders at uniform density until set, then kept.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    // Back to the centre computed from the colliders.
    void resetCenterOfMass();
    // The centre of mass in the world, for the transform as it is now. Inline, and taken from
    // the world's last placement while the transform has not moved since: forces at points ask
    // for it many times a step.
    Vec3 worldCenterOfMass() const {
        if (world_)
            world_->refresh();
        if (record_ && !object().parent()) {
            const Transform& t = object().transform();
            if (t.changeCount() == placedChanges_ || samePlace(t.localPose()))
                return worldCenter_;
        }
        return centerFromTransform();
    }
    // Principal moments of inertia, about the centre of the colliders, and the rotation of the
    // principal axes in the object's frame.
    Vec3 inertiaTensor() const;
    Quat inertiaTensorRotation() const;

    // The adding functions are inline: floating bodies call them many times a step.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force) { linear_[slot(mode)] += force; }
    // The force in the body's own frame, turned by the body's rotation at the time of the call.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force) {
        angular_[slot(mode)] += torque;
    }
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // The force and the torque (position − world centre of mass) × force, in the same mode.
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force) {
        addForceAtPosition(force, position, worldCenterOfMass(), mode);
    }
    // The same about a centre the caller took from worldCenterOfMass(), for many points while
    // nothing moves the body.
    void addForceAtPosition(Vec3 force, Vec3 position, Vec3 worldCentre, ForceMode mode) {
        linear_[slot(mode)] += force;
        angular_[slot(mode)] += glm::cross(position - worldCentre, force);
    }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend void registerPhysicsTypes();

    static size_t slot(ForceMode mode) { return static_cast<size_t>(mode); }
    Vec3 centerFromTransform() const;
    void clearForces();

    // What forces at points read, many times a step, comes first and together; then the rest
    // of what every step reads. With thousands of bodies each step finds a body's data out of
    // the cache, and fewer lines for it to fetch are a cheaper step.
    PhysicsWorld* world_ = nullptr;
    physics::BodyRecord* record_ = nullptr;
    // Kept by the world whenever it places the body (each step does, with the velocities
    // below): the object's own position and rotation, and the centre in the world computed
    // from them.
    struct Place {
        Vec3 position{0.0f};
        Quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
    };
    Place placed_;
    Vec3 worldCenter_{0.0f};
    // The transform's change count at that placement: while it holds, so does the pose (none
    // matches before the first placement, as no pose matches `placed_`).
    uint32_t placedChanges_ = UINT32_MAX;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    // Forces and torques added since the last step, one sum per mode; the step turns them into
    // changes of velocity by the table above.
    std::array<Vec3, 4> linear_{};
    std::array<Vec3, 4> angular_{};

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool centerOfMassSet_ = false;
    Vec3 centerOfMass_{0.0f};
    // The transform's position and rotation are those of the last placement, bit for bit (one
    // compare of the 28 bytes rather than seven of floats).
    bool samePlace(const Pose& pose) const {
        static_assert(offsetof(Pose, rotation) == sizeof(Vec3));
        static_assert(offsetof(Place, rotation) == sizeof(Vec3));
        return std::memcmp(&pose, &placed_, sizeof(Vec3) + sizeof(Quat)) == 0;
    }
};

}  // namespace sw
