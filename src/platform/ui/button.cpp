/*
 * Judges the press on pointer-up, before the base class handles the release, and fires on the
 * click that follows.
 */
#include "platform/ui/button.h"

namespace sw {

void Button::onPointerUp(const PointerEvent& e) {
    armed_ = isPressed() && pressedBy() == e.pointerId;
    Selectable::onPointerUp(e);
}

void Button::onPointerClick(const PointerEvent&) {
    bool fire = armed_ && usable();
    armed_ = false;
    if (fire)
        onClick_.invoke();
}

}  // namespace sw
