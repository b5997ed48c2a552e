// A controller's stick as a named axis: still inside the dead zone, full at either stop (the
// negative stop is one step longer), even and symmetric between.
#include <gtest/gtest.h>

#include "app/desktop/controller_stick.h"

namespace sw::app {
namespace {

TEST(ControllerStick, ReadsZeroAtRestAndFullAtTheStops) {
    const std::pair<int, float> cases[] = {
        {0, 0.0f},
        {kStickDeadZone, 0.0f},
        {-kStickDeadZone, 0.0f},
        {32767, 1.0f},
        {-32767, -1.0f},
        {-32768, -1.0f},
        {kStickDeadZone + (32767 - kStickDeadZone) / 2, 0.5f},
        {-(kStickDeadZone + (32767 - kStickDeadZone) / 2), -0.5f},
    };
    for (auto [raw, expected] : cases)
        EXPECT_NEAR(stickValue(raw), expected, 1e-4f) << raw;
    // Just past the dead zone the axis starts small, not with a jump.
    EXPECT_GT(stickValue(kStickDeadZone + 1), 0.0f);
    EXPECT_LT(stickValue(kStickDeadZone + 1), 0.001f);
}

}  // namespace
}  // namespace sw::app
