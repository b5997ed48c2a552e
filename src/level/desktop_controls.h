// Keys and the mouse wheel for the level's two hold controls, so a desktop player can drive
// without touching: W/S or Up/Down move the gear lever, and the lever stays where they leave it;
// each notch of the mouse wheel moves it a step, so that one hand on the mouse can set the speed
// and turn the wheel; X brings it to neutral. A/D or Left/Right turn the wheel, which winds back
// by itself once the keys are let go. The buttons' own keys (camera, pause, horn, start) are
// `KeyShortcut`s on those buttons. While the keys' focus is on a panel's buttons, the keys are
// the focus's.
#pragma once

#include "platform/core/component.h"

namespace game {

class DesktopControls : public sw::Component {
public:
    float leverSpeed = 1.5f;   // lever travel per second, of its −1 … 1 range
    float turnSpeed = 420.0f;  // wheel degrees per second
    float leverStep = 0.25f;   // lever travel per notch of the mouse wheel

    void update() override;

private:
    bool turning_ = false;
};

}  // namespace game
