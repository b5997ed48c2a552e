// Traffic: a ship that a constant thrust pushes along its own heading on every physics step. It
// never steers; its course comes from how it is placed, from the water and from collisions, and a
// ship turned by a collision pushes along its new heading. The collision rules recognise it by its
// tag "AIShip" and switch this component off when the player's ship hits it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

class AIShip : public sw::Component {
public:
    float thrust = 0.0f;  // authored: the force along the heading
    // The rigid body on the ship's own object, taken when the ship starts. Held through its
    // component base: a Ref<RigidBody> does not compile (the body's own slot() hides the handle's).
    sw::Ref<sw::Component> rb;

    void start() override;
    void fixedUpdate() override;
};

}  // namespace game
