// The script of the first scene: keeps the screen awake, writes the first-run defaults of the
// settings store before any menu reads it, and leaves for the main menu when the opening ends.
#pragma once

#include "platform/core/component.h"

namespace game {

class VideoHandler : public sw::Component {
public:
    // Bound to the end of the first scene's opening.
    void LoadScene();

    void start() override;
};

}  // namespace game
