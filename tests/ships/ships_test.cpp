// The six ship templates at sea under the HUD's controls: the controller reads the gear lever
// and the wheel, the lever goes back to neutral when released, and every ship carries what the
// rest of the game looks up on it, floats upright, drives ahead, turns and reverses.
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "level/in_game_controller.h"
#include "platform/ui/slider.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_service.h"
#include "ship_world.h"

namespace game {
namespace {

class ShipsAtSea : public ShipWorld {
protected:
    void launch(int ship) {
        engine->store().setInt("CarIndex", ship);
        open("ShipHud");
    }
    sw::SceneObject& ship() {
        sw::SceneObject* o = engine->scene().findWithTag("BoatPlayer");
        EXPECT_NE(o, nullptr);
        return *o;
    }
    BoatController& controller() { return *ship().getComponent<BoatController>(); }
    sw::Slider& lever() { return *engine->scene().find("HUD/Gear")->getComponent<sw::Slider>(); }
    sw::UiService& ui() { return engine->service<sw::UiService>(); }
    // Degrees between the ship's up and the world's.
    float tilt() {
        float c = glm::dot(ship().transform().up(), sw::kUp);
        return std::acos(std::fmin(1.0f, c)) * 57.29578f;
    }
    // The bow's heading in degrees, clockwise from world z seen from above.
    float heading() {
        sw::Vec3 f = ship().transform().forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

TEST_F(ShipsAtSea, ControllerReadsTheLeverAndTheWheelEveryFrame) {
    launch(0);
    BoatController& boat = controller();
    ui().setSlider("HUD/Gear", 0.5f);
    frames(2);  // the lever moves at the next frame start; the thrust follows in the next step
    EXPECT_FLOAT_EQ(boat.m_verticalInput, 0.5f);
    EXPECT_FLOAT_EQ(boat.accel, boat.m_FinalSpeed * 0.5f);

    sw::SteeringWheel::instance()->setAngle(-350.0f);
    frames(1);
    EXPECT_FLOAT_EQ(boat.m_horizontalInput, -0.5f);
    boat.setInputs(0.0f, 0.0f);  // the next frame reads the controls again
    frames(1);
    EXPECT_FLOAT_EQ(boat.m_verticalInput, 0.5f);
    EXPECT_FLOAT_EQ(boat.m_horizontalInput, -0.5f);
}

TEST_F(ShipsAtSea, ReleasedLeverGoesBackToNeutralAndTheShipCoasts) {
    launch(0);
    const sw::Vec2 onLever(400.0f, 305.0f);  // three quarters up the lever: 0.5
    ui().pointerDown(onLever);
    frames(3);
    EXPECT_NEAR(lever().value(), 0.5f, 0.01f);
    EXPECT_GT(controller().accel, 0.0f);
    const float thrust = controller().accel;

    ui().pointerUp(sw::Vec2(700.0f, 50.0f));  // released wherever the finger went
    frames(2);
    EXPECT_EQ(lever().value(), 0.0f);
    EXPECT_EQ(controller().m_verticalInput, 0.0f);
    EXPECT_LT(controller().accel, thrust);  // neutral: decaying
}

TEST_F(ShipsAtSea, ReleasedLeverWithoutALevelControllerStaysPut) {
    open("LoneLever");
    ui().pointerDown(sw::Vec2(400.0f, 305.0f));
    frames(1);
    ui().pointerUp(sw::Vec2(400.0f, 305.0f));
    frames(1);
    EXPECT_NEAR(engine->scene().find("HUD/Gear")->getComponent<sw::Slider>()->value(), 0.5f, 0.01f);
}

TEST_F(ShipsAtSea, SixDistinctShips) {
    std::set<std::tuple<float, float, float>> seen;
    for (int n = 0; n < 6; ++n) {
        launch(n);
        sw::SceneObject& s = ship();
        EXPECT_EQ(s.name(), "Ship" + std::to_string(n));
        float mass = s.getComponent<sw::RigidBody>()->mass();
        float length = s.getComponent<sw::BoxCollider>()->size().z;
        seen.insert({mass, length, controller().m_FinalSpeed});
    }
    EXPECT_EQ(seen.size(), 6u);
}

class ShipTemplate : public ShipsAtSea, public ::testing::WithParamInterface<int> {};

TEST_P(ShipTemplate, CarriesWhatTheGameLooksUp) {
    const int n = GetParam();
    launch(n);
    sw::SceneObject& s = ship();
    ASSERT_NE(s.getComponent<sw::RigidBody>(), nullptr);
    ASSERT_NE(s.getComponent<sw::BoxCollider>(), nullptr);
    ASSERT_NE(s.getComponent<Boyancy>(), nullptr);
    BoatController& boat = controller();

    sw::AudioSource* sound = s.getComponent<sw::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(boat.m_boatAudioSource.get(), sound);
    EXPECT_EQ(sound->clip(), "Engine" + std::to_string(n));
    EXPECT_TRUE(sound->hasClip());
    EXPECT_TRUE(sound->loop());
    EXPECT_TRUE(sound->isPlaying());

    ASSERT_FALSE(boat.m_motors.empty());
    for (const auto& motor : boat.m_motors)
        EXPECT_TRUE(motor) << n;
    for (const char* anchor : {"CameraPoint", "CameraPoint1", "CameraPoint2", "CameraPoint3",
                               "CameraPoint4", "CameraPoint5"})
        EXPECT_NE(s.findChild(anchor), nullptr) << anchor;
    for (int i = 1; i <= 5; ++i) {
        sw::SceneObject* fire = s.findChild("ShipExplosion/Fire" + std::to_string(i));
        ASSERT_NE(fire, nullptr) << i;
        EXPECT_FALSE(fire->activeSelf()) << i;
    }
    for (int i = 1; i <= 3; ++i) {
        sw::SceneObject* splash = s.findChild("RockEffectOnOff/RockEffect" + std::to_string(i));
        ASSERT_NE(splash, nullptr) << i;
        EXPECT_FALSE(splash->activeSelf()) << i;
    }
}

TEST_P(ShipTemplate, FloatsUprightAtRest) {
    launch(GetParam());
    const float height = ship().getComponent<sw::BoxCollider>()->size().y;
    frames(400);  // 8 s in a moderate sea
    for (int i = 0; i < 100; ++i) {
        frames(1);
        sw::Vec3 p = ship().transform().position();
        EXPECT_GT(p.y, -height) << GetParam();
        EXPECT_LT(p.y, height) << GetParam();
        EXPECT_LT(tilt(), 12.0f) << GetParam();
    }
    EXPECT_LT(sw::magnitude(ship().getComponent<sw::RigidBody>()->velocity()), 2.0f);
}

TEST_P(ShipTemplate, DrivesAheadTurnsAndReverses) {
    launch(GetParam());
    BoatController& boat = controller();
    frames(100);
    const sw::Vec3 start = ship().transform().position();
    const sw::Vec3 bow = ship().transform().forward();

    ui().setSlider("HUD/Gear", 1.0f);
    frames(500);  // 10 s at full lever
    sw::Vec3 travelled = ship().transform().position() - start;
    float speed = sw::magnitude(ship().getComponent<sw::RigidBody>()->velocity());
    EXPECT_GT(glm::dot(travelled, bow), 60.0f) << GetParam();
    EXPECT_GT(speed, 8.0f) << GetParam();
    EXPECT_LT(speed, 40.0f) << GetParam();
    EXPECT_LT(tilt(), 20.0f) << GetParam();
    EXPECT_FLOAT_EQ(boat.accel, boat.m_FinalSpeed);

    const float before = heading();
    sw::SteeringWheel::instance()->setAngle(700.0f);  // hard to the right
    frames(150);
    float turned = std::remainder(heading() - before, 360.0f);
    EXPECT_GT(turned, 20.0f) << GetParam();
    EXPECT_LT(tilt(), 25.0f) << GetParam();

    sw::SteeringWheel::instance()->setAngle(0.0f);
    ui().setSlider("HUD/Gear", -1.0f);
    frames(600);  // 12 s of reverse: the way forward is lost and the ship backs
    sw::Vec3 v = ship().getComponent<sw::RigidBody>()->velocity();
    EXPECT_LT(glm::dot(v, ship().transform().forward()), 0.0f) << GetParam();
    EXPECT_LT(boat.accel, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryShip, ShipTemplate, ::testing::Range(0, 6));

}  // namespace
}  // namespace game
