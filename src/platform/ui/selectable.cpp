/*
 * Tracks the one pointer that holds a control: the first press while usable claims it, later
 * presses are ignored, and that pointer's release, disabling, or a cleared interactable flag frees
 * it.
 */
#include "platform/ui/selectable.h"

namespace sw {

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable)
        release();
}

Selectable::State Selectable::state() const {
    if (!usable())
        return State::Disabled;
    return isPressed() ? State::Pressed : State::Normal;
}

void Selectable::onPointerDown(const PointerEvent& e) {
    if (!usable() || pressed_)
        return;
    pressed_ = true;
    pressedBy_ = e.pointerId;
}

void Selectable::onPointerUp(const PointerEvent& e) {
    if (pressed_ && e.pointerId == pressedBy_)
        release();
}

void Selectable::onDisable() {
    release();
}

}  // namespace sw
