// The level's memory of its save points: the one the ship entered last (where a rewarded resume
// puts the ship back) and every entry in order. It stores itself when created and is never
// searched for.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/shared_instance.h"

namespace game {

// Where a save point stood when the ship entered it.
struct SavePlacement {
    sw::Vec3 position{0.0f};
    sw::Quat rotation = sw::kIdentity;
};

class SavePointHandler : public sw::Component {
public:
    sw::Ref<sw::SceneObject> mg_CurrentSavepoint;  // empty until a save point is entered
    // One entry per entry of the ship: a save point entered twice is listed twice.
    std::vector<SavePlacement> mt_Savepoints;

    // The handler of the loaded level, or null; set when the handler is created.
    static SavePointHandler* Instance() { return _instance.get(); }

    void awake() override;

private:
    inline static sw::StoredInstance<SavePointHandler> _instance;
};

}  // namespace game
