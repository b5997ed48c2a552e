// Traffic: a ship that a constant thrust pushes along its own heading on every physics step. It
// never steers; its course comes from how it is placed, from the water and from collisions, and a
// ship turned by a collision pushes along its new heading. The collision rules recognise it by its
// tag "AIShip" and switch this component off when the player's ship hits it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/rigid_body.h"

namespace game {

class AIShip : public sw::Component {
public:
    float thrust = 0.0f;        // authored: the force along the heading
    sw::Ref<sw::RigidBody> rb;  // the body on the ship's own object, taken when the ship starts

    void start() override;
    void fixedUpdate() override;
};

}  // namespace game
