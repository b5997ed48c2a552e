// The camera shake: a short, decaying jolt of the object it sits on (the camera), started by one
// call and shaped by settings authored on the component.
//
// The shake never becomes part of the camera's own pose. Its offset goes on at the very end of
// the frame, after every after-frame update (where cameras follow) and before drawing, and comes
// off again at the start of the next frame, before any component runs. So whatever moves the
// camera, in whatever order, always reads and writes the camera's own pose, and a follow that
// smooths from where the camera is cannot pick the shake up and drift. Only the position is
// shaken: putting a position back is exact, while a rotation put back through the transform would
// be renormalised and could differ in its last bits.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

class ShakeService;

class CameraShake : public Component {
public:
    // Starts a shake with the authored settings; a shake already running starts over.
    void shake();
    bool isShaking() const { return shaking_; }
    // The largest offset along each axis now: strength × falloff of the shake's progress; 0 when
    // not shaking.
    float currentStrength() const;
    // 1 at the start of a shake, easing to 0 at its end: (1 − progress)², progress clamped to
    // 0 … 1.
    static float falloff(float progress);
    // The offset `seconds` into a shake, along the camera's own right (x) and up (y) axes: smooth
    // motion at about `frequency` swings a second, each axis within ±strength × falloff.
    Vec3 offsetAt(float seconds) const;

    // Largest offset in world units at the start of a shake.
    float strength() const { return strength_; }
    void setStrength(float strength) { strength_ = strength; }
    // Seconds of game time a shake lasts.
    float duration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // Swings per second.
    float frequency() const { return frequency_; }
    void setFrequency(float frequency) { frequency_ = frequency; }

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class ShakeService;
    friend void registerShakeTypes();

    float elapsed() const;
    // Called by the service at the end of a frame and at the start of the next.
    void putOffsetOn();
    void takeOffsetOff();

    float strength_ = 0.2f;
    float duration_ = 0.4f;
    float frequency_ = 14.0f;

    ShakeService* service_ = nullptr;
    bool shaking_ = false;
    double startTime_ = 0.0;
    bool offsetOn_ = false;
    Vec3 ownPosition_{0.0f};     // local position before the offset went on
    Vec3 shakenPosition_{0.0f};  // local position with it
};

}  // namespace sw
