// The base of controls the pointer works (buttons, sliders, the steering wheel): the interactable
// flag and the pressed state, which a renderer reads to draw the control, and what the keys'
// focus may do with it (focus.h).
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace sw {

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // Held down by a pointer that pressed it while it was usable.
    bool isPressed() const { return pressed_; }
    State state() const;
    // Active, enabled and interactable.
    bool usable() const { return interactable_ && isActiveAndEnabled(); }
    // Whether the keys' focus may land here; off for controls that keys work by other means (the
    // driving controls and their own keys), so that those keys stay theirs.
    bool focusable() const { return focusable_; }
    void setFocusable(bool focusable) { focusable_ = focusable; }
    // Where the focus lands first on its screen (the first such candidate in drawing order).
    bool defaultFocus() const { return defaultFocus_; }
    void setDefaultFocus(bool isDefault) { defaultFocus_ = isDefault; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

protected:
    friend void registerUiTypes();

    // The pointer holding the control, while it is pressed.
    int pressedBy() const { return pressedBy_; }
    void release() { pressed_ = false; }

    bool interactable_ = true;
    bool focusable_ = true;
    bool defaultFocus_ = false;

private:
    bool pressed_ = false;
    int pressedBy_ = 0;
};

}  // namespace sw
