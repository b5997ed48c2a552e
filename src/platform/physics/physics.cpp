/*
 * Looks up the current engine's physics world on each call and forwards to it. No pointer is kept
 * between calls, so a change of the current engine takes effect with the next one.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"

namespace sw {

namespace {

PhysicsWorld* world() {
    Engine* engine = Engine::current();
    return engine ? &engine->service<PhysicsWorld>() : nullptr;
}

}  // namespace

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           uint32_t layerMask, TriggerQuery triggers) {
    PhysicsWorld* w = world();
    return w ? w->raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = world())
        w->ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = world();
    return w && w->getIgnoreLayerCollision(a, b);
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = world();
    // A fixed answer without an engine; a setGravity call made in that state is dropped and does
    // not alter it.
    return w ? w->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(Vec3 gravity) {
    if (PhysicsWorld* w = world())
        w->setGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = world();
    // Without an engine this reads as true, the same as a new world's setting.
    return !w || w->queriesHitTriggers();
}

void Physics::setQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = world())
        w->setQueriesHitTriggers(hit);
}

}  // namespace sw
