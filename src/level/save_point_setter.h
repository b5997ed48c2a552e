// A save point: when the player's ship enters its trigger it counts on the level controller,
// becomes the place a rewarded resume puts the ship back, and the first one of an attempt plays
// the helicopter. Entering one again counts again and makes it the current one again.
#pragma once

#include "platform/core/component.h"

namespace game {

class SavePointSetter : public sw::Component {
public:
    void onTriggerEnter(sw::Collider& other) override;
};

}  // namespace game
