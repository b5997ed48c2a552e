// An axis-aligned rectangle by its two corners, in whatever units its user works in (a UI
// element's local units, or screen pixels from the bottom-left).
#pragma once

#include "platform/core/math.h"

namespace sw {

struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges included.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace sw
