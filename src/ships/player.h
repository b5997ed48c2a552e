// A free mover for scenes that need one: drives its object forward and turns it about its own up
// axis by the input axes "Vertical" and "Horizontal" (−1 … 1, 0 without input), scaled by the
// frame time.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace game {

// The named input axes, from the keyboard: "Vertical" is the up arrow or W (+1) against the down
// arrow or S (−1), "Horizontal" the right arrow or D against the left arrow or A; opposite keys
// cancel. Unknown names read 0.
float inputAxis(std::string_view name);

class Player : public sw::Component {
public:
    float moveSpeed = 20.0f;      // units per second at full axis
    float rotationSpeed = 30.0f;  // degrees per second at full axis

    void update() override;
};

}  // namespace game
