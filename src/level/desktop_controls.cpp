/*
 * Each frame turns held keys and mouse wheel notches into changes of the gear slider's value and
 * the steering wheel's angle. `turning_` carries over between frames that the keys hold the wheel,
 * so the hold is released once, on the frame they stop turning it.
 */
#include "level/desktop_controls.h"

#include "level/in_game_controller.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/slider.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_service.h"

namespace game {

void DesktopControls::update() {
    // While a panel's buttons have the keys' focus, the arrows are theirs, not the ship's.
    if (engine().service<sw::UiService>().focus().focused()) {
        // The early return skips the release at the end, so without this one the wheel would stay
        // held while a panel has the focus.
        if (turning_)
            if (sw::SteeringWheel* wheel = sw::SteeringWheel::instance())
                wheel->setHeldByKeys(false);
        turning_ = false;
        return;
    }
    const sw::Input& input = engine().service<sw::Input>();
    const float dt = engine().time().deltaTime();
    auto held = [&](const char* a, const char* b) { return input.getKey(a) || input.getKey(b); };

    float lever = (held("w", "up") ? 1.0f : 0.0f) - (held("s", "down") ? 1.0f : 0.0f);
    InGameController* controller = InGameController::Instance();
    sw::Slider* gear = controller ? controller->gearSlider.get() : nullptr;
    if (gear && gear->object().activeInHierarchy()) {
        // Neutral wins over the lever keys in the frame X goes down. Otherwise, at the default
        // speeds, W held through a 0.02 s frame adds 0.03, while a notch adds 0.25 whatever the
        // frame's length.
        if (input.getKeyDown("x"))
            gear->setValue(0.0f);
        else if (lever != 0.0f || input.scrollNotches() != 0.0f)
            gear->setValue(gear->value() + lever * leverSpeed * dt +
                           input.scrollNotches() * leverStep);
    }

    float turn = (held("d", "right") ? 1.0f : 0.0f) - (held("a", "left") ? 1.0f : 0.0f);
    sw::SteeringWheel* wheel = sw::SteeringWheel::instance();
    if (!wheel)
        return;
    if (turn != 0.0f) {
        wheel->setHeldByKeys(true);
        wheel->setAngle(wheel->angle() + turn * turnSpeed * dt);
        turning_ = true;
    } else if (turning_) {
        wheel->setHeldByKeys(false);
        turning_ = false;
    }
}

}  // namespace game
