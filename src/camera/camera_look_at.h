// Keeps its object turned toward the driver anchor "CameraPoint", found when it starts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace game {

class CameraLookAt : public sw::Component {
public:
    sw::Ref<sw::SceneObject> target;  // authored, replaced at start

    void start() override;
    void update() override;
};

}  // namespace game
