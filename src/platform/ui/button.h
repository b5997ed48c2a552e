// A button: a click (a press and a release over it by the same pointer, while it is active and
// interactable at both moments) fires its click event.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace sw {

class Button : public Selectable {
public:
    Event& onClick() { return onClick_; }

    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;

private:
    friend void registerUiTypes();

    Event onClick_;
    bool armed_ = false;  // the release that just came ended a usable press
};

}  // namespace sw
