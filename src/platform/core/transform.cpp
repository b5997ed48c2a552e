/*
 * Derives world poses from local ones and turns world-space writes back into local terms. A write
 * changes only the local pose and clears its stamp; the next world read climbs to the root,
 * derives again whatever is stale on the way down and keeps the result. An object without a parent
 * answers from its local pose directly. Reads update the kept pose and a shared counter without a
 * lock, so they belong on one thread at a time.
 */
#include "platform/core/transform.h"

#include "platform/core/scene_object.h"

namespace sw {

Pose Transform::parentPose() const {
    const SceneObject* parent = owner_.parent();
    return parent ? parent->transform().worldPose() : Pose{};
}

uint64_t Transform::refreshWorld() const {
    const SceneObject* parent = owner_.parent();
    const uint64_t above = parent ? parent->transform().refreshWorld() : 0;
    // Say the root got stamp 1 and its child 2. After the root moves, it gets stamp 3 here; the
    // child still holds 1 for its parent, so it is derived again.
    if (worldStamp_ != 0 && above == parentStamp_)
        return worldStamp_;
    if (parent) {
        // The recursive call above has already refreshed the parent, so its kept pose can be read
        // directly.
        const Pose& p = parent->transform().world_;
        world_.position = sw::transformPoint(p, local_.position);
        world_.rotation = normalized(p.rotation * local_.rotation);
        world_.scale = p.scale * local_.scale;
    } else {
        world_ = local_;
    }
    parentStamp_ = above;
    worldStamp_ = ++lastStamp_;
    return worldStamp_;
}

const Pose& Transform::worldRef() const {
    if (!owner_.parent())
        return local_;
    refreshWorld();
    return world_;
}

Pose Transform::worldPose() const {
    return worldRef();
}

Vec3 Transform::position() const {
    if (!owner_.parent())
        return local_.position;
    refreshWorld();
    return world_.position;
}

Quat Transform::rotation() const {
    if (!owner_.parent())
        return local_.rotation;
    refreshWorld();
    return world_.rotation;
}

Vec3 Transform::lossyScale() const {
    return worldRef().scale;
}

void Transform::setPosition(Vec3 world) {
    local_.position = owner_.parent() ? sw::inverseTransformPoint(parentPose(), world) : world;
    written();
}

void Transform::setRotation(Quat world) {
    const SceneObject* parent = owner_.parent();
    // With the parent turned 90 degrees and 120 wanted about the same axis, the local turn becomes
    // 30.
    Quat q = parent ? inverse(parent->transform().rotation()) * world : world;
    local_.rotation = normalized(q);
    written();
}

void Transform::setPositionAndRotation(Vec3 world, Quat rotation) {
    setPosition(world);
    setRotation(rotation);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return sw::transformPoint(worldRef(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return sw::inverseTransformPoint(worldRef(), world);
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
    // The order picks the axes: `r` on the right turns about the object's own, on the left about
    // the world's.
    setRotation(local ? rotation() * r : r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    if (magnitude(d) <= 1e-5f)
        return;
    setRotation(lookRotation(d, worldUp));
}

}  // namespace sw
