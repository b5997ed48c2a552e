// The ship-selection camera: glides from wherever it stands toward the anchor of the ship on
// show, covering a fixed share of the remaining way every frame.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/shared_instance.h"

namespace game {

class CameraLerp : public sw::Component {
public:
    // Authored: one anchor per ship, the pose from which the camera shows it.
    std::vector<sw::Ref<sw::SceneObject>> Boat_CamPos;
    // Working: the anchor the camera glides toward.
    sw::Ref<sw::SceneObject> camPos;

    static CameraLerp* Instance() { return _instance.get(); }
    static void SetInstance(CameraLerp* camera) { _instance.set(camera); }

    // Glides toward ship `pos` from the next frame on.
    void At_FirstTruck(int pos);
    // One smoothing step toward the anchor.
    void HandCamera();

    void start() override;
    void update() override { HandCamera(); }

private:
    inline static sw::SharedInstance<CameraLerp> _instance;
};

}  // namespace game
