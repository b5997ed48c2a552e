#include "physics/ai_ship.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"

namespace game {

void AIShip::start() {
    sw::RigidBody* body = object().getComponent<sw::RigidBody>();
    rb = sw::Ref<sw::Component>(body);
    if (!body)
        sw::Log::line("AIShip on \"" + object().path() + "\": no rigid body; it stays where it is");
}

// The heading is read every step, so the push follows the ship wherever the water and collisions
// have turned it.
void AIShip::fixedUpdate() {
    if (auto* body = static_cast<sw::RigidBody*>(rb.get()))
        body->addForce(transform().forward() * thrust, sw::ForceMode::Force);
}

}  // namespace game
