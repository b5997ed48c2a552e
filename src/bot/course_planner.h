// The driving bot's planner: surveys a course (the checkpoints in order, the medals slipped in on
// the way, the parking point) and what lies in the way (rocks, mines, traffic, buoys, tanks,
// pillars), then each frame chooses a wheel and a lever setting for the ship. It never touches
// the controls itself: the caller turns its choice into the player's controls or sets the boat's
// inputs directly.
#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace sw {
class Scene;
}

namespace bot {

// Tags whose touch crashes the ship.
bool isHazardTag(const std::string& tag);

struct Controls {
    float wheel = 0.0f;  // −1 … 1, positive to the right
    float lever = 0.0f;  // 1 full ahead, 0 neutral, −1 full astern
};

class CoursePlanner {
public:
    // The level's own course: checkpoints "Radar0", "Radar1", … in order, each medal where it
    // lengthens the way least, the parking point last; and every obstacle of the scene.
    void survey(sw::Scene& scene, const sw::SceneObject* ship);
    // A course given point by point; a point counts as passed once it is inactive.
    void setRoute(std::vector<sw::Ref<sw::SceneObject>> route) { route_ = std::move(route); }
    void surveyObstacles(sw::Scene& scene);
    void measureShip(const sw::SceneObject& ship);

    // The next point of the course still to pass, or none when the course is done.
    sw::SceneObject* currentTarget() const;
    // How near the target's centre counts as there.
    float reachOf(const sw::SceneObject& target) const;

    // One frame's choice for the ship, given the wheel's value now and the frame time. With
    // nothing left to steer for it stops: neutral lever, wheel centred.
    Controls decide(const sw::SceneObject& ship, float wheelNow, float dt);

    // One line of where the ship is and what it steers for.
    const std::string& status() const;
    int hazardCount() const;

private:
    struct Obstacle {
        sw::Ref<sw::SceneObject> object;
        sw::Vec2 last{0.0f};
        sw::Vec2 velocity{0.0f};
        float radius = 0.0f;
        bool hazard = true;
        bool alive = false;  // as seen by this frame's decision
    };
    // An obstacle within reach of this frame's look-ahead, with what every step asks of it.
    struct Near {
        sw::Vec2 last{0.0f};
        sw::Vec2 velocity{0.0f};
        float speed = 0.0f;
        float clearance = 0.0f;  // the least distance between it and the hull's points
        bool moving = false;
    };
    struct Plan {
        float wheel = 0.0f;
        bool blocked = false;  // every setting touches something within the horizon
    };
    // How one wheel setting fared: its cost, and when it touched something.
    struct Rating {
        float cost = 0.0f;
        float hit = -1.0f;
        bool hitMoving = false;
    };
    sw::Vec2 aimPoint(const sw::SceneObject& target) const;
    Plan choosePlan(sw::Vec2 position, float heading, float speed, sw::Vec2 goal);
    bool rate(float wheel, sw::Vec2 position, float heading, float s, sw::Vec2 goal, float bestCost,
              Rating& rating);
    float timeToGo(sw::Vec2 p, sw::Vec2 d, float h, float left, float s, sw::Vec2 goal) const;
    void gatherNear(sw::Vec2 position, float speed);
    void gatherBlock(sw::Vec2 p, float t, float span, float s);

    std::vector<sw::Ref<sw::SceneObject>> route_;
    std::vector<Obstacle> obstacles_;
    std::vector<Near> near_;          // those within reach of this frame's look-ahead
    std::vector<const Near*> block_;  // those within reach of a few steps of one arc
    float lastHeading_ = 0.0f;
    bool haveHeading_ = false;
    float shipRadius_ = 2.0f;
    float turnRadius_ = 20.0f;  // metres, at full wheel, as seen so far
    float shipLength_ = 8.0f;
    float lastPlan_ = 0.0f;
    float reach_ = 4.0f;   // how near the goal's centre counts as there
    float steady_ = 0.0f;  // seconds the wheel has held still off centre
    float lastWheel_ = 0.0f;
    // What the last decision saw and chose, put into words by status().
    struct Seen {
        sw::Vec2 position{0.0f};
        float heading = 0.0f;
        float speed = 0.0f;
        std::string target;
        float wheel = 0.0f;
        bool blocked = false;
        bool haveNearest = false;
        std::string nearest;
        float nearestDistance = 0.0f;
        float nearestSpeed = 0.0f;
    };
    Seen seen_;
    mutable bool statusStale_ = false;
    mutable std::string status_;
};

}  // namespace bot
