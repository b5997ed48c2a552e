// Keys take effect at the next frame start; the named axes follow the keys and the sticks.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/controller_buttons.h"
#include "platform/input/input.h"

namespace sw {
namespace {

// Sends key, stick and controller button events to the input service and reads them back after a
// frame has applied them. Held keys carry over from one step of a test to the next, so each
// expected axis value depends on all the events before it.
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
    // The key is still held; the down edge lasts for one frame.
    EXPECT_FALSE(input.getKeyDown("w"));

    input.keyEvent("down", true);
    input.keyEvent("left", true);
    engine.frame(0.02f);
    // Here w gives +1 and down gives -1, which add up to 0.
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f) << "opposite keys cancel";
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1.0f);

    input.axisEvent("Horizontal", 0.25f);
    input.keyEvent("w", false);
    engine.frame(0.02f);
    // The left key is still held and would give -1, but the stick's 0.25 replaces it.
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.25f) << "a stick wins while it is off centre";
    EXPECT_TRUE(input.getKeyUp("w"));
    // With w released, down is left alone on the axis.
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Sideways"), 0.0f);
}

// A controller's menu buttons arrive under their own names and count as the keys they stand for.
TEST(Input, ControllerButtonsAreTheirKeys) {
    Engine engine;
    Input& input = engine.service<Input>();
    // Without this an empty table would let the loop pass with nothing checked.
    ASSERT_FALSE(controllerButtons().empty());
    for (const ControllerButton& b : controllerButtons()) {
        const std::string name(b.name), key(b.key);
        SCOPED_TRACE(name);
        input.keyEvent(name, true);
        engine.frame(0.02f);
        EXPECT_TRUE(input.getKeyDown(key));
        EXPECT_FALSE(input.getKey(name));
        // Released within the same round, so that the next button starts with no key held.
        input.keyEvent(name, false);
        engine.frame(0.02f);
        EXPECT_TRUE(input.getKeyUp(key));
    }
    EXPECT_EQ(keyForControllerButton("pad-a"), "return");
    EXPECT_EQ(keyForControllerButton("pad-b"), "escape");
    EXPECT_EQ(keyForControllerButton("a"), "") << "a letter key stays itself";
}

}  // namespace
}  // namespace sw
