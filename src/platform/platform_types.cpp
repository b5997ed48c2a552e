/*
 * Runs the type registration of each engine module, in a fixed order, on the first call in the
 * process and does nothing on later ones.
 */
#include "platform/platform_types.h"

#include "platform/ads/ads_types.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/core/lifetime.h"
#include "platform/ocean/ocean_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/shake/shake_types.h"
#include "platform/ui/ui_types.h"

namespace sw {

void registerPlatformTypes() {
    static bool done = false;
    if (done)
        return;
    // Set before the registrations run, so a nested call from one of them would return at once.
    done = true;
    // Modules add their registration calls here as their component types land.
    registerLifetimeType();
    registerAudioTypes();
    registerPhysicsTypes();
    registerUiTypes();
    registerRenderTypes();
    registerAnimTypes();
    registerShakeTypes();
    registerAdsTypes();
    registerOceanTypes();
}

}  // namespace sw
