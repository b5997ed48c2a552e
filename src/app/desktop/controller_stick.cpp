#include "app/desktop/controller_stick.h"

#include <cmath>
#include <cstdlib>

namespace sw::app {

float stickValue(int raw) {
    const float reach = static_cast<float>(std::abs(raw)) - static_cast<float>(kStickDeadZone);
    if (reach <= 0.0f)
        return 0.0f;
    // The negative side reaches one step further than the positive one.
    const float v = std::fmin(1.0f, reach / (32767.0f - static_cast<float>(kStickDeadZone)));
    return raw < 0 ? -v : v;
}

}  // namespace sw::app
