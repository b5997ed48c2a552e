// The touch state of one frame, as the follow camera and other swipe readers see it. Every
// pointer counts as a touch, the mouse as well.
#pragma once

#include "platform/core/math.h"

namespace sw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = -1;
    TouchPhase phase = TouchPhase::Canceled;
    Vec2 position{0.0f};       // screen pixels from the bottom-left
    Vec2 deltaPosition{0.0f};  // movement during this frame
};

}  // namespace sw
