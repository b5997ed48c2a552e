// Scene data: { "type": "CameraShake", "strength": 0.2, "duration": 0.4, "frequency": 14 }; the
// operation "Shake" starts a shake.
#include "platform/shake/shake_types.h"

#include "platform/core/type_builder.h"
#include "platform/shake/camera_shake.h"

namespace sw {

void registerShakeTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;

    registerType<CameraShake>("CameraShake")
        .field("strength", &CameraShake::strength_)
        .field("duration", &CameraShake::duration_)
        .field("frequency", &CameraShake::frequency_)
        .op("Shake", &CameraShake::shake);
}

}  // namespace sw
