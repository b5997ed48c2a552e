// Keys take effect at the next frame start; the named axes follow the keys and the sticks.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace sw {
namespace {

TEST(Input, KeysAndAxes) {
    Engine engine;
    Input& input = engine.service<Input>();
    input.keyEvent("w", true);
    EXPECT_FALSE(input.getKey("w")) << "events wait for the frame start";
    engine.frame(0.02f);
    EXPECT_TRUE(input.getKey("w"));
    EXPECT_TRUE(input.getKeyDown("w"));
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    engine.frame(0.02f);
    EXPECT_FALSE(input.getKeyDown("w"));

    input.keyEvent("down", true);
    input.keyEvent("left", true);
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f) << "opposite keys cancel";
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1.0f);

    input.axisEvent("Horizontal", 0.25f);
    input.keyEvent("w", false);
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.25f) << "a stick wins while it is off centre";
    EXPECT_TRUE(input.getKeyUp("w"));
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Sideways"), 0.0f);
}

}  // namespace
}  // namespace sw
