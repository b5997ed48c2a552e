// Keyboard state for the frame: keys held, pressed this frame and released this frame. Events
// arrive between frames (from the window or a scripted input file) and take effect at the start
// of the next frame, so every component of a frame sees the same state. A controller's menu
// buttons arrive under their own names and count as the keys they stand for (controller_buttons.h);
// keyboard keys pass through the player's key bindings (bindings.h) on their way in.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine_service.h"

namespace sw {

class Engine;

class Input : public EngineService {
public:
    explicit Input(Engine& engine) : engine_(engine) {}

    // Queued for the next frame. Key names are lower case ("space", "left", "a", "escape").
    void keyEvent(const std::string& name, bool down);

    bool getKey(const std::string& name) const { return held_.count(name) > 0; }
    bool getKeyDown(const std::string& name) const { return pressed_.count(name) > 0; }
    bool getKeyUp(const std::string& name) const { return released_.count(name) > 0; }
    // Every key pressed this frame.
    const std::set<std::string>& keysPressed() const { return pressed_; }

    // The named axes "Vertical" (w / up, s / down) and "Horizontal" (d / right, a / left), each
    // −1 … 1 and 0 without input; an analog value set for the axis (a controller's stick) wins
    // while it is not 0. Unknown names read 0.
    float getAxis(const std::string& name) const;
    // The stick's own value for the axis, keys left out; 0 when none was set.
    float analogAxis(const std::string& name) const;
    // Queued like key events; values are clamped to −1 … 1.
    void axisEvent(const std::string& name, float value);

    // The mouse wheel: notches turned, positive away from the player; queued like key events.
    void scrollEvent(float notches);
    // The notches turned since the last frame; 0 when the wheel rested.
    float scrollNotches() const { return scroll_; }

    void frameStart() override;

private:
    struct KeyEvent {
        std::string name;
        bool down;
    };
    Engine& engine_;
    // What each key held down was reported as, so that its release matches its press even when
    // the bindings change in between; a key a rebinding took reports nothing.
    std::map<std::string, std::string> heldAs_;
    std::vector<KeyEvent> queued_;
    std::vector<std::pair<std::string, float>> queuedAxes_;
    std::map<std::string, float> analog_;
    float queuedScroll_ = 0.0f;
    float scroll_ = 0.0f;
    std::set<std::string> held_, pressed_, released_;
};

}  // namespace sw
