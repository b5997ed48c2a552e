// What a component implements to hear the pointer: put it beside `Component` as a second base
// (`class ResetValue : public Component, public PointerHandler`). The UI layer sends the events to
// every active and enabled handler on the object that the pointer pressed.
#pragma once

#include "platform/core/math.h"

namespace sw {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0.0f};       // screen pixels from the bottom-left
    Vec2 pressPosition{0.0f};  // where this pointer went down
    Vec2 delta{0.0f};          // movement since this pointer's previous event
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The pointer went down over this object (or a child of it that handles nothing itself).
    virtual void onPointerDown(const PointerEvent&) {}
    // The pointer that pressed this object moved, wherever it is now.
    virtual void onDrag(const PointerEvent&) {}
    // The pointer that pressed this object went up (or was cancelled), wherever it is now.
    virtual void onPointerUp(const PointerEvent&) {}
    // After onPointerUp, when the pointer went up over the object it pressed.
    virtual void onPointerClick(const PointerEvent&) {}
};

}  // namespace sw
