// A run's input as the engine received it: the frame time of every frame and every event that the
// window, a script or the bot handed to the input service or the UI layer between frames, each
// with the frame it landed in, and where the run stood when the tape began. Fed back to an engine
// started the same way, it plays the run again bit for bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/store/settings_store.h"

namespace sw {

struct TapeEvent {
    // Screen: the engine's screen size changed to x by y pixels before the frame.
    enum class Kind : uint8_t {
        Key,
        Axis,
        Scroll,
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        Press,
        Slider,
        Screen
    };
    static constexpr uint8_t kKindCount = 10;

    uint32_t frame = 0;  // index of the frame, from the tape's first
    Kind kind = Kind::Key;
    std::string name = {};  // key, axis name, or the object path of a press or slider
    bool down = false;
    int pointer = 0;
    Vec2 position{0.0f};  // pointers: screen pixels; Screen: the size
    float value = 0.0f;   // axis, scroll notches, slider

    bool operator==(const TapeEvent&) const = default;
};

struct InputTape {
    std::string scene;  // the scene that takes effect in the first frame
    ClockState start;   // the engine as the first frame began
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<SettingsStore::Entry> store;  // every stored value as the first frame began
    std::vector<float> frameTimes;            // the real seconds each frame was given
    std::vector<TapeEvent> events;            // in the order they were handed over
};

}  // namespace sw
