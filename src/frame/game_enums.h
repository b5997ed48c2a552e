// The enumerations that several parts of the game share: the game state, the camera view modes,
// what a fixed-camera trigger zone does, and the purpose of a rewarded video. The values are
// stored and authored as integers, so they are fixed.
#pragma once

namespace game {

enum class eGAME_STATE {
    InitialDelay = 0,
    None = 1,
};

enum class e_CAMERA_MODE {
    InitialView = 0,
    FreeHandView = 1,
    DriverView = 2,
    StationView = 3,
    CrashView = 4,
    LevelCompleteView = 5,
    BridgeView_1 = 6,
    TrainFullView = 7,
    FrontView = 8,
    BridgeView_2 = 9,
    OnPlaceView = 10,
};

enum class eTRIGGER_STATE {
    None = 0,
    StaticCameraEntry = 1,
    StaticCameraExit = 2,
};

enum class RewardType {
    None = 0,
    Coins = 1,
    Unlock = 2,
    WatchToResume = 3,
};

}  // namespace game
