// The on-screen steering wheel. Dragging a finger around the wheel's centre turns it by the angle
// the finger sweeps (so it can be turned several times round); samples within 20 screen pixels of
// the centre are ignored, and the drag picks up again from where it leaves that zone. Its value is
// the turn angle divided by the maximum angle, −1 … 1, positive clockwise (steering right).
// Released, it winds back toward 0 at a fixed angular speed and stops exactly at 0. The wheel
// turns its own object about the screen axis, so its pivot belongs at the wheel's centre.
// One wheel per scene, found through its shared instance.
#pragma once

#include "platform/ui/selectable.h"

namespace sw {

class SteeringWheel : public Selectable {
public:
    static constexpr float kDeadZone = 20.0f;  // screen pixels around the centre

    // The scene's wheel: the first one found, kept until it is destroyed.
    static SteeringWheel* instance();
    static void setInstance(SteeringWheel* wheel);

    float value() const;                    // −1 … 1
    float angle() const { return angle_; }  // degrees, positive clockwise
    void setAngle(float degrees);           // clamped to ± the maximum angle
    bool isHeld() const { return isPressed() || heldByKeys_; }
    // Held by another input than the pointer (keys turning it): it does not wind back meanwhile.
    void setHeldByKeys(bool held) { heldByKeys_ = held; }

    float maximumSteeringAngle() const { return maximumSteeringAngle_; }
    void setMaximumSteeringAngle(float degrees);
    float wheelReleasedSpeed() const { return wheelReleasedSpeed_; }  // degrees per second
    void setWheelReleasedSpeed(float degreesPerSecond);

    // The wheel's centre in screen pixels.
    Vec2 screenCenter() const;

    void awake() override;
    void update() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

private:
    friend void registerUiTypes();

    void follow(Vec2 screen);
    void applyRotation();

    float maximumSteeringAngle_ = 700.0f;
    float wheelReleasedSpeed_ = 300.0f;
    float angle_ = 0.0f;
    bool heldByKeys_ = false;
    bool grabbed_ = false;    // a previous drag sample outside the dead zone exists
    float grabAngle_ = 0.0f;  // the pointer's direction at that sample, degrees counter-clockwise
};

}  // namespace sw
