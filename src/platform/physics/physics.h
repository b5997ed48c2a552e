// The physics world of the running engine (Engine::current()) as plain functions, for code that
// has no engine at hand. Without a running engine they do nothing and find nothing.
#pragma once

#include <optional>

#include "platform/physics/physics_world.h"

namespace sw {

class Physics {
public:
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                             float maxDistance = kUnlimitedDistance,
                                             uint32_t layerMask = kDefaultRaycastLayers,
                                             TriggerQuery triggers = TriggerQuery::Default);
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static Vec3 gravity();
    static void setGravity(Vec3 gravity);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
};

}  // namespace sw
