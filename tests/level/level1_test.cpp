// The first level as it ships: it loads from the shipped assets alone and runs headless without a
// complaint, and a scripted player (a finger on the gear lever, another on the wheel) drives each
// ship from the spawn point through every checkpoint, medal and coin box to the parking point,
// which completes the level and stores the progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game.h"
#include "level/collision_detection_script.h"
#include "level/ingame_handler.h"
#include "ships/boat_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/platform_types.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_service.h"

namespace game {
namespace {

constexpr float kStep = 0.02f;
constexpr float kDegrees = 57.29578f;

class FirstLevel : public ::testing::Test {
protected:
    FirstLevel() {
        sw::registerPlatformTypes();
        registerGameTypes();
        sw::EngineOptions o;
        o.assets.addRoot(SEAWARD_ASSETS);
        o.assets.addRoot(SEAWARD_BINARY_DIR "/generated");
        o.screenWidth = 800;
        o.screenHeight = 480;
        engine = std::make_unique<sw::Engine>(std::move(o));
        sw::SettingsStore& store = engine->store();
        store.setInt("CurrentLevel", 1);
        store.setInt("TotalUnlockLevels", 1);
        store.setInt("TotalCoins", 1000);
        store.setInt("HelpPref", 1);
    }
    void launch(int ship) {
        engine->store().setInt("CarIndex", ship);
        ASSERT_TRUE(engine->scenes().loadScene("Level1")) << engine->scenes().lastError().message();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(kStep);
    }
    sw::SceneObject* ship() { return engine->scene().findWithTag("BoatPlayer"); }
    sw::UiService& ui() { return engine->service<sw::UiService>(); }

    sw::LogCapture log;
    std::unique_ptr<sw::Engine> engine;
};

// Lines that would mean the level's data does not fit the code.
bool complaint(const std::string& line) {
    for (const char* mark : {": no ", "Cannot", "cannot", "unknown", "not started", "not used",
                             "refused", "no ship", "outside"})
        if (line.find(mark) != std::string::npos)
            return true;
    return false;
}

TEST_F(FirstLevel, LoadsFromTheShippedAssetsAndRunsWithoutAComplaint) {
    launch(0);
    frames(static_cast<int>(10.0f / kStep));
    for (const std::string& line : log.lines())
        EXPECT_FALSE(complaint(line)) << line;

    sw::Scene& scene = engine->scene();
    ASSERT_NE(ship(), nullptr);
    EXPECT_NE(ship()->getComponent<CollisionDetectionScript>(), nullptr);
    EXPECT_NE(ship()->getComponent<BoatController>(), nullptr);
    EXPECT_LT(std::fabs(ship()->transform().position().y), 1.5f);  // afloat
    EXPECT_EQ(scene.findAllWithTag("RadarTest").size(), 4u);
    EXPECT_EQ(scene.findAllWithTag("Medal").size(), 3u);
    EXPECT_EQ(scene.findAllWithTag("Coin_Box").size(), 2u);
    EXPECT_EQ(scene.findAllWithTag("Parking_Point").size(), 1u);
    IngameHandler* level = IngameHandler::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->countOfRadars, 4);
    EXPECT_FLOAT_EQ(level->TimeValFrLevel, 150.0f);
    EXPECT_NEAR(level->timeLeft, 140.0f, 0.1f);  // counting behind the mission panel
    for (int i = 0; i < 4; ++i) {
        sw::SceneObject* marker =
            scene.findPath("CanvasRadar/GameObject/Radar" + std::to_string(i) + "_Marker");
        ASSERT_NE(marker, nullptr) << i;
        EXPECT_EQ(marker->activeSelf(), i == 0);
    }
    for (const char* name :
         {"ShipExplosion", "RockEffectOnOff", "Firework_EfectOn", "ClearingSphere", "Camera"})
        EXPECT_NE(scene.find(name), nullptr) << name;
    // The patrol keeps to its route; the freighter steams north under its own thrust.
    sw::SceneObject* patrol = scene.findPath("Patrol/AIShip");
    sw::SceneObject* freighter = scene.find("Freighter");
    ASSERT_TRUE(patrol && freighter);
    EXPECT_GT(patrol->transform().position().z, 300.0f);
    EXPECT_GT(freighter->transform().position().z, 520.0f);
    EXPECT_LT(std::fabs(freighter->transform().position().x - 150.0f), 10.0f);
}

TEST_F(FirstLevel, EveryShipComesWithTheRules) {
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        launch(k);
        frames(25);
        ASSERT_NE(ship(), nullptr);
        EXPECT_EQ(ship()->name(), "Ship" + std::to_string(k));
        EXPECT_EQ(CollisionDetectionScript::Instance(),
                  ship()->getComponent<CollisionDetectionScript>());
    }
    for (const std::string& line : log.lines())
        EXPECT_FALSE(complaint(line)) << line;
}

// A player's two fingers: one pushes the gear lever to the top (and lets it spring back to ease
// off), the other turns the wheel toward the next place on the course, round its centre as a
// thumb would.
class ScriptedPlayer {
public:
    ScriptedPlayer(sw::Engine& engine, std::vector<std::string> course) : engine_(engine) {
        for (const std::string& name : course) {
            sw::SceneObject* o = engine.scene().find(name);
            EXPECT_NE(o, nullptr) << name;
            if (o)
                points_.push_back({name, o->transform().position()});
        }
    }

    // Presses Start, then puts both fingers down.
    void start() {
        ui().pressButton("HUD/MissionPanel/Box/StartButton");
        engine_.frame(kStep);
        pushLever();
        wheelCentre_ = sw::SteeringWheel::instance()->screenCenter();
        ui().pointerDown(finger(), kWheel);
    }

    // One frame of driving; false once the course is done.
    bool drive(sw::SceneObject& ship) {
        if (next_ >= points_.size())
            return false;
        const sw::Vec3 p = ship.transform().position();
        const sw::Vec3 target = points_[next_].position;
        const sw::Vec3 from = next_ == 0 ? start_ : points_[next_ - 1].position;
        const sw::Vec3 leg = target - from;
        // Passed: beyond the line across the leg through the target.
        if (glm::dot(p - target, leg) > 0.0f) {
            ++next_;
            return next_ < points_.size();
        }
        // Aim at a point a little ahead on the leg, so that the ship comes back onto the line
        // through the target rather than swinging about it.
        const sw::Vec3 dir = glm::normalize(sw::Vec3(leg.x, 0.0f, leg.z));
        const float along = glm::dot(p - from, dir);
        const float left = glm::dot(target - from, dir) - along;
        const sw::Vec3 aim = from + dir * (along + std::min(kLookAhead, std::max(left, 0.0f)));
        // A hull slides on in its old direction for a while after the bow turns, so the bow is
        // pointed past the aim by twice as much as the ship's track is off it.
        const sw::Vec3 f = ship.transform().forward();
        const float heading = std::atan2(f.x, f.z) * kDegrees;  // clockwise from north
        const float bearing = std::atan2(aim.x - p.x, aim.z - p.z) * kDegrees;
        sw::Vec3 v(0.0f);
        if (auto* body = ship.getComponent<sw::RigidBody>())
            v = body->velocity();
        const float speed = std::sqrt(v.x * v.x + v.z * v.z);
        const float track = speed > 2.0f ? std::atan2(v.x, v.z) * kDegrees : heading;
        const float wanted = bearing + std::clamp(2.0f * wrap(bearing - track), -45.0f, 45.0f);
        const float error = wrap(wanted - heading);
        const float yawRate = wrap(heading - lastHeading_) / kStep;
        lastHeading_ = heading;
        const float steer = std::clamp(error / 15.0f - yawRate / 25.0f, -1.0f, 1.0f);
        turnWheelTo(steer);
        easeLever(speed);
        engine_.frame(kStep);
        return true;
    }
    // Lets go of both controls.
    void release() {
        if (leverHeld_)
            ui().pointerUp(kLeverTop, kLever);
        ui().pointerUp(finger(), kWheel);
    }
    void setStart(sw::Vec3 p) { start_ = p; }
    const std::string& aimingAt() const {
        return points_[std::min(next_, points_.size() - 1)].name;
    }

private:
    struct Point {
        std::string name;
        sw::Vec3 position;
    };
    static constexpr int kLever = 1;
    static constexpr int kWheel = 0;
    static constexpr float kRadius = 50.0f;  // inside the wheel, well clear of its dead zone
    static constexpr float kLookAhead = 45.0f;
    static constexpr float kCruise = 14.0f;  // metres a second
    // On the 800 x 480 screen: a point on the lever, and one above its top (full ahead).
    static constexpr sw::Vec2 kLeverGrip{736.0f, 270.0f};
    static constexpr sw::Vec2 kLeverTop{736.0f, 470.0f};

    sw::UiService& ui() { return engine_.service<sw::UiService>(); }
    static float wrap(float degrees) { return std::remainder(degrees, 360.0f); }
    sw::Vec2 finger() const {
        const float a = fingerAngle_ / kDegrees;
        return wheelCentre_ + kRadius * sw::Vec2(std::cos(a), std::sin(a));
    }
    // The wheel turns clockwise (to the right) as the finger sweeps clockwise round its centre.
    void turnWheelTo(float steer) {
        sw::SteeringWheel& wheel = *sw::SteeringWheel::instance();
        const float wanted = steer * wheel.maximumSteeringAngle();
        const float sweep = std::clamp(wanted - wheel.angle(), -90.0f, 90.0f);
        if (std::fabs(sweep) < 1.0f)
            return;
        fingerAngle_ -= sweep;
        ui().pointerMove(finger(), kWheel);
    }

    // Eases off above the cruising speed, as a careful player would on a course of tight
    // pick-ups: lets go of the lever, which springs back to neutral where the thrust dies away,
    // and pushes it up to the top again below that speed.
    void easeLever(float speed) {
        if (speed > kCruise && leverHeld_) {
            ui().pointerUp(kLeverTop, kLever);
            leverHeld_ = false;
        } else if (speed <= kCruise && !leverHeld_) {
            pushLever();
        }
    }
    void pushLever() {
        ui().pointerDown(kLeverGrip, kLever);
        ui().pointerMove(kLeverTop, kLever);
        leverHeld_ = true;
    }

    sw::Engine& engine_;
    std::vector<Point> points_;
    size_t next_ = 0;
    sw::Vec3 start_{0.0f};
    sw::Vec2 wheelCentre_{0.0f};
    float fingerAngle_ = 90.0f;  // degrees counter-clockwise from the right
    float lastHeading_ = 0.0f;
    bool leverHeld_ = false;
};

class DrivingTheCourse : public FirstLevel, public ::testing::WithParamInterface<int> {};

TEST_P(DrivingTheCourse, EveryCheckpointThenTheParkingPointCompletesTheLevel) {
    const int shipIndex = GetParam();
    launch(shipIndex);
    ScriptedPlayer player(
        *engine, {"Radar0", "Medal1", "SavePoint1", "Radar1", "CoinBox1", "Bridge", "Medal2",
                  "Radar2", "CoinBox2", "SavePoint2", "Medal3", "Radar3", "ParkingPoint"});
    frames(50);  // the opening views
    player.setStart(ship()->transform().position());
    player.start();
    IngameHandler& level = *IngameHandler::Instance();
    CollisionDetectionScript& rules = *CollisionDetectionScript::Instance();
    const double started = engine->time().time();
    while (!level.isLevelComplete && !level.isLevelFailed && !level.isResume &&
           engine->time().time() - started < 150.0) {
        if (!player.drive(*ship()))
            frames(1);
    }
    ASSERT_TRUE(level.isLevelComplete)
        << "stopped on the way to " << player.aimingAt() << " after "
        << engine->time().time() - started << " s at (" << ship()->transform().position().x << ", "
        << ship()->transform().position().z << "), crashed " << level.isLevelFailed;
    const double used = engine->time().time() - started;
    player.release();
    frames(static_cast<int>(7.5f / kStep));

    EXPECT_LT(used, 150.0);
    EXPECT_EQ(rules.radarCount, 4);
    EXPECT_EQ(rules.medalCount, 3);
    EXPECT_EQ(level.SavePointCount, 2);
    EXPECT_TRUE(log.hasLine("Level Completed"));
    sw::SettingsStore& store = engine->store();
    EXPECT_EQ(store.getInt("MedalLevel1"), 3);
    EXPECT_EQ(store.getInt("TotalUnlockLevels"), 2);
    EXPECT_EQ(store.getInt("RateUs"), 1);
    // Two boxes of 100, then the gold reward.
    EXPECT_EQ(store.getInt("TotalCoins"), 1000 + 200 + 1500);
    EXPECT_EQ(level.coinsCollected, 200);
    sw::SceneObject* panel = engine->scene().findPath("HUD/LevelCompletedPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    for (const char* tag : {"Medal", "Coin_Box", "RadarTest"})
        for (sw::SceneObject* left : engine->scene().findAllWithTag(tag))
            ADD_FAILURE() << left->name() << " was left on the course";
    std::printf("ship %d: the course in %.1f s of 150\n", shipIndex, used);
}

INSTANTIATE_TEST_SUITE_P(Ships, DrivingTheCourse, ::testing::Range(0, 6));

}  // namespace
}  // namespace game
