// The boat controller on a boat built in code: the thrust under the gear lever, where the thrust
// and the torques act, the swing of the motors, and the engine sound's pitch and volume.
#include <cmath>
#include <optional>
#include <vector>

#include "ship_world.h"

namespace game {
namespace {

class Boat : public ShipWorld {
protected:
    // A boat of 2 kg, 2 × 1 × 4, without gravity or drag, with the default tuning.
    BoatController& boat(sw::Quat rotation = sw::kIdentity) {
        sw::SceneObject& o = body("Boat", sw::Vec3(0.0f), sw::Vec3(2.0f, 1.0f, 4.0f), 2.0f);
        o.transform().setRotation(rotation);
        return o.addComponent<BoatController>();
    }
    sw::RigidBody& rigidBody() {
        return *engine->scene().find("Boat")->getComponent<sw::RigidBody>();
    }
};

struct Hold {
    float lever;
    int steps;
    float thrust;  // after those steps
};
struct ThrustCase {
    const char* name;
    float start;
    std::vector<Hold> holds;
};

TEST_F(Boat, ThrustFollowsTheGearLever) {
    const ThrustCase cases[] = {
        {"forward jumps to the lever's share", 0.0f, {{0.5f, 1, 50.0f}, {0.5f, 20, 50.0f}}},
        {"follows the lever while below the top",
         0.0f,
         {{0.5f, 1, 50.0f}, {0.8f, 1, 80.0f}, {0.3f, 1, 30.0f}}},
        {"a full thrust stays when the lever is lowered",
         0.0f,
         {{1.0f, 1, 100.0f}, {0.6f, 5, 100.0f}}},
        {"neutral decays to exactly 0 in 200 steps",
         100.0f,
         {{0.0f, 199, 0.5f}, {0.0f, 1, 0.0f}, {0.0f, 50, 0.0f}}},
        {"neutral from 37.3 keeps a remainder of 0.3",
         37.3f,
         {{0.0f, 74, 0.3f}, {0.0f, 1, 0.3f}, {0.0f, 30, 0.3f}}},
        {"neutral after reverse settles at 0.3",
         -0.7f,
         {{0.0f, 1, -0.2f}, {0.0f, 1, 0.3f}, {0.0f, 10, 0.3f}}},
        {"reverse stops at the limit",
         0.0f,
         {{-1.0f, 1, -1.0f}, {-1.0f, 1, -2.0f}, {-1.0f, 28, -30.0f}, {-1.0f, 10, -30.0f}}},
        {"reverse from 37.3 stops one step past the limit",
         37.3f,
         {{-1.0f, 67, -29.7f}, {-1.0f, 1, -30.7f}, {-1.0f, 10, -30.7f}}},
        {"any reverse lever pulls at the same rate", 10.0f, {{-0.1f, 5, 5.0f}}},
    };
    for (const ThrustCase& c : cases) {
        engine->scene().destroyEverything();
        BoatController& controller = boat();
        controller.accel = c.start;
        for (const Hold& h : c.holds) {
            controller.setInputs(h.lever, 0.0f);
            frames(h.steps);
            if (h.thrust == 0.0f)
                EXPECT_EQ(controller.accel, 0.0f) << c.name;
            else
                EXPECT_NEAR(controller.accel, h.thrust, 1e-4f) << c.name;
        }
    }
}

TEST_F(Boat, ReverseLimitIsThreeTenthsOfTheTopThrust) {
    for (float top : {100.0f, 60.0f, 250.0f}) {
        engine->scene().destroyEverything();
        BoatController& controller = boat();
        controller.m_FinalSpeed = top;
        controller.setInputs(-1.0f, 0.0f);
        frames(400);
        EXPECT_FLOAT_EQ(controller.accelBreak, top * 0.3f);
        EXPECT_GE(controller.accel, -controller.accelBreak - top * 0.01f) << top;
        EXPECT_LE(controller.accel, -controller.accelBreak) << top;
    }
}

TEST_F(Boat, ForwardBelowTheTopWritesTheTopThrustToTheLog) {
    BoatController& controller = boat();
    controller.setInputs(0.5f, 0.0f);
    frames(3);
    EXPECT_EQ(log.count(sw::EventKind::Log, "m_FinalSpeed100"), 3);
    log.clear();
    controller.setInputs(1.0f, 0.0f);
    frames(3);  // reaches the top at the first step, then stays
    EXPECT_EQ(log.count(sw::EventKind::Log, "m_FinalSpeed100"), 1);
}

// The thrust pushes along the bow as a continuous force: 50 N on 2 kg for 0.02 s is 0.5 m/s, and
// a boat turned to the right goes along world x.
TEST_F(Boat, ThrustActsAlongTheBowAsAForce) {
    BoatController& controller = boat(sw::euler(0.0f, 90.0f, 0.0f));
    controller.setInputs(0.5f, 0.0f);
    frames(1);
    sw::Vec3 v = rigidBody().velocity();
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-6f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
}

// Torques in the boat's frame: forward lifts the bow, reverse dips it; steering right turns the
// bow right and heels the boat to the right. Checked on a boat turned 90° so that a torque put
// in the world frame by mistake shows.
TEST_F(Boat, TorquesTurnHeelAndLiftInTheBoatsFrame) {
    struct Case {
        float lever, steering;
        sw::Vec3 torque;  // local, expected
    };
    const Case cases[] = {
        {1.0f, 0.0f, {-35.0f, 0.0f, 0.0f}},
        {-1.0f, 0.0f, {35.0f, 0.0f, 0.0f}},
        {0.0f, 1.0f, {0.0f, 2.0f, -35.0f}},
        {0.0f, -0.5f, {0.0f, -1.0f, 17.5f}},
    };
    // Box 2 × 1 × 4 of 2 kg: m/12 (h² + d², w² + d², w² + h²).
    const sw::Vec3 inertia(2.0f / 12.0f * 17.0f, 2.0f / 12.0f * 20.0f, 2.0f / 12.0f * 5.0f);
    for (const Case& c : cases) {
        engine->scene().destroyEverything();
        BoatController& controller = boat(sw::euler(0.0f, 90.0f, 0.0f));
        controller.setInputs(c.lever, c.steering);
        frames(1);
        sw::Vec3 w =
            controller.transform().inverseTransformDirection(rigidBody().angularVelocity());
        sw::Vec3 expected = c.torque / inertia * kStep;
        EXPECT_NEAR(w.x, expected.x, 1e-4f) << c.lever << " " << c.steering;
        EXPECT_NEAR(w.y, expected.y, 1e-4f) << c.lever << " " << c.steering;
        EXPECT_NEAR(w.z, expected.z, 1e-4f) << c.lever << " " << c.steering;
    }
}

// Each step a motor's yaw, read in −180 … 180, moves a fifth of the way (0.02 s × 10) toward
// −70 × steering; its other angles stay.
TEST_F(Boat, MotorsSwingTheShortWay) {
    struct Case {
        float yaw, steering, expected;  // expected as read back, 0 … 360
    };
    const Case cases[] = {
        {300.0f, 0.0f, 312.0f},  // −60 eases to −48, never round through 180
        {190.0f, 0.0f, 224.0f},  // −170 to −136
        {0.0f, 1.0f, 346.0f},    // toward −70 at full right
        {0.0f, -1.0f, 14.0f},    // toward +70 at full left
        {60.0f, 1.0f, 34.0f},   {170.0f, -1.0f, 150.0f},
    };
    for (const Case& c : cases) {
        engine->scene().destroyEverything();
        BoatController& controller = boat();
        sw::SceneObject& motor = engine->scene().create("Motor");
        motor.setParent(&controller.object());
        motor.transform().setLocalEulerAngles(sw::Vec3(10.0f, c.yaw, 0.0f));
        controller.m_motors = {sw::Ref<sw::SceneObject>(&motor)};
        controller.setInputs(0.0f, c.steering);
        frames(1);
        sw::Vec3 angles = motor.transform().localEulerAngles();
        EXPECT_NEAR(angles.y, c.expected, 1e-3f) << c.yaw << " " << c.steering;
        EXPECT_NEAR(angles.x, 10.0f, 1e-3f);
        EXPECT_NEAR(std::fmod(angles.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    }
}

class EngineSound : public Boat {
protected:
    BoatController& boatWithSound(float pitch = 1.0f) {
        BoatController& controller = boat();
        sound = &controller.object().addComponent<sw::AudioSource>();
        sound->setPitch(pitch);
        controller.m_boatAudioSource = sw::Ref<sw::AudioSource>(sound);
        return controller;
    }
    sw::AudioSource* sound = nullptr;
};

// A tenth of the stored effect volume: silent only at 0, rising with the slider.
TEST_F(EngineSound, VolumeIsATenthOfTheStoredSoundVolume) {
    struct Case {
        std::optional<float> stored;
        float volume;
    };
    const Case cases[] = {{1.0f, 0.1f},  {0.9f, 0.09f},   {0.5f, 0.05f},
                          {0.3f, 0.03f}, {0.25f, 0.025f}, {0.2f, 0.02f},
                          {0.1f, 0.01f}, {0.0f, 0.0f},    {std::nullopt, 0.0f}};
    for (const Case& c : cases) {
        engine->scene().destroyEverything();
        engine->store().clear();
        if (c.stored)
            engine->store().setFloat("SetSoundVolume", *c.stored);
        boatWithSound().setInputs(0.5f, 0.0f);
        frames(1);
        EXPECT_NEAR(sound->volume(), c.volume, 1e-6f) << (c.stored ? *c.stored : -1.0f);
    }
}

// The pitch eases toward the lever's share of the top pitch (0.7 of it in reverse, never below
// the lowest) by 0.02 s × 0.5 of the way per step.
TEST_F(EngineSound, PitchEasesTowardTheLeversTarget) {
    struct Case {
        float lever, target;
    };
    const Case cases[] = {{0.0f, 0.4f}, {-1.0f, 0.84f}, {0.2f, 0.4f},
                          {1.0f, 1.2f}, {0.5f, 0.6f},   {-0.5f, 0.42f}};
    engine->store().setFloat("SetSoundVolume", 1.0f);
    for (const Case& c : cases) {
        engine->scene().destroyEverything();
        boatWithSound(1.0f).setInputs(c.lever, 0.0f);
        frames(1);
        EXPECT_NEAR(sound->pitch(), 1.0f + (c.target - 1.0f) * 0.01f, 1e-6f) << c.lever;
        frames(2000);
        EXPECT_NEAR(sound->pitch(), c.target, 1e-3f) << c.lever;
    }
}

TEST_F(EngineSound, SilencedSoundStaysSilentUntilEnabledAgain) {
    engine->store().setFloat("SetSoundVolume", 1.0f);
    BoatController& controller = boatWithSound(1.0f);
    controller.setInputs(1.0f, 0.0f);
    frames(1);
    const float pitch = sound->pitch();

    ShipEngineAudio* level = ShipEngineAudio::find();  // what the level's pause reaches
    ASSERT_EQ(level, &controller);
    level->silenceEngineAudio();
    EXPECT_FALSE(controller.m_enableAudio);
    EXPECT_EQ(sound->volume(), 0.0f);
    frames(10);
    EXPECT_EQ(sound->volume(), 0.0f);
    EXPECT_EQ(sound->pitch(), pitch);

    level->enableEngineAudio();
    frames(1);
    EXPECT_TRUE(controller.m_enableAudio);
    EXPECT_NEAR(sound->volume(), 0.1f, 1e-6f);
    EXPECT_GT(sound->pitch(), pitch);
}

TEST_F(Boat, WorksWithoutSoundMotorsOrBody) {
    sw::SceneObject& bare = engine->scene().create("Bare");
    BoatController& controller = bare.addComponent<BoatController>();
    controller.m_motors = {sw::Ref<sw::SceneObject>()};  // a motor that is gone
    controller.setInputs(0.5f, 1.0f);
    frames(2);
    EXPECT_EQ(controller.accel, 50.0f);
}

TEST_F(Boat, InstanceFindsTheScenesController) {
    EXPECT_EQ(BoatController::Instance(), nullptr);
    BoatController& controller = boat();
    EXPECT_EQ(BoatController::Instance(), &controller);
    engine->destroy(controller.object());
    frames(1);
    EXPECT_EQ(BoatController::Instance(), nullptr);
}

}  // namespace
}  // namespace game
