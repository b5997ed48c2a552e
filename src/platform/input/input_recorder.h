// Records what reaches the engine from outside into an input tape. The input service and the UI
// layer tell it every event handed to them between frames (those a frame makes for itself, such
// as the focus's taps, come again on their own in a replay and are left out); it takes each
// frame's time as the frame begins. Once begun it records until the engine goes; a mark taken
// inside a frame (as a scene takes effect) lets a tape of the run from that frame on be cut out.
#pragma once

#include <utility>

#include "platform/core/engine_service.h"
#include "platform/input/input_tape.h"

namespace sw {

class InputRecorder : public EngineService {
public:
    // Where in the tape a frame began, and how the engine stood then.
    struct Mark {
        size_t frame = 0;
        size_t event = 0;
        std::string scene;
        ClockState start;
        int screenWidth = 0;
        int screenHeight = 0;
        std::vector<SettingsStore::Entry> store;
    };

    explicit InputRecorder(Engine& engine) : engine_(engine) {}

    // Between frames: a new tape from here on, of a run that loads `scene` next.
    void begin(const std::string& scene);
    bool recording() const { return recording_; }
    const InputTape& tape() const { return tape_; }

    // Inside a frame while recording: the start of this frame, for a run of `scene` that takes
    // effect in it (the store as it is now).
    Mark markThisFrame(const std::string& scene) const;
    // The tape from `mark` to now, as if it had begun there.
    InputTape since(const Mark& mark) const;
    // In the frame of `mark`: forgets what came before it, which is then the tape's start;
    // returns the mark as it now stands.
    Mark keepFrom(const Mark& mark);

    // Called by the input service and the UI layer.
    void note(TapeEvent event);

    void frameStart() override;

private:
    Engine& engine_;
    bool recording_ = false;
    InputTape tape_;
    std::vector<TapeEvent> pending_;  // handed over since the last frame began
    size_t firstOfFrame_ = 0;         // index in tape_.events of this frame's first event
    int width_ = 0, height_ = 0;      // the screen size the tape last said
};

// What the input service and the UI layer call with each event handed to them.
inline void recordInput(Engine& engine, TapeEvent event) {
    if (InputRecorder* recorder = engine.findService<InputRecorder>())
        recorder->note(std::move(event));
}

}  // namespace sw
