/*
 * Collects key, stick and wheel events in queues and applies them together in frameStart, so the
 * answers to queries hold still during a frame. Key names are turned into the game's names as they
 * are queued, and heldAs_ remembers the result until release. Each event goes to the recorder
 * first, as it arrived, before translation, clamping or filtering.
 */
#include "platform/input/input.h"

#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/input/bindings.h"
#include "platform/input/controller_buttons.h"
#include "platform/input/input_recorder.h"

namespace sw {

void Input::keyEvent(const std::string& name, bool down) {
    recordInput(engine_, {.kind = TapeEvent::Kind::Key, .name = name, .down = down});
    // A release with no remembered press is dropped, and one whose press was silenced ends just as
    // silently.
    if (!down) {
        auto it = heldAs_.find(name);
        if (it == heldAs_.end())
            return;
        if (!it->second.empty())
            queued_.push_back({it->second, false});
        heldAs_.erase(it);
        return;
    }
    // A repeated down of a held key stops here, so it makes no second press and cannot answer a
    // capture.
    if (heldAs_.count(name))
        return;
    std::string_view padKey = keyForControllerButton(name);
    Bindings& bindings = engine_.service<Bindings>();
    std::string key;
    if (!bindings.offerToCapture(name, !padKey.empty()))
        key = padKey.empty() ? bindings.translate(name) : std::string(padKey);
    // An empty name is remembered too; otherwise the next repeat of a captured key would pass as a
    // fresh press.
    heldAs_[name] = key;
    if (!key.empty())
        queued_.push_back({key, true});
}

void Input::axisEvent(const std::string& name, float value) {
    recordInput(engine_, {.kind = TapeEvent::Kind::Axis, .name = name, .value = value});
    queuedAxes_.push_back({name, value < -1.0f ? -1.0f : value > 1.0f ? 1.0f : value});
}

void Input::scrollEvent(float notches) {
    recordInput(engine_, {.kind = TapeEvent::Kind::Scroll, .value = notches});
    // A number the wheel never gives would poison the lever it moves.
    if (std::isfinite(notches))
        queuedScroll_ += notches;
}

float Input::analogAxis(const std::string& name) const {
    auto it = analog_.find(name);
    return it == analog_.end() ? 0.0f : it->second;
}

// Opposite keys cancel out: "w" with "s" gives 0, while "w" with "up" still gives 1.
float Input::getAxis(const std::string& name) const {
    if (float stick = analogAxis(name); stick != 0.0f)
        return stick;
    auto held = [this](const char* a, const char* b) { return getKey(a) || getKey(b); };
    float v = 0.0f;
    if (name == "Vertical")
        v = (held("w", "up") ? 1.0f : 0.0f) - (held("s", "down") ? 1.0f : 0.0f);
    else if (name == "Horizontal")
        v = (held("d", "right") ? 1.0f : 0.0f) - (held("a", "left") ? 1.0f : 0.0f);
    return v;
}

// Of several values queued for one axis the last stays, and it holds in later frames until another
// arrives, whereas wheel notches add up and last one frame.
void Input::frameStart() {
    for (auto& [name, value] : queuedAxes_)
        analog_[name] = value;
    queuedAxes_.clear();
    scroll_ = std::exchange(queuedScroll_, 0.0f);
    pressed_.clear();
    released_.clear();
    for (auto& e : queued_) {
        if (e.down) {
            // Only a change of state counts. A tap that goes down and up between two frames ends
            // up in both pressed_ and released_ though no longer held, so it is not missed.
            if (held_.insert(e.name).second)
                pressed_.insert(e.name);
        } else if (held_.erase(e.name) > 0) {
            released_.insert(e.name);
        }
    }
    queued_.clear();
}

}  // namespace sw
