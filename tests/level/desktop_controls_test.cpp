// Driving from the keyboard: the lever and the wheel follow held keys, the wheel winds back once
// they are let go, and the buttons' keys start, pause and resume the level.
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

}  // namespace
}  // namespace game
