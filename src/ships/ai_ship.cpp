#include "ships/ai_ship.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace game {

void AIShip::start() {
    rb = object().getComponent<sw::RigidBody>();
    if (!rb)
        sw::Log::line("AIShip on \"" + object().path() + "\": no rigid body; it stays where it is");
}

// The heading is read every step, so the push follows the ship wherever the water and collisions
// have turned it.
void AIShip::fixedUpdate() {
    if (sw::RigidBody* body = rb.get())
        body->addForce(transform().forward() * thrust, sw::ForceMode::Force);
}

}  // namespace game
