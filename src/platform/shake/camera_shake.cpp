#include "platform/shake/camera_shake.h"

#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/shake/shake_service.h"

namespace sw {

void CameraShake::awake() {
    // Taken here rather than at the first shake: a shake may start inside another service's step
    // (a crash found by the physics world), where making a new service is not safe.
    service_ = &engine().service<ShakeService>();
    service_->add(*this);
}

void CameraShake::onDisable() {
    takeOffsetOff();
    shaking_ = false;
}

void CameraShake::onDestroy() {
    if (service_)
        service_->remove(*this);
}

void CameraShake::shake() {
    if (!(duration_ > 0.0f) || !(frequency_ > 0.0f) || !(strength_ >= 0.0f)) {
        Log::line("CameraShake on \"" + name() +
                  "\": needs a duration and a frequency above 0 and a strength of 0 or more; "
                  "no shake");
        return;
    }
    shaking_ = true;
    startTime_ = engine().time().time();
}

float CameraShake::falloff(float progress) {
    const float rest = 1.0f - clamp01(progress);
    return rest * rest;
}

float CameraShake::elapsed() const {
    return static_cast<float>(engine().time().time() - startTime_);
}

float CameraShake::currentStrength() const {
    return shaking_ ? strength_ * falloff(elapsed() / duration_) : 0.0f;
}

Vec3 CameraShake::offsetAt(float seconds) const {
    if (!(duration_ > 0.0f) || seconds >= duration_)
        return Vec3(0.0f);
    // Two sines of unrelated frequencies per axis: smooth, never quite repeating within a shake,
    // starting from rest, and the same at any frame rate.
    const float w = 2.0f * std::numbers::pi_v<float> * frequency_ * seconds;
    const float x = 0.6f * std::sin(w) + 0.4f * std::sin(2.3f * w);
    const float y = 0.6f * std::sin(1.3f * w) - 0.4f * std::sin(2.9f * w);
    return Vec3(x, y, 0.0f) * (strength_ * falloff(seconds / duration_));
}

void CameraShake::putOffsetOn() {
    const float t = elapsed();
    if (t >= duration_) {
        shaking_ = false;
        return;
    }
    Transform& transform = this->transform();
    ownPosition_ = transform.localPosition();
    transform.setPosition(transform.position() + transform.rotation() * offsetAt(t));
    shakenPosition_ = transform.localPosition();
    offsetOn_ = true;
}

void CameraShake::takeOffsetOff() {
    if (!offsetOn_)
        return;
    offsetOn_ = false;
    // Something that placed the camera since (between frames) set its own pose: keep that.
    if (transform().localPosition() == shakenPosition_)
        transform().setLocalPosition(ownPosition_);
}

}  // namespace sw
