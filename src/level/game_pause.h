// Pause and resume for the pause panel's buttons: the time scale, the level's music and the
// ship's engine sound.
#pragma once

#include "platform/core/component.h"

namespace game {

class GamePause : public sw::Component {
public:
    void PauseGame();
    // Also brings the engine sound back, which the pause button muted.
    void ResumeGame();
};

}  // namespace game
