// What a fixed-camera trigger zone carries: the view it stands for with its anchor, and whether
// it is an entry, an exit or neither, with a speed limit and a flag. Data only: no rule of the
// game acts on it, and the follow camera's SetCameraToStatic takes exactly these two values.
#pragma once

#include "frame/game_enums.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace game {

class TrainStaticCamera : public sw::Component {
public:
    e_CAMERA_MODE cameraMode = e_CAMERA_MODE::InitialView;
    sw::Ref<sw::SceneObject> _currentTransform;
};

class TriggerPropertiesForTrain : public sw::Component {
public:
    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
    int SpeedLimit = 0;
    bool mb_IsFakeDirectionAvalaiable = false;
};

}  // namespace game
