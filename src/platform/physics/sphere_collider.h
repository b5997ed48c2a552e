// A sphere collider: a sphere of `radius` around `center`; the largest axis of the object's
// scale scales the radius.
#pragma once

#include "platform/physics/collider.h"

namespace sw {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    // A negative radius counts as positive (with a log line).
    void setRadius(float radius);

    ColliderShape shape() const override;

private:
    friend void registerPhysicsTypes();

    float radius_ = 0.5f;
};

}  // namespace sw
