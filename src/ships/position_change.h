// Puts its object on a marker's position when the level begins; the rotation stays as authored.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace game {

class PositionChange : public sw::Component {
public:
    sw::Ref<sw::SceneObject> ObjFinalPos;  // authored: the marker

    void start() override;
};

}  // namespace game
