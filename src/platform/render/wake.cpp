/*
 * Records where a hull has passed as a ring of trail points, for the renderer to draw. Each late
 * update feeds the object's pose to the trail, which smooths velocity and turn, decides whether
 * the hull goes ahead or astern, drops old points and lays a new one when the live end has moved
 * far enough. Enabled wakes stand in one list shared by all engines, which sceneWakes filters.
 */
#include "platform/render/wake.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace sw {

namespace {

// Seconds over which the measured velocity and turn follow the hull: long enough to hide the
// rocking of the waves, short enough for the wake to answer the throttle at once.
constexpr float kSmoothing = 0.25f;

std::vector<Wake*>& liveWakes() {
    static std::vector<Wake*> list;
    return list;
}

void keepSane(float& value, float fallback, const char* field, const std::string& object) {
    if (std::isnan(value) || value < 0.0f) {
        Log::line("Wake \"" + object + "\": " + field + " " + std::to_string(value) +
                  " cannot be negative; using " + std::to_string(fallback));
        value = fallback;
    }
}

}  // namespace

const WakePoint& WakeTrail::point(int i) const {
    // Wraps round the ring: with first_ at 60, point 10 is in slot 6.
    return points_[static_cast<size_t>((first_ + i) % kCapacity)];
}

float WakeTrail::headTravelled() const {
    if (count_ == 0)
        return 0.0f;
    const WakePoint& last = point(count_ - 1);
    return last.travelled + glm::distance(last.position, head_);
}

// Position, heading and head stay stale here; with started_ false, the next sample sets them anew.
void WakeTrail::clear() {
    first_ = 0;
    count_ = 0;
    started_ = false;
    astern_ = false;
    velocity_ = Vec2(0.0f);
    turnRate_ = 0.0f;
}

void WakeTrail::push(const WakePoint& p) {
    // When full, the oldest point gives up its slot, which is then the one written below.
    if (count_ == kCapacity) {
        first_ = (first_ + 1) % kCapacity;
        --count_;
    }
    points_[static_cast<size_t>((first_ + count_) % kCapacity)] = p;
    ++count_;
}

void WakeTrail::dropOlderThan(double limit) {
    while (count_ > 0 && point(0).time < limit) {
        first_ = (first_ + 1) % kCapacity;
        --count_;
    }
}

void WakeTrail::sample(Vec3 position, Vec3 forward, float sternOffset, float bowOffset,
                       float lifetime, double time, float dt) {
    const Vec2 here{position.x, position.z};
    Vec2 heading{forward.x, forward.z};
    // A hull standing on end has no heading on the water: it keeps the one it had.
    heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : heading_;
    if (!started_ || glm::distance(here, position_) > kJump) {
        clear();
        started_ = true;
        position_ = here;
        heading_ = heading;
        head_ = here + heading * sternOffset;
        time_ = time;
        return;
    }
    // Written as a negation so that NaN returns too; dt divides below.
    if (!(dt > 0.0f))
        return;

    // A step of 0.05 s closes a fifth of the gap; the cap stops steps longer than kSmoothing from
    // overshooting.
    const float follow = std::min(1.0f, dt / kSmoothing);
    velocity_ += ((here - position_) / dt - velocity_) * follow;
    // Needs the old heading_, so it comes before the update below. Turning from +z to +x gives a
    // cross of 1 and a quarter turn, positive to starboard.
    const float cross = heading_.y * heading.x - heading_.x * heading.y;
    const float turned = std::atan2(cross, glm::dot(heading_, heading));
    turnRate_ += (turned / dt - turnRate_) * follow;
    position_ = here;
    heading_ = heading;
    time_ = time;

    // Going astern starts below −0.3 and ends above +0.15.
    const float along = forwardSpeed();
    // A little hysteresis, so that a hull drifting at rest does not flip its trail end to end.
    if (astern_ ? along > kStill * 0.5f : along < -kStill)
        astern_ = !astern_;
    head_ = here + heading * (astern_ ? bowOffset : sternOffset);

    dropOlderThan(time - static_cast<double>(lifetime));
    const bool turnedAround = count_ > 0 && point(count_ - 1).astern != astern_;
    const float moving = speed();
    if (moving < kStill && count_ == 0)
        return;
    if (count_ == 0 || turnedAround ||
        glm::distance(head_, point(count_ - 1).position) >= kSpacing) {
        // A reversal moves the head to the hull's other end, so the new point starts a separate
        // stretch at 0 instead of joining across the hull. A joined point 2.1 m past one at 4 m
        // gets 6.1.
        const bool joined = count_ > 0 && !turnedAround;
        push({head_, time, moving, joined, astern_, joined ? headTravelled() : 0.0f});
    }
}

float Wake::strength() const {
    return fullSpeed > 0.0f ? std::clamp(trail_.speed() / fullSpeed, 0.0f, 1.0f) : 0.0f;
}

const std::vector<Wake*>& Wake::enabledWakes() {
    return liveWakes();
}

void Wake::awake() {
    keepSane(width, 3.0f, "width", name());
    keepSane(intensity, 1.0f, "intensity", name());
    keepSane(fullSpeed, 10.0f, "fullSpeed", name());
    keepSane(lifetime, 8.0f, "lifetime", name());
    // Both are replaced together, since one default might not fit the other authored value.
    if (std::isnan(sternOffset) || std::isnan(bowOffset) || !(bowOffset > sternOffset)) {
        Log::line("Wake \"" + name() + "\": the bow (" + std::to_string(bowOffset) +
                  ") must lie ahead of the stern (" + std::to_string(sternOffset) +
                  "); using -3 and 3");
        sternOffset = -3.0f;
        bowOffset = 3.0f;
    }
}

void Wake::onEnable() {
    liveWakes().push_back(this);
    // A hull that shows again starts a fresh trail where it is now.
    trail_.clear();
}

void Wake::onDisable() {
    std::erase(liveWakes(), this);
}

void Wake::lateUpdate() {
    const Time& t = engine().time();
    trail_.sample(transform().position(), transform().forward(), sternOffset, bowOffset, lifetime,
                  t.time(), t.deltaTime());
}

// Keeps the order of enabling. The pointers are borrowed, so the result should not be kept across
// frames.
std::vector<const Wake*> sceneWakes(Engine& engine) {
    std::vector<const Wake*> out;
    for (const Wake* w : Wake::enabledWakes())
        if (w->object().engine() == &engine)
            out.push_back(w);
    return out;
}

}  // namespace sw
