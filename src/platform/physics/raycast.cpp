// Ray casts against the colliders of the world, by layer mask and trigger choice.
#include <cmath>

#include "platform/physics/world_state.h"

namespace sw {

using physics::ColliderRecord;

namespace {

// Bullet needs an end point; an unlimited ray stops this far out.
constexpr float kLongestRay = 1e5f;

// Collects the nearest collider that passes the mask and the trigger choice. Bullet asks
// needsCollision once per candidate object, then reports hits to addSingleResult, whose return
// value limits how far along the ray it goes on looking.
class ClosestAccepted : public btCollisionWorld::RayResultCallback {
public:
    ClosestAccepted(uint32_t mask, bool hitTriggers) : mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const physics::ObjectInfo& info = physics::infoOf(object);
        // A coarse test for the whole object: one shared layer bit lets it through, even if the
        // collider that is finally hit lies on another layer.
        return info.hasShape && (info.layers & mask_) && (hitTriggers_ || !info.trigger);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const physics::ObjectInfo& info = physics::infoOf(r.m_collisionObject);
        // Without shape info there is no child index, and −1 is passed to colliderAt instead.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = physics::colliderAt(info, child);
        // A body's colliders share one Bullet object: each is judged on its own here.
        if (!c || !((mask_ >> c->layer) & 1u) || (c->trigger && !hitTriggers_))
            return m_closestHitFraction;
        // Only an accepted hit shortens the ray. A rejected one returns the old fraction, so
        // colliders behind it can still be found.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        // A local normal is turned by the object's rotation alone, since a direction has no
        // position.
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    ColliderRecord* hit = nullptr;
    btVector3 normal{0, 0, 0};

private:
    uint32_t mask_;
    bool hitTriggers_;
};

struct RayResult {
    ColliderRecord* collider = nullptr;
    float distance = 0.0f;
    btVector3 normal{0, 0, 0};
};

// Expects a unit direction, so that the fraction times the length is a distance. On a miss the
// collider stays null and the distance equals the full length.
RayResult cast(const btCollisionWorld& world, Vec3 origin, Vec3 direction, float length,
               uint32_t mask, bool hitTriggers) {
    ClosestAccepted callback(mask, hitTriggers);
    world.rayTest(toBt(origin), toBt(origin + direction * length), callback);
    return {callback.hit, callback.m_closestHitFraction * length, callback.normal};
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Impl::raycast(Vec3 origin, Vec3 direction,
                                                      float maxDistance, uint32_t layerMask,
                                                      TriggerQuery triggers) {
    const Vec3 d = normalized(direction);
    // Written as a negated comparison so that a NaN distance is turned away as well.
    if (d == Vec3(0.0f) || !(maxDistance > 0.0f) || layerMask == 0)
        return std::nullopt;
    sync();
    // Bullet picks the candidates for a ray by their bounding boxes, so stale ones could make it
    // miss a collider that has moved.
    if (boundsStale) {
        world.updateAabbs();
        boundsStale = false;
    }
    const bool hitTriggers =
        triggers == TriggerQuery::Default ? queriesHitTriggers : triggers == TriggerQuery::Collide;
    // An infinite distance becomes 100000 here, which keeps the end point finite.
    const float length = std::min(maxDistance, kLongestRay);
    RayResult r = cast(world, origin, d, length, layerMask, hitTriggers);
    if (!r.collider)
        return std::nullopt;
    // On a long ray the hit fraction is too coarse for a distance: cast again to just past it.
    if (length > 1000.0f) {
        // A hit at 5000 on a ray of 100000 has the fraction 0.05; the second ray is 5001 long, so
        // the same rounding error in the fraction costs about a twentieth of the distance. The
        // extra unit keeps the surface within reach, and if the second cast still finds nothing,
        // the first result stands.
        RayResult again = cast(world, origin, d, r.distance + 1.0f, layerMask, hitTriggers);
        if (again.collider)
            r = again;
    }
    RaycastHit hit;
    hit.collider = r.collider->component;
    hit.object = &hit.collider->object();
    hit.body = r.collider->owner ? r.collider->owner->component : nullptr;
    hit.distance = r.distance;
    // Derived from the final distance, so point and distance agree after a second cast too.
    hit.point = origin + d * r.distance;
    hit.normal = normalized(toVec3(r.normal));
    return hit;
}

}  // namespace sw
