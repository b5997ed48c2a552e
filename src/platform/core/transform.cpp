#include "platform/core/transform.h"

#include "platform/core/scene_object.h"

namespace sw {

Pose Transform::parentPose() const {
    const SceneObject* parent = owner_.parent();
    return parent ? parent->transform().worldPose() : Pose{};
}

Pose Transform::worldPose() const {
    const SceneObject* parent = owner_.parent();
    if (!parent)
        return local_;
    Pose p = parent->transform().worldPose();
    Pose w;
    w.position = sw::transformPoint(p, local_.position);
    w.rotation = normalized(p.rotation * local_.rotation);
    w.scale = p.scale * local_.scale;
    return w;
}

Vec3 Transform::position() const {
    const SceneObject* parent = owner_.parent();
    return parent ? parent->transform().transformPoint(local_.position) : local_.position;
}

Quat Transform::rotation() const {
    const SceneObject* parent = owner_.parent();
    return parent ? normalized(parent->transform().rotation() * local_.rotation) : local_.rotation;
}

Vec3 Transform::lossyScale() const {
    return worldPose().scale;
}

void Transform::setPosition(Vec3 world) {
    local_.position = owner_.parent() ? sw::inverseTransformPoint(parentPose(), world) : world;
    ++changes_;
}

void Transform::setRotation(Quat world) {
    const SceneObject* parent = owner_.parent();
    Quat q = parent ? inverse(parent->transform().rotation()) * world : world;
    local_.rotation = normalized(q);
    ++changes_;
}

void Transform::setPositionAndRotation(Vec3 world, Quat rotation) {
    setPosition(world);
    setRotation(rotation);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return sw::transformPoint(worldPose(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return sw::inverseTransformPoint(worldPose(), world);
}

Vec3 Transform::transformDirection(Vec3 local) const {
    return rotation() * local;
}

Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return inverse(rotation()) * world;
}

void Transform::translate(Vec3 delta, bool local) {
    setPosition(position() + (local ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulerDegrees, bool local) {
    Quat r = euler(eulerDegrees);
    setRotation(local ? rotation() * r : r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    if (magnitude(d) <= 1e-5f)
        return;
    setRotation(lookRotation(d, worldUp));
}

}  // namespace sw
