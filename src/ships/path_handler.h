// Moving scenery: sends an object round a path of points for ever through the tweening facility,
// one pass of exactly `mSpeed` seconds (a time, not a speed) from the first point to the last,
// turning to face where it goes, then again from the first point.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace game {

class PathHandler : public sw::Component {
public:
    // Authored.
    sw::Ref<sw::SceneObject> transformObject;    // what travels along the path
    float mSpeed = 0.0f;                         // seconds per pass
    std::vector<sw::Ref<sw::SceneObject>> path;  // the points in travel order; positions only

    void start() override;

private:
    void setUpPath();
};

}  // namespace game
