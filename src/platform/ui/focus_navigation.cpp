#include "platform/ui/focus_navigation.h"

#include <cmath>

namespace sw {

namespace {

// How much farther a target may be for every pixel that it lies off the line of the move.
constexpr float kSideWeight = 2.0f;
// Centres closer than this along the move count as level with the start, not ahead of it.
constexpr float kAhead = 0.5f;

Vec2 unitOf(FocusDirection d) {
    switch (d) {
        case FocusDirection::Up:
            return {0.0f, 1.0f};  // screen y runs up
        case FocusDirection::Down:
            return {0.0f, -1.0f};
        case FocusDirection::Left:
            return {-1.0f, 0.0f};
        case FocusDirection::Right:
            break;
    }
    return {1.0f, 0.0f};
}

}  // namespace

int nearestInDirection(const Rect& from, const std::vector<Rect>& targets,
                       FocusDirection direction) {
    const Vec2 d = unitOf(direction);
    const Vec2 start = from.center();
    int best = -1;
    float bestScore = 0.0f;
    for (size_t i = 0; i < targets.size(); ++i) {
        Vec2 v = targets[i].center() - start;
        float ahead = v.x * d.x + v.y * d.y;
        if (ahead < kAhead)
            continue;
        float side = std::abs(v.x * d.y - v.y * d.x);
        float score = ahead + kSideWeight * side;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace sw
