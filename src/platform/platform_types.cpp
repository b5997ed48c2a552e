#include "platform/platform_types.h"

namespace sw {

void registerPlatformTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // Modules add their registration calls here as their component types land.
}

}  // namespace sw
