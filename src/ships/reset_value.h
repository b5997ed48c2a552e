// Sits on the HUD's gear lever: when the finger leaves the lever, the lever goes back to neutral,
// so that a released lever lets the ship coast.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace game {

class ResetValue : public sw::Component, public sw::PointerHandler {
public:
    // Sets the level controller's gear lever to 0; nothing when the scene has no level
    // controller.
    void onPointerUp(const sw::PointerEvent& e) override;
};

}  // namespace game
