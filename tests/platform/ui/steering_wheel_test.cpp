// The steering wheel: the value is the turn angle over the maximum angle, clockwise positive;
// drags near the centre are ignored; released, it winds back and stops exactly at 0; one wheel
// per scene through its shared instance.
#include <cmath>

#include "platform/ui/steering_wheel.h"
#include "ui_test_support.h"

namespace sw {
namespace {

class WheelTest : public test::UiTest {
protected:
    WheelTest() {
        SceneObject& root = canvas("HUD");
        // 200 × 200 around (150, 150).
        object = &element(root, "Wheel", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {150, 150}});
        wheel = &object->addComponent<SteeringWheel>();
    }
    // A point at `radius` pixels from the wheel's centre, `degrees` counter-clockwise from the
    // right, as a screen angle.
    static Vec2 at(float degrees, float radius = 80.0f) {
        float r = degrees * 0.017453292519943295f;
        return Vec2(150.0f, 150.0f) + radius * Vec2(std::cos(r), std::sin(r));
    }
    // Drags from `from` degrees to `to` degrees in steps of at most 30 degrees.
    void sweep(float from, float to) {
        float step = to > from ? 30.0f : -30.0f;
        for (float a = from + step; (step > 0) ? a < to : a > to; a += step)
            ui().pointerMove(at(a));
        ui().pointerMove(at(to));
        frame();
    }
    SceneObject* object = nullptr;
    SteeringWheel* wheel = nullptr;
};

TEST_F(WheelTest, TurningClockwiseGivesAPositiveValue) {
    ui().pointerDown(at(90));
    sweep(90, 0);  // a quarter turn clockwise
    EXPECT_NEAR(wheel->angle(), 90.0f, 1e-3f);
    EXPECT_NEAR(wheel->value(), 90.0f / 700.0f, 1e-6f);
    EXPECT_TRUE(wheel->isHeld());
    sweep(0, 180);  // half a turn back
    EXPECT_NEAR(wheel->angle(), -90.0f, 1e-3f);
    // The wheel's picture turns with it: clockwise on screen is a negative turn about z.
    EXPECT_NEAR((object->transform().rotation() * kRight).y, 1.0f, 1e-5f);
}

TEST_F(WheelTest, SeveralTurnsAccumulateAndClampAtTheMaximum) {
    ui().pointerDown(at(0));
    sweep(0, -360);  // one turn clockwise
    EXPECT_NEAR(wheel->angle(), 360.0f, 1e-3f);
    sweep(-360, -1080);  // two more: past the 700 degrees
    EXPECT_EQ(wheel->value(), 1.0f);
    sweep(-1080, -1080 + 1800);  // five turns back
    EXPECT_EQ(wheel->value(), -1.0f);
}

TEST_F(WheelTest, DragsNearTheCentreAreIgnored) {
    ui().pointerDown(at(0, 15));
    ui().pointerMove(at(90, 15));
    ui().pointerMove(at(180, 19.9f));
    frame();
    EXPECT_EQ(wheel->angle(), 0.0f);
    // Leaving the centre takes hold afresh: no jump for the way through the centre.
    ui().pointerMove(at(-90));
    ui().pointerMove(at(-120));
    frame();
    EXPECT_NEAR(wheel->angle(), 30.0f, 1e-3f);
    ui().pointerMove({130, 150});  // exactly 20 pixels out counts: 60 degrees further round
    frame();
    EXPECT_NEAR(wheel->angle(), 90.0f, 1e-3f);
}

TEST_F(WheelTest, ReleasedItWindsBackAndStopsExactlyAtZero) {
    ui().pointerDown(at(90));
    sweep(90, 0);
    frame(0.12f);  // still held: no winding back
    EXPECT_NEAR(wheel->angle(), 90.0f, 1e-3f);
    ui().pointerUp(at(0));
    frame(0.12f);  // 36 degrees a step at 300 degrees per second
    EXPECT_NEAR(wheel->angle(), 54.0f, 1e-3f);
    frame(0.12f);
    frame(0.12f);  // would overshoot to −18
    EXPECT_EQ(wheel->angle(), 0.0f);
    EXPECT_EQ(wheel->value(), 0.0f);
    frame(0.12f);
    EXPECT_EQ(wheel->angle(), 0.0f);
}

TEST_F(WheelTest, TheSceneWheelIsFoundThroughItsSharedInstance) {
    EXPECT_EQ(SteeringWheel::instance(), wheel);
    engine->destroy(*object);
    frame();
    EXPECT_EQ(SteeringWheel::instance(), nullptr);
}

TEST_F(WheelTest, AWheelShownAfterItWasLookedForHiddenIsFound) {
    SteeringWheel::setInstance(nullptr);
    object->setActive(false);
    EXPECT_EQ(SteeringWheel::instance(), nullptr);
    frame();
    EXPECT_EQ(SteeringWheel::instance(), nullptr);
    object->setActive(true);
    EXPECT_EQ(SteeringWheel::instance(), wheel);
}

}  // namespace
}  // namespace sw
