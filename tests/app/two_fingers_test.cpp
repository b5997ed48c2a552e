// Two fingers at once from an input script, as on a phone: in the first level as it ships, one
// finger holds the gear lever at the top while another turns the steering wheel, and the ship
// gathers way and turns to starboard. Each finger is a pointer of its own, so neither press takes
// the other's control away.
#include <cmath>
#include <sstream>
#include <string>

#include "app/input_script.h"
#include "app/script_player.h"
#include "level/in_game_controller.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/steering_wheel.h"
#include "support/game_world.h"

namespace game {
namespace {

class TwoFingers : public GameWorld {
protected:
    TwoFingers() : GameWorld(WorldOptions()) {
        engine->store().setInt("CurrentLevel", 1);
        engine->store().setInt("HelpPref", 1);
    }

    static float heading(const sw::SceneObject& ship) {
        const sw::Vec3 f = ship.transform().forward();
        return std::atan2(f.x, f.z) * 57.29578f;  // clockwise from north
    }
};

TEST_F(TwoFingers, OneHoldsTheLeverUpWhileTheOtherTurnsTheWheel) {
    open("Level1");
    press("HUD/MissionPanel/Box/StartButton");
    sw::SceneObject* ship = engine->scene().findWithTag("BoatPlayer");
    sw::Slider* gear = InGameController::Instance()->gearSlider.get();
    sw::SteeringWheel* wheel = sw::SteeringWheel::instance();
    ASSERT_TRUE(ship && gear && wheel);

    // Where the controls are on this screen: the lever's top end, and the wheel's rim.
    const sw::Rect lever = gear->object().getComponent<sw::RectTransform>()->screenRect();
    const sw::Vec2 top(lever.center().x, lever.max.y - 2.0f);
    const sw::Vec2 c = wheel->screenCenter();
    const float r = 0.4f * wheel->object().getComponent<sw::RectTransform>()->screenRect().height();
    std::ostringstream script;
    auto at = [&](double t, const char* verb, sw::Vec2 p, int finger) {
        script << t << ' ' << verb << ' ' << p.x << ' ' << p.y << ' ' << finger << '\n';
    };
    at(0.1, "touch-down", top, 1);
    at(0.2, "touch-down", c + sw::Vec2(0.0f, r), 2);
    at(0.3, "touch-move", c + sw::Vec2(0.7f * r, 0.7f * r), 2);
    at(0.4, "touch-move", c + sw::Vec2(r, 0.0f), 2);
    at(8.0, "touch-up", c + sw::Vec2(r, 0.0f), 2);
    at(8.0, "touch-up", top, 1);
    sw::app::InputScript parsed = sw::app::parseInputScript(script.str(), "two-fingers");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    sw::app::ScriptPlayer player(*engine, std::move(parsed));

    const sw::Vec3 from = ship->transform().position();
    const float headingBefore = heading(*ship);
    const int total = static_cast<int>(std::lround(8.5 / kDt));
    for (int f = 0; f < total; ++f) {
        const double clock = (f + 1) * static_cast<double>(kDt);
        player.deliverUpTo(clock);
        engine->frame(kDt);
        if (f == static_cast<int>(std::lround(4.0 / kDt))) {
            EXPECT_GT(gear->value(), 0.9f) << "the lever stays held up";
            EXPECT_NEAR(wheel->angle(), 90.0f, 2.0f) << "while the wheel is held turned";
        }
    }
    const sw::Vec3 to = ship->transform().position();
    EXPECT_GT(std::hypot(to.x - from.x, to.z - from.z), 10.0f) << "the ship made way";
    EXPECT_GT(std::remainder(heading(*ship) - headingBefore, 360.0f), 10.0f)
        << "and turned to starboard";
    EXPECT_EQ(gear->value(), 0.0f) << "the lever springs back once its finger lifts";
}

}  // namespace
}  // namespace game
