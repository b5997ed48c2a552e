// The player's boat: reads the HUD's gear lever and the steering wheel every frame, and on every
// physics step turns them into a thrust along the bow, yaw, heel and bow-lift torques, the swing
// of the visible motors, and the pitch and volume of the looping engine sound.
//
// Thrust (`accel`): forward jumps it to the lever's share of `m_FinalSpeed` while it is below
// that; neutral lets it decay by `m_FinalSpeed` × `m_InertiaFactor` per step, and reverse pulls
// it down by twice that until it passes the reverse limit `accelBreak`.
#pragma once

#include <vector>

#include "level/ship_engine_audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/shared_instance.h"
#include "platform/physics/rigid_body.h"

namespace game {

class BoatController : public sw::Component, public ShipEngineAudio {
public:
    // Authored.
    std::vector<sw::Ref<sw::SceneObject>> m_motors;  // swing with the steering; may be empty
    bool m_enableAudio = true;
    sw::Ref<sw::AudioSource> m_boatAudioSource;  // the looping engine sound; may be unassigned
    float m_boatAudioMinPitch = 0.4f;
    float m_boatAudioMaxPitch = 1.2f;
    float m_FinalSpeed = 100.0f;  // top thrust along the bow
    float m_InertiaFactor = 0.005f;
    float m_turningFactor = 2.0f;
    float m_accelerationTorqueFactor = 35.0f;
    float m_turningTorqueFactor = 35.0f;
    // Off for a boat that is only scenery (the one behind the main menu): its thrust says nothing
    // in the log.
    bool m_logThrust = true;
    // Working.
    float m_verticalInput = 0.0f;    // gear lever: > 0 forward, 0 neutral, < 0 reverse
    float m_horizontalInput = 0.0f;  // steering, −1 … 1, positive to the right
    // Held through its component base: a Ref<RigidBody> does not compile, since the body's own
    // private slot() hides the one handles use.
    sw::Ref<sw::Component> m_rigidbody;
    float accel = 0.0f;  // the thrust applied on every physics step
    float accelBreak = 0.0f;

    // The controller of the loaded scene: the first one found, kept until it is destroyed.
    static BoatController* Instance() { return _instance.get(); }
    static void SetInstance(BoatController* controller) { _instance.set(controller); }

    // Overwritten again by the next frame's reading of the controls.
    void setInputs(float iVerticalInput, float iHorizontalInput);

    // ShipEngineAudio: what the level's pause, failure, completion and resume do to the sound.
    void silenceEngineAudio() override;
    void enableEngineAudio() override;

    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    inline static sw::SharedInstance<BoatController> _instance;

    sw::RigidBody* body() const { return static_cast<sw::RigidBody*>(m_rigidbody.get()); }

    // Clamped linear interpolation.
    static float Lerp(float from, float to, float value);

    void updateThrust(float v);
    void swingMotors(float h, float dt);
    void shapeEngineSound(float v, float dt);
};

}  // namespace game
