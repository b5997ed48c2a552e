// A reveal zone: a group of scene objects hidden when the level begins and shown only while the
// player's ship is inside the zone.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace game {

class ObjectOn : public sw::Component {
public:
    std::vector<sw::Ref<sw::SceneObject>> ObjectYouWantToShow;  // authored; empty entries skipped

    void start() override;
    void onTriggerEnter(sw::Collider& other) override;
    void onTriggerExit(sw::Collider& other) override;
};

}  // namespace game
