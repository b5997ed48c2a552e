// What the level asks of the player's ship's engine sound. The ship's controller implements it,
// so that the level can mute and restore the engine without depending on the ship's code (which
// itself reads the level's gear lever).
#pragma once

namespace game {

class ShipEngineAudio {
public:
    virtual ~ShipEngineAudio() = default;

    // Stops driving the engine sound and sets its volume to 0 (pause, end of the level).
    virtual void silenceEngineAudio() = 0;
    // Drives the engine sound again (after a pause or a rewarded resume).
    virtual void enableEngineAudio() = 0;

    // The one on an active object of the loaded scene, or null.
    static ShipEngineAudio* find();
};

}  // namespace game
