// Driving from the keyboard: the lever and the wheel follow held keys, the wheel winds back once
// they are let go, and the buttons' keys start, pause and resume the level. With a mouse alone:
// the wheel of the mouse sets the lever in steps, where it stays, while the mouse turns the
// steering wheel; X brings the lever to neutral.
#include "level_world.h"
#include "platform/input/input.h"
#include "platform/ui/slider.h"
#include "platform/ui/steering_wheel.h"

namespace game {
namespace {

class DesktopKeys : public LevelWorld {
protected:
    void key(const char* name, bool down) {
        engine->service<sw::Input>().keyEvent(name, down);
        frames(1);
    }
};

TEST_F(DesktopKeys, LeverAndWheelFollowTheKeysAndButtonsTheirs) {
    open("Level1");
    key("return", true);
    key("return", false);
    EXPECT_FALSE(engine->scene().find("HUD/MissionPanel")) << "Return starts the level";

    sw::Slider* gear = controller().gearSlider.get();
    ASSERT_NE(gear, nullptr);
    key("w", true);
    runFor(0.5);
    key("w", false);
    EXPECT_NEAR(gear->value(), 0.8f, 0.05f);  // 1.5 a second for ~0.53 s
    float held = gear->value();
    runFor(0.5);
    EXPECT_FLOAT_EQ(gear->value(), held) << "a lever stays where the keys left it";

    sw::SteeringWheel* wheel = sw::SteeringWheel::instance();
    ASSERT_NE(wheel, nullptr);
    key("right", true);
    runFor(0.5);
    EXPECT_GT(wheel->angle(), 180.0f) << "does not wind back while the key is held";
    key("right", false);
    runFor(2.0);
    EXPECT_EQ(wheel->angle(), 0.0f);

    key("escape", true);
    EXPECT_EQ(engine->time().timeScale(), 0.0f) << "Escape pauses";
    key("escape", false);
    EXPECT_EQ(engine->time().timeScale(), 0.0f) << "and the same key does not resume at once";
    key("escape", true);
    key("escape", false);
    EXPECT_EQ(engine->time().timeScale(), 1.0f) << "a second press resumes";
}

TEST_F(DesktopKeys, TheMouseAloneSetsTheLeverByItsWheelAndTurnsTheSteeringWheel) {
    open("Level1");
    press("HUD/MissionPanel/Box/StartButton");
    sw::Slider* gear = controller().gearSlider.get();
    sw::SteeringWheel* wheel = sw::SteeringWheel::instance();
    ASSERT_TRUE(gear && wheel);
    sw::Input& input = engine->service<sw::Input>();
    sw::UiService& ui = engine->service<sw::UiService>();

    // The mouse takes the steering wheel by its rim and turns it a quarter round, clockwise.
    const sw::Vec2 c = wheel->screenCenter();
    ui.pointerDown(c + sw::Vec2(0.0f, 50.0f));
    frames(1);
    ui.pointerMove(c + sw::Vec2(35.0f, 35.0f));
    frames(1);
    ui.pointerMove(c + sw::Vec2(50.0f, 0.0f));
    frames(1);
    const float turned = wheel->angle();
    EXPECT_NEAR(turned, 90.0f, 1.0f);

    // Notches while the mouse holds the wheel: each a step, summed within a frame, and the
    // lever keeps its place between them.
    struct Notches {
        float turned;
        float lever;
    };
    const Notches steps[] = {{1.0f, 0.25f}, {2.0f, 0.75f},  {1.0f, 1.0f},
                             {1.0f, 1.0f},  {-3.0f, 0.25f}, {-2.0f, -0.25f}};
    for (const Notches& n : steps) {
        input.scrollEvent(n.turned);
        frames(1);
        EXPECT_FLOAT_EQ(gear->value(), n.lever) << n.turned;
        runFor(0.5);
        EXPECT_FLOAT_EQ(gear->value(), n.lever) << "stays where the wheel set it";
    }
    input.scrollEvent(0.5f);
    input.scrollEvent(0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(gear->value(), 0.0f) << "two half notches in one frame";
    EXPECT_EQ(wheel->angle(), turned) << "held by the mouse all along";

    input.scrollEvent(2.0f);
    frames(1);
    key("x", true);
    key("x", false);
    EXPECT_EQ(gear->value(), 0.0f) << "X is neutral";
    ui.pointerUp(c + sw::Vec2(50.0f, 0.0f));
    runFor(1.0);
    EXPECT_EQ(wheel->angle(), 0.0f) << "let go, the wheel winds back";
    EXPECT_EQ(gear->value(), 0.0f);
}

}  // namespace
}  // namespace game
