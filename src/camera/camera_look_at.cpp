/*
 * Stores the anchor once at start; each update re-reads its position and skips turning when the
 * handle is empty.
 */
#include "camera/camera_look_at.h"

#include "platform/core/engine.h"

namespace game {

void CameraLookAt::start() {
    target = engine().scene().find("CameraPoint");
}

void CameraLookAt::update() {
    if (sw::SceneObject* t = target.get())
        transform().lookAt(t->transform().position());
}

}  // namespace game
