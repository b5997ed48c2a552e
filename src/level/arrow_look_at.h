// The direction arrow: keeps its forward axis on the current target object (the first object
// tagged "Target"), and moves on to the next one once that object is destroyed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace game {

class ArrowLookAt : public sw::Component {
public:
    sw::Ref<sw::SceneObject> MyDestination;  // the first target found when the arrow starts
    sw::Ref<sw::SceneObject> lookatObj;      // what the arrow points at

    void awake() override;
    void start() override;
    void update() override;

private:
    void chooseTarget();
};

}  // namespace game
