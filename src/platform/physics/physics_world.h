// The physics world of one engine: an engine service (engine.service<PhysicsWorld>(), made by
// the first body or collider) that steps the bodies once per fixed step, delivers trigger and
// collision notifications, answers ray casts and holds gravity and the layer collision matrix.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/core/engine_service.h"
#include "platform/core/math.h"
#include "platform/physics/layers.h"

namespace sw {

class Collider;
class Engine;
class RigidBody;
class SceneObject;

// Whether a query hits trigger colliders; Default follows the world's setting (on at first).
enum class TriggerQuery { Default, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
    RigidBody* body = nullptr;      // the body the collider belongs to; null if static
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // All pairs of layers collide at first. Layers outside 0 … 31 are refused with a log line.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;

    bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool hit);

    // The first collider a ray from `origin` along `direction` meets within `maxDistance`, among
    // those whose layer is in `layerMask`. A ray that starts inside a collider does not hit it.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = kUnlimitedDistance,
                                      uint32_t layerMask = kDefaultRaycastLayers,
                                      TriggerQuery triggers = TriggerQuery::Default);

    void physicsStep(float dt) override;

    struct Impl;

private:
    friend class Collider;
    friend class RigidBody;

    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    // A collider's shape values or a body's centre of mass changed.
    void changed(Collider& collider);
    void changed(RigidBody& body);
    // Brings shapes and mass properties up to date; inline, since bodies ask before every force
    // at a point.
    void refresh() {
        if (structureDirty_)
            sync();
    }
    void sync();

    std::unique_ptr<Impl> impl_;
    // Records or shape values changed since the last sync.
    bool structureDirty_ = true;
};

}  // namespace sw
