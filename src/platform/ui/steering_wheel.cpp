/*
 * Turns pointer motion around the wheel's centre into a turn angle and shows it as the object's
 * local rotation. Each drag sample adds the angle swept since the previous one, and update()
 * unwinds the wheel once neither a pointer nor keys hold it. Both go through setAngle(), which
 * keeps the angle within the limit and rotates the object.
 */
#include "platform/ui/steering_wheel.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/shared_instance.h"
#include "platform/ui/rect_transform.h"

namespace sw {

namespace {

SharedInstance<SteeringWheel>& shared() {
    static SharedInstance<SteeringWheel> wheel;
    return wheel;
}

constexpr float kDegrees = 57.29577951308232f;

}  // namespace

SteeringWheel* SteeringWheel::instance() {
    return shared().get();
}

void SteeringWheel::setInstance(SteeringWheel* wheel) {
    shared().set(wheel);
}

float SteeringWheel::value() const {
    return maximumSteeringAngle_ > 0.0f ? angle_ / maximumSteeringAngle_ : 0.0f;
}

void SteeringWheel::setAngle(float degrees) {
    if (std::isnan(degrees))
        return;
    angle_ = std::fmax(-maximumSteeringAngle_, std::fmin(degrees, maximumSteeringAngle_));
    applyRotation();
}

void SteeringWheel::setMaximumSteeringAngle(float degrees) {
    // NaN fails the comparison as well and becomes 0, for which value() returns 0 instead of
    // dividing.
    maximumSteeringAngle_ = degrees > 0.0f ? degrees : 0.0f;
    setAngle(angle_);
}

void SteeringWheel::setWheelReleasedSpeed(float degreesPerSecond) {
    wheelReleasedSpeed_ = degreesPerSecond > 0.0f ? degreesPerSecond : 0.0f;
}

Vec2 SteeringWheel::screenCenter() const {
    if (const RectTransform* rt = object().getComponent<RectTransform>()) {
        Vec2 c = rt->rect().center();
        Vec3 w = transform().transformPoint({c.x, c.y, 0.0f});
        return {w.x, w.y};
    }
    Vec3 p = transform().position();
    return {p.x, p.y};
}

void SteeringWheel::awake() {
    maximumSteeringAngle_ = maximumSteeringAngle_ > 0.0f ? maximumSteeringAngle_ : 0.0f;
    setAngle(angle_);
}

void SteeringWheel::update() {
    if (isHeld() || angle_ == 0.0f)
        return;
    // moveTowards lands exactly on 0 instead of overshooting it.
    setAngle(moveTowards(angle_, 0.0f, wheelReleasedSpeed_ * engine().time().deltaTime()));
}

void SteeringWheel::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (!isPressed() || pressedBy() != e.pointerId)
        return;
    // A new hold has no earlier sample, so the first follow() only records a direction and the
    // wheel does not jump to the finger.
    grabbed_ = false;
    follow(e.position);
}

void SteeringWheel::onDrag(const PointerEvent& e) {
    if (usable() && isPressed() && pressedBy() == e.pointerId)
        follow(e.position);
}

void SteeringWheel::onPointerUp(const PointerEvent& e) {
    Selectable::onPointerUp(e);
    // The release of a pointer that does not hold the wheel leaves it pressed, and the running
    // drag keeps its reference.
    if (!isPressed())
        grabbed_ = false;
}

void SteeringWheel::onDisable() {
    Selectable::onDisable();
    grabbed_ = false;
}

void SteeringWheel::follow(Vec2 screen) {
    Vec2 d = screen - screenCenter();
    if (d.x * d.x + d.y * d.y < kDeadZone * kDeadZone) {
        // Near the centre the direction means nothing; take hold again outside.
        grabbed_ = false;
        return;
    }
    float pointerAngle = std::atan2(d.y, d.x) * kDegrees;
    if (grabbed_) {
        // Screen angles grow counter-clockwise; the wheel's grow clockwise.
        setAngle(angle_ - deltaAngle(grabAngle_, pointerAngle));
    }
    // The reference advances even when setAngle() hit the limit, so turning back responds at once
    // instead of first undoing the overshoot.
    grabAngle_ = pointerAngle;
    grabbed_ = true;
}

void SteeringWheel::applyRotation() {
    // A positive turn about the screen's z axis is counter-clockwise as seen on screen.
    transform().setLocalRotation(euler(0.0f, 0.0f, -angle_));
}

}  // namespace sw
