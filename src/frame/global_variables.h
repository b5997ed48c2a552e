// Process-wide state that outlives scenes and is never stored: the game state and the camera view
// mode in force. Both start over with each run of the program.
#pragma once

#include "frame/game_enums.h"

namespace game {

class GlobalVariables {
public:
    inline static eGAME_STATE mGameState = eGAME_STATE::InitialDelay;
    inline static e_CAMERA_MODE mCameraMode = e_CAMERA_MODE::FreeHandView;
};

}  // namespace game
