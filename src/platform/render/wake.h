// The wake of a hull on the water, as data for the renderer: a Wake component on a floating object
// watches where the object goes each frame and keeps a short trail of the points its stern has
// passed (its bow while it goes astern), each with the speed it had there and the game time it
// was laid. The renderer turns the trails into foam drawn into the sea, a bow wave, spray and a
// soft shadow. It is looks only: it reads its object's transform and nothing in the simulation
// reads it, so headless runs stay the same with or without it. A paused game holds it still.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

class Engine;

struct WakePoint {
    Vec2 position{0.0f};  // world x, z
    double time = 0.0;    // game time it was laid
    float speed = 0.0f;   // metres a second over the water then
    bool joined = false;  // continues the trail from the point before it
    bool astern = false;  // laid at the bow while going astern
    // Metres along the trail from where it started: marks on the water, so that a pattern drawn
    // along the trail stays where it was laid.
    float travelled = 0.0f;
};

// The trail itself, without the scene: fed one pose a frame. Its memory is fixed: points older
// than the lifetime go, and past kCapacity points the oldest go first.
class WakeTrail {
public:
    static constexpr int kCapacity = 64;
    static constexpr float kSpacing = 2.0f;  // metres between points
    // Moving slower than this (metres a second) lays no new trail.
    static constexpr float kStill = 0.3f;
    // A hull that moves farther than this in one frame was put somewhere else (a restart at a
    // save point): the trail starts afresh instead of drawing foam across the sea.
    static constexpr float kJump = 25.0f;

    // `sternOffset` and `bowOffset`: where stern and bow lie along the hull's forward axis from
    // its position, metres. The first sample only places the hull; after it, `dt` 0 (a paused
    // game) changes nothing.
    void sample(Vec3 position, Vec3 forward, float sternOffset, float bowOffset, float lifetime,
                double time, float dt);
    void clear();

    // Whether a sample has placed the hull since the trail was cleared.
    bool started() const { return started_; }
    int size() const { return count_; }
    // Oldest first.
    const WakePoint& point(int i) const;
    // Where the trail ends now: the stern (or, astern, the bow) at the last sample.
    Vec2 head() const { return head_; }
    // The trail's length from its start to the live end, as WakePoint::travelled counts it.
    float headTravelled() const;

    // The hull at the last sample: its place, its heading (unit, on the water), its velocity over
    // the water (smoothed over a few frames, since the waves rock it), the part of that along its
    // heading (negative astern) and how fast it turns (radians a second, positive to starboard).
    Vec2 position() const { return position_; }
    Vec2 heading() const { return heading_; }
    Vec2 velocity() const { return velocity_; }
    float speed() const { return glm::length(velocity_); }
    float forwardSpeed() const { return glm::dot(velocity_, heading_); }
    float turnRate() const { return turnRate_; }
    bool astern() const { return astern_; }
    double time() const { return time_; }

private:
    void push(const WakePoint& p);
    void dropOlderThan(double limit);

    std::array<WakePoint, kCapacity> points_{};
    int first_ = 0;
    int count_ = 0;
    bool started_ = false;
    bool astern_ = false;
    Vec2 head_{0.0f};
    Vec2 position_{0.0f};
    Vec2 heading_{0.0f, 1.0f};
    Vec2 velocity_{0.0f};
    float turnRate_ = 0.0f;
    double time_ = 0.0;
};

class Wake : public Component {
public:
    // Authored, in metres, seconds and metres a second. A negative or non-number value is put
    // back to its default with a log line when the component wakes, and so is a bow behind the
    // stern.
    float width = 3.0f;         // the hull's beam at the waterline
    float sternOffset = -3.0f;  // along the hull's forward axis from the object's position
    float bowOffset = 3.0f;
    float intensity = 1.0f;   // how white the foam is at full speed; 0 for none
    float fullSpeed = 10.0f;  // the speed at which the wake is at its fullest
    float lifetime = 8.0f;    // how long the foam of a trail point lasts

    float length() const { return bowOffset - sternOffset; }
    // The speed as a share of full speed, 0 … 1.
    float strength() const;
    const WakeTrail& trail() const { return trail_; }

    // Every wake enabled on an active object, of every engine, in the order they were enabled.
    static const std::vector<Wake*>& enabledWakes();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    WakeTrail trail_;
};

// The wakes of `engine`'s scene that are enabled on active objects.
std::vector<const Wake*> sceneWakes(Engine& engine);

}  // namespace sw
