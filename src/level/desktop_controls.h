// Keys for the level's two hold controls, so a desktop player can drive without the mouse:
// W/S or Up/Down move the gear lever, A/D or Left/Right turn the wheel, which winds back by
// itself once the keys are let go. The buttons' own keys (camera, pause, horn, start) are
// `KeyShortcut`s on those buttons. While the keys' focus is on a panel's buttons, the keys are
// the focus's.
#pragma once

#include "platform/core/component.h"

namespace game {

class DesktopControls : public sw::Component {
public:
    float leverSpeed = 1.5f;   // lever travel per second, of its −1 … 1 range
    float turnSpeed = 420.0f;  // wheel degrees per second

    void update() override;

private:
    bool turning_ = false;
};

}  // namespace game
