/*
 * Looks the lever up through the level controller at each release; without a slider nothing
 * happens.
 */
#include "ships/reset_value.h"

#include "level/in_game_controller.h"

namespace game {

void ResetValue::onPointerUp(const sw::PointerEvent&) {
    InGameController* level = InGameController::Instance();
    if (!level)
        return;
    if (sw::Slider* lever = level->gearSlider.get())
        lever->setValue(0.0f);
}

}  // namespace game
