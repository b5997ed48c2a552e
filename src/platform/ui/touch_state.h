// The touch state of one frame, built from pointer events: each pointer id is one touch, which
// begins in the frame it went down, moves or stays in later frames, and ends in the frame it went
// up. A touch that went up in the frame it began ends in the next frame, so that every touch is
// seen to begin.
#pragma once

#include <vector>

#include "platform/ui/touch.h"

namespace sw {

class TouchState {
public:
    // Drops the touches that ended last frame and marks the others stationary.
    void beginFrame();
    void down(int id, Vec2 position);
    void move(int id, Vec2 position);
    void up(int id, Vec2 position, bool cancelled);

    int count() const { return static_cast<int>(slots_.size()); }
    // In the order the touches went down; a default (cancelled, id −1) touch when out of range.
    Touch touch(int index) const;
    // Held and not ending this frame.
    bool isLive(int id) const;
    // Known this frame at all (also when ending).
    bool has(int id) const { return find(id) >= 0; }

private:
    struct Slot {
        Touch touch;
        bool endQueued = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };
    int find(int id) const;

    std::vector<Slot> slots_;
};

}  // namespace sw
