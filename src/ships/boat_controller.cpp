#include "ships/boat_controller.h"

#include <charconv>
#include <cmath>
#include <string>

#include "level/in_game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/steering_wheel.h"

namespace game {

namespace {

constexpr float kMotorSwing = -70.0f;  // motor yaw at full right steering, degrees
constexpr float kMotorEasing = 10.0f;  // per second
constexpr float kPitchEasing = 0.5f;   // per second
constexpr float kReversePitchShare = 0.7f;
constexpr float kEngineVolumeShare = 0.1f;  // of the stored effect volume

// The figure as the shortest text that reads back as the same float ("100", "37.5").
std::string figure(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The gear lever's value now, or `fallback` when the scene has no lever.
float gearLever(float fallback) {
    InGameController* level = InGameController::Instance();
    sw::Slider* lever = level ? level->gearSlider.get() : nullptr;
    return lever ? lever->value() : fallback;
}

}  // namespace

float BoatController::Lerp(float from, float to, float value) {
    if (value < 0.0f)
        return from;
    if (value > 1.0f)
        return to;
    return (to - from) * value + from;
}

void BoatController::setInputs(float iVerticalInput, float iHorizontalInput) {
    m_verticalInput = iVerticalInput;
    m_horizontalInput = iHorizontalInput;
}

void BoatController::silenceEngineAudio() {
    m_enableAudio = false;
    if (sw::AudioSource* sound = m_boatAudioSource.get())
        sound->setVolume(0.0f);
}

void BoatController::enableEngineAudio() {
    m_enableAudio = true;
}

void BoatController::start() {
    m_rigidbody = sw::Ref<sw::Component>(object().getComponent<sw::RigidBody>());
    // In double precision, as the limit is written: 100 × 0.3f in floats would land a hair above
    // 30 and let reverse run one step past it.
    accelBreak = static_cast<float>(static_cast<double>(m_FinalSpeed) * 0.3);
}

// Without a lever or a wheel in the scene the inputs keep what setInputs gave them.
void BoatController::update() {
    m_verticalInput = gearLever(m_verticalInput);
    if (sw::SteeringWheel* wheel = sw::SteeringWheel::instance())
        m_horizontalInput = wheel->value();
}

void BoatController::fixedUpdate() {
    const float v = m_verticalInput;
    const float h = m_horizontalInput;
    const float dt = engine().time().deltaTime();

    updateThrust(v);
    if (sw::RigidBody* body = this->body()) {
        body->addRelativeForce(sw::Vec3(0.0f, 0.0f, accel), sw::ForceMode::Force);
        body->addRelativeTorque(sw::Vec3(-v * m_accelerationTorqueFactor, h * m_turningFactor,
                                         -h * m_turningTorqueFactor),
                                sw::ForceMode::Force);
    }
    if (!m_motors.empty())
        swingMotors(h, dt);
    if (m_enableAudio && m_boatAudioSource)
        shapeEngineSound(v, dt);
}

void BoatController::updateThrust(float v) {
    const float share = m_FinalSpeed * m_InertiaFactor;
    if (v > 0.0f) {
        // No ramp: the thrust jumps to the lever's share at once, and only while it is below the
        // top; a lever lowered while held leaves a full thrust as it is.
        if (accel < m_FinalSpeed) {
            accel = m_FinalSpeed * std::fabs(gearLever(v));
            if (m_logThrust)
                sw::Log::line("m_FinalSpeed" + figure(m_FinalSpeed));
        }
    } else if (v == 0.0f) {
        // The second test sees the value the first produced: a remainder below one share is
        // pushed back above 0 rather than left at 0.
        if (accel > 0.0f)
            accel -= share;
        if (accel < 0.0f)
            accel += share;
    } else {
        // Tested before the subtraction, so the thrust may end up one step past the limit.
        if (accel > -accelBreak)
            accel += share * -2.0f;
    }
}

// Read in −180 … 180, so that an angle of 300 eases from −60 and never swings the long way.
void BoatController::swingMotors(float h, float dt) {
    const float target = h * kMotorSwing;
    for (const sw::Ref<sw::SceneObject>& ref : m_motors) {
        sw::SceneObject* motor = ref.get();
        if (!motor)
            continue;
        sw::Vec3 angles = motor->transform().localEulerAngles();
        float y = angles.y > 180.0f ? angles.y - 360.0f : angles.y;
        angles.y = Lerp(y, target, dt * kMotorEasing);
        motor->transform().setLocalEulerAngles(angles);
    }
}

// The volume follows the stored effect volume: a tenth of it, so silent only at 0.
void BoatController::shapeEngineSound(float v, float dt) {
    sw::AudioSource& sound = *m_boatAudioSource.get();
    sound.setVolume(kEngineVolumeShare * engine().store().getFloat("SetSoundVolume"));

    float target = m_boatAudioMaxPitch * std::fabs(v);
    if (v < 0.0f)
        target *= kReversePitchShare;
    if (target < m_boatAudioMinPitch)
        target = m_boatAudioMinPitch;
    sound.setPitch(Lerp(sound.pitch(), target, dt * kPitchEasing));
}

}  // namespace game
