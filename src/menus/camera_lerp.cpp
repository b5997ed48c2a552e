#include "menus/camera_lerp.h"

#include "menus/menu_helpers.h"
#include "platform/core/engine.h"

namespace game {

// The screen may have chosen its ship's anchor already (the engine decides who starts first):
// the first anchor is only the default.
void CameraLerp::start() {
    if (camPos.get())
        return;
    if (auto* first = menu::entry(Boat_CamPos, 0, "CameraLerp", "Boat_CamPos"))
        camPos = *first;
}

void CameraLerp::At_FirstTruck(int pos) {
    if (auto* anchor = menu::entry(Boat_CamPos, pos, "CameraLerp", "Boat_CamPos"))
        camPos = *anchor;
}

// Position and orientation move by a share of the way each frame (5 and 2 times the frame time,
// clamped to 1), so the orientation settles after the position.
void CameraLerp::HandCamera() {
    sw::SceneObject* anchor = camPos.get();
    if (!anchor)
        return;
    const float dt = engine().time().deltaTime();
    sw::Transform& t = transform();
    const sw::Transform& target = anchor->transform();
    t.setPosition(sw::lerp(t.position(), target.position(), 5.0f * dt));
    t.setRotation(sw::nlerp(t.rotation(), target.rotation(), 2.0f * dt));
}

}  // namespace game
