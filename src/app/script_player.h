// Plays a timed input script into an engine: keys and the mouse wheel to the input service,
// touches (each finger its own pointer), presses and slider moves to the UI layer, each as the
// run's clock reaches its stamp.
#pragma once

#include <cstddef>

#include "app/input_script.h"

namespace sw {
class Engine;
}

namespace sw::app {

class ScriptPlayer {
public:
    ScriptPlayer(Engine& engine, InputScript script)
        : engine_(engine), script_(std::move(script)) {}

    // Hands over every event stamped at or before `time` not handed over yet.
    void deliverUpTo(double time);
    bool finished() const { return next_ >= script_.events.size(); }

private:
    void deliver(const InputEvent& e);

    Engine& engine_;
    InputScript script_;
    size_t next_ = 0;
};

}  // namespace sw::app
