/*
 * Keeps one slot per pointer id, in press order, and derives phases and movement from the events
 * applied since beginFrame(). That call must come before the frame's events, because it removes
 * ended touches and clears the deltas that move() adds up.
 */
#include "platform/ui/touch_state.h"

#include <algorithm>

namespace sw {

namespace {

bool ending(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

}  // namespace

int TouchState::find(int id) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].touch.id == id)
            return static_cast<int>(i);
    return -1;
}

void TouchState::beginFrame() {
    // Runs before queued ends are applied below; otherwise those touches would vanish without ever
    // showing their end phase.
    std::erase_if(slots_, [](const Slot& s) { return ending(s.touch.phase); });
    for (Slot& s : slots_) {
        s.touch.deltaPosition = Vec2(0.0f);
        if (s.endQueued) {
            s.touch.phase = s.endPhase;
            s.endQueued = false;
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
    }
}

void TouchState::down(int id, Vec2 position) {
    if (find(id) >= 0)
        return;
    slots_.push_back({Touch{id, TouchPhase::Began, position, Vec2(0.0f)}});
}

void TouchState::move(int id, Vec2 position) {
    if (!isLive(id))
        return;
    Touch& t = slots_[find(id)].touch;
    // Several moves in one frame add up: x going 10, 14, 11 gives 4 − 3 = 1.
    t.deltaPosition += position - t.position;
    if (position != t.position && t.phase != TouchPhase::Began)
        t.phase = TouchPhase::Moved;
    t.position = position;
}

void TouchState::up(int id, Vec2 position, bool cancelled) {
    if (!isLive(id))
        return;
    // Must precede the end mark, since move() ignores a touch that is no longer live.
    move(id, position);
    Slot& s = slots_[find(id)];
    TouchPhase phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (s.touch.phase == TouchPhase::Began) {
        s.endQueued = true;
        s.endPhase = phase;
    } else {
        s.touch.phase = phase;
    }
}

Touch TouchState::touch(int index) const {
    if (index < 0 || index >= count())
        return Touch{};
    return slots_[index].touch;
}

bool TouchState::isLive(int id) const {
    int i = find(id);
    return i >= 0 && !slots_[i].endQueued && !ending(slots_[i].touch.phase);
}

}  // namespace sw
