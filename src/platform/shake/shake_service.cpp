/*
 * Holds references to shakes and walks them twice a frame, so an offset put on by frameEnd comes
 * off in the next frameStart.
 */
#include "platform/shake/shake_service.h"

#include <algorithm>

#include "platform/shake/camera_shake.h"

namespace sw {

void ShakeService::add(CameraShake& shake) {
    shakes_.emplace_back(&shake);
}

void ShakeService::remove(CameraShake& shake) {
    std::erase_if(shakes_, [&shake](const Ref<CameraShake>& r) { return !r || r.get() == &shake; });
}

void ShakeService::frameStart() {
    // Not filtered by state as in frameEnd: takeOffsetOff returns at once when no offset is on.
    for (auto& ref : shakes_)
        if (CameraShake* s = ref.get())
            s->takeOffsetOff();
}

void ShakeService::frameEnd() {
    std::erase_if(shakes_, [](const Ref<CameraShake>& r) { return !r; });
    for (auto& ref : shakes_)
        if (CameraShake* s = ref.get(); s && s->isShaking() && s->isActiveAndEnabled())
            s->putOffsetOn();
}

}  // namespace sw
