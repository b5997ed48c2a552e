// The pose of a scene object: local position, rotation and scale relative to its parent, and the
// world pose derived from the chain of parents.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace sw {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return local_.position; }
    Quat localRotation() const { return local_.rotation; }
    Vec3 localScale() const { return local_.scale; }
    Vec3 localEulerAngles() const { return sw::eulerAngles(local_.rotation); }
    void setLocalPosition(Vec3 p) {
        local_.position = p;
        written();
    }
    void setLocalRotation(Quat q) {
        local_.rotation = normalized(q);
        written();
    }
    void setLocalScale(Vec3 s) {
        local_.scale = s;
        written();
    }
    void setLocalEulerAngles(Vec3 e) {
        local_.rotation = euler(e);
        written();
    }
    const Pose& localPose() const { return local_; }
    // Counts the writes to the local pose (a write of the same value counts too), so that a
    // reader who keeps the count can tell the local pose has not been written since it looked.
    // The world pose also follows the parents, which keep counts of their own.
    uint32_t changeCount() const { return changes_; }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return sw::eulerAngles(rotation()); }
    Vec3 lossyScale() const;
    Pose worldPose() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setEulerAngles(Vec3 e) { setRotation(euler(e)); }
    void setPositionAndRotation(Vec3 world, Quat rotation);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;

    // Moves along the object's own axes (local) or the world axes.
    void translate(Vec3 delta, bool local = true);
    // Turns by euler angles about the object's own axes (local) or the world axes.
    void rotate(Vec3 eulerDegrees, bool local = true);
    // Forward toward the target, up as close to `worldUp` as possible; a target at the object's
    // own position leaves the rotation as it was.
    void lookAt(Vec3 target, Vec3 worldUp = kUp);

private:
    Pose parentPose() const;
    void written() {
        ++changes_;
        worldStamp_ = 0;
    }
    // Brings the kept world pose up to date with the local pose and the parents' and returns
    // its stamp. Stamps come from one counter, so a stamp names one derivation of one pose: a
    // child whose parent still has the stamp it was derived from is still right, and a new
    // parent never has it.
    uint64_t refreshWorld() const;
    const Pose& worldRef() const;

    SceneObject& owner_;
    Pose local_;
    uint32_t changes_ = 0;
    // Poses are read far more often than they are written, most of them from objects that did
    // not move this frame: the world pose is kept, worked out again only after a write here or
    // above. The same formula over the same inputs gives the same bits as deriving it anew.
    // The stamps come before the kept pose, beside the count: every write clears the stamp.
    mutable uint64_t worldStamp_ = 0;   // 0: `world_` is out of date
    mutable uint64_t parentStamp_ = 0;  // the parent's stamp `world_` came from; 0: no parent
    mutable Pose world_;
    inline static uint64_t lastStamp_ = 0;
};

}  // namespace sw
