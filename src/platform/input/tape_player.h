// Plays an input tape into an engine: the events of each frame handed to the input service, the
// UI layer and the screen size before that frame runs, as they were when it was recorded.
#pragma once

#include <cstddef>

#include "platform/input/input_tape.h"

namespace sw {

class TapePlayer {
public:
    TapePlayer(Engine& engine, const InputTape& tape) : engine_(engine), tape_(tape) {}

    // Between frames: sets the engine's clock and screen as the tape began (the store and the
    // scene are the caller's to set up, before the engine is made and after).
    void restoreStart();
    // Hands over the events of frame `frame` and gives its frame time.
    float deliver(size_t frame);
    size_t frameCount() const { return tape_.frameTimes.size(); }

private:
    Engine& engine_;
    const InputTape& tape_;
    size_t next_ = 0;
};

}  // namespace sw
