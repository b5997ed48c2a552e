// A box collider: a box of `size` around `center`, in its object's local frame and scale.
#pragma once

#include "platform/physics/collider.h"

namespace sw {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    // Negative extents count as positive (with a log line).
    void setSize(Vec3 size);

    ColliderShape shape() const override;

private:
    friend void registerPhysicsTypes();

    Vec3 size_{1.0f};
};

}  // namespace sw
