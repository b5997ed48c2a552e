#include "bot/course_planner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace bot {

namespace {

using sw::Collider;
using sw::Ref;
using sw::SceneObject;
using sw::Vec2;
using sw::Vec3;

constexpr float kPi = 3.14159265f;
// The look-ahead: each wheel setting is followed this many seconds, in steps of kStep.
constexpr float kHorizon = 4.0f;
constexpr float kStep = 0.1f;
constexpr float kMinSpeed = 5.0f;       // the plans assume at least this speed
constexpr float kMostClearance = 4.0f;  // the widest berth given to anything, over its size

float wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees - 180.0f;
}

Vec2 flat(Vec3 v) {
    return {v.x, v.z};
}

// The heading of a direction on the water: 0 along +z, 90 along +x.
float headingOf(Vec2 d) {
    return std::atan2(d.x, d.y) * 180.0f / kPi;
}

Vec2 directionOf(float heading) {
    float r = heading * kPi / 180.0f;
    return {std::sin(r), std::cos(r)};
}

bool isAlive(const Ref<SceneObject>& r) {
    return r && r->activeInHierarchy();
}

// What an obstacle covers on the water: a circle around its solid colliders.
bool footprint(const SceneObject& object, Vec2& centre, float& radius) {
    bool any = false;
    radius = 0.0f;
    centre = flat(object.transform().position());
    for (Collider* c : object.getComponentsInChildren<Collider>()) {
        if (c->isTrigger() || !c->enabled())
            continue;
        const sw::Transform& t = c->object().transform();
        Vec3 scale = t.lossyScale();
        sw::ColliderShape s = c->shape();
        float r = 0.0f;
        if (s.kind == sw::ColliderShape::Kind::Sphere) {
            r = s.radius * std::max({scale.x, scale.y, scale.z});
        } else if (s.kind == sw::ColliderShape::Kind::ConvexHull && s.points) {
            // A hull reaches as far as its farthest corner, seen from above.
            for (const Vec3& p : *s.points)
                r = std::max(r, std::hypot(p.x * scale.x, p.z * scale.z));
        } else {
            r = 0.5f * std::hypot(s.size.x * scale.x, s.size.z * scale.z);
        }
        Vec2 at = flat(t.transformPoint(c->center()));
        float reach = glm::length(at - centre) + r;
        radius = std::max(radius, reach);
        any = true;
    }
    return any;
}

}  // namespace

bool isHazardTag(const std::string& tag) {
    return tag == "Rocks" || tag == "Sea_Mine" || tag == "Fuel_Mine" || tag == "AIShip";
}

int CoursePlanner::hazardCount() const {
    return static_cast<int>(std::count_if(obstacles_.begin(), obstacles_.end(),
                                          [](const Obstacle& o) { return o.hazard; }));
}

void CoursePlanner::measureShip(const SceneObject& ship) {
    if (auto* box = ship.getComponent<sw::BoxCollider>()) {
        shipRadius_ = 0.5f * box->size().x + 0.8f;
        shipLength_ = box->size().z;
    }
}

void CoursePlanner::survey(sw::Scene& scene, const SceneObject* ship) {
    std::vector<Ref<SceneObject>> checkpoints;
    for (int i = 0;; ++i) {
        SceneObject* cp = scene.find("Radar" + std::to_string(i));
        if (!cp)
            break;
        checkpoints.emplace_back(cp);
    }
    Vec2 start = ship ? flat(ship->transform().position()) : Vec2(0.0f);
    if (ship)
        measureShip(*ship);

    // The checkpoints in their order, each medal slipped in where it lengthens the way least.
    route_ = checkpoints;
    for (SceneObject* medal : scene.findAllWithTag("Medal")) {
        Vec2 m = flat(medal->transform().position());
        size_t best = 0;
        float bestCost = std::numeric_limits<float>::max();
        for (size_t i = 0; i <= route_.size(); ++i) {
            Vec2 a = i == 0 ? start : flat(route_[i - 1]->transform().position());
            float cost = glm::length(m - a);
            if (i < route_.size()) {
                Vec2 b = flat(route_[i]->transform().position());
                cost += glm::length(b - m) - glm::length(b - a);
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = i;
            }
        }
        route_.insert(route_.begin() + static_cast<long>(best), Ref<SceneObject>(medal));
    }
    if (SceneObject* parking = scene.findWithTag("Parking_Point"))
        route_.emplace_back(parking);
    surveyObstacles(scene);
}

void CoursePlanner::surveyObstacles(sw::Scene& scene) {
    // Everything solid in the way: what crashes the ship, and what merely stops it (buoys, tanks,
    // bridge pillars).
    std::vector<const SceneObject*> seen;
    for (Collider* c : scene.findAll<Collider>()) {
        SceneObject* o = &c->object();
        if (c->isTrigger() || o->tag() == "BoatPlayer")
            continue;
        if (!isHazardTag(o->tag()) && o->tag() != "Fuel_Tank" && o->tag() != "Navigational_Buoy" &&
            o->name().rfind("Pillar", 0) != 0)
            continue;
        if (std::find(seen.begin(), seen.end(), o) != seen.end())
            continue;
        seen.push_back(o);
        Obstacle ob;
        Vec2 c2;
        if (!footprint(*o, c2, ob.radius))
            continue;
        ob.object = Ref<SceneObject>(o);
        ob.last = c2;
        ob.hazard = isHazardTag(o->tag());
        obstacles_.push_back(ob);
    }
}

SceneObject* CoursePlanner::currentTarget() const {
    for (auto& r : route_)
        if (isAlive(r))
            return r.get();
    return nullptr;
}

float CoursePlanner::reachOf(const SceneObject& target) const {
    return target.tag() == "Medal" ? 4.0f : 6.0f;
}

Vec2 CoursePlanner::aimPoint(const SceneObject& target) const {
    Vec2 centre = flat(target.transform().position());
    if (target.tag() != "RadarTest")
        return centre;
    // A checkpoint is a wide gate: cross it on the side nearer the goal after it.
    const SceneObject* next = nullptr;
    bool past = false;
    for (auto& r : route_) {
        if (!isAlive(r))
            continue;
        if (past) {
            next = r.get();
            break;
        }
        past = r.get() == &target;
    }
    if (!next)
        return centre;
    Vec2 across = glm::normalize(flat(target.transform().right()));
    float offset = glm::dot(flat(next->transform().position()) - centre, across);
    return centre + across * std::clamp(offset, -8.0f, 8.0f);
}

// Seconds still to go from a pose to the goal: the way, the turn on the circle, and half a
// circle more when the goal lies inside the circle the ship would turn on.
float CoursePlanner::timeToGo(Vec2 p, float h, float s, Vec2 goal) const {
    Vec2 toGoal = goal - p;
    float left = glm::length(toGoal);
    if (left < reach_)
        return 0.0f;
    float signedTurn = wrap180(headingOf(toGoal) - h);
    float turn = std::abs(signedTurn) * kPi / 180.0f;
    float cost = (left + turnRadius_ * turn) / s;
    if (turn > 0.3f) {
        float side = signedTurn > 0.0f ? 1.0f : -1.0f;
        Vec2 d = directionOf(h);
        // Judged on a wider circle than seen: circling a goal on the edge of the tightest turn is
        // how a ship orbits a medal for ever.
        float r = 1.3f * turnRadius_;
        Vec2 centre = p + side * r * Vec2(d.y, -d.x);
        if (glm::length(goal - centre) < r)
            cost += 1.5f * kPi * r / s;
    }
    return cost;
}

// Keeps, in survey order, the obstacles that any arc of the look-ahead could touch: within the
// horizon the ship's hull stays within (speed × horizon + its own reach) of where it is now, and
// an obstacle within (its speed × horizon) of where it was last seen, so anything farther than the
// sum of both and the widest clearance can never be touched. The rest are never tested.
void CoursePlanner::gatherNear(Vec2 position, float speed) {
    near_.clear();
    const float shipReach = speed * kHorizon + shipLength_ * 0.4f + shipRadius_ + kMostClearance;
    // A metre of slack keeps rounding in the arcs from ever deciding what this leaves out.
    constexpr float kSlack = 1.0f;
    for (const Obstacle& o : obstacles_) {
        if (!isAlive(o.object))
            continue;
        float reach = shipReach + o.radius + glm::length(o.velocity) * kHorizon + kSlack;
        if (glm::length(o.last - position) < reach)
            near_.push_back(&o);
    }
}

CoursePlanner::Plan CoursePlanner::choosePlan(Vec2 position, float heading, float speed,
                                              Vec2 goal) {
    // Try a fan of wheel settings, each held for a while on the turning circle this ship has
    // shown; rate each by the best moment to leave it for the goal, and drop those that touch
    // anything on the way.
    float s = std::max(speed, kMinSpeed);
    gatherNear(position, s);
    Plan best;
    float bestCost = std::numeric_limits<float>::max();
    for (int k = -8; k <= 8; ++k) {
        float wheel = static_cast<float>(k) / 8.0f;
        // A little wider than seen, so that a swerve never relies on the tightest turn.
        float yawRate = wheel * s / (1.5f * turnRadius_) * 180.0f / kPi;  // degrees per second
        Vec2 p = position;
        float h = heading;
        float hit = -1.0f;
        bool hitMoving = false;
        float cost = std::numeric_limits<float>::max();
        for (float t = kStep; t <= kHorizon + 1e-3f && hit < 0.0f && cost > t; t += kStep) {
            h += yawRate * kStep;
            Vec2 d = directionOf(h);
            p += d * (s * kStep);
            Vec2 bow = p + d * shipLength_ * 0.4f;
            Vec2 stern = p - d * shipLength_ * 0.4f;
            for (const Obstacle* o : near_) {
                Vec2 at = o->last + o->velocity * t;
                bool moving = glm::length(o->velocity) > 0.5f;
                float clearance = o->radius + shipRadius_ +
                                  (moving      ? kMostClearance
                                   : o->hazard ? 2.0f
                                               : 0.5f);
                if (glm::length(at - p) < clearance || glm::length(at - bow) < clearance ||
                    glm::length(at - stern) < clearance) {
                    hit = t;
                    hitMoving = moving;
                    break;
                }
            }
            // Leaving the arc at once says nothing about it: rate it from a little way along.
            if (hit < 0.0f && (t >= 0.6f || glm::length(goal - p) < reach_))
                cost = std::min(cost, t + timeToGo(p, h, s, goal));
        }
        if (cost == std::numeric_limits<float>::max())
            cost = 100.0f;
        cost += 0.5f * std::abs(wheel - lastPlan_);
        if (hit >= 0.0f)
            cost += 1000.0f - 100.0f * hit;
        if (cost < bestCost) {
            bestCost = cost;
            best.wheel = wheel;
            // Stopping in the way of traffic is worse than carrying on: brake only for what
            // stands still.
            best.blocked = hit >= 0.0f && !hitMoving;
        }
    }
    return best;
}

Controls CoursePlanner::decide(const SceneObject& ship, float wheelNow, float dt) {
    for (Obstacle& o : obstacles_) {
        if (!isAlive(o.object))
            continue;
        Vec2 now = flat(o.object->transform().position());
        if (dt > 0.0f)
            o.velocity = (now - o.last) / dt;
        o.last = now;
    }

    Vec2 position = flat(ship.transform().position());
    Vec2 forward = flat(ship.transform().forward());
    float heading = headingOf(forward);
    float yawRate = haveHeading_ && dt > 0.0f ? wrap180(heading - lastHeading_) / dt : 0.0f;
    lastHeading_ = heading;
    haveHeading_ = true;
    float speed = 0.0f;
    if (auto* body = ship.getComponent<sw::RigidBody>())
        speed = glm::length(flat(body->velocity()));

    SceneObject* target = currentTarget();
    if (!target)
        return {};
    Vec2 goal = aimPoint(*target);
    reach_ = reachOf(*target);
    // Learn how the hull answers the wheel (yaw rate ~ wheel x speed / radius) only from a
    // steady turn: the wheel and the hull lag, so samples taken while either swings mislead.
    steady_ =
        std::abs(wheelNow - lastWheel_) < 0.02f && std::abs(wheelNow) > 0.3f ? steady_ + dt : 0.0f;
    lastWheel_ = wheelNow;
    if (steady_ > 0.5f && speed > 4.0f && yawRate * wheelNow > 0.0f) {
        float seen = std::abs(wheelNow) * speed / (std::abs(yawRate) * kPi / 180.0f);
        turnRadius_ = std::clamp(turnRadius_ + 0.05f * (seen - turnRadius_), 10.0f, 60.0f);
    }
    Plan plan = choosePlan(position, heading, speed, goal);
    char line[160];
    std::snprintf(line, sizeof line, "at %.1f %.1f heading %.0f speed %.1f for %s, wheel %.2f%s",
                  position.x, position.y, heading, speed, target->name().c_str(), plan.wheel,
                  plan.blocked ? ", braking" : "");
    status_ = line;
    const Obstacle* nearest = nullptr;
    for (const Obstacle& o : obstacles_)
        if (isAlive(o.object) &&
            (!nearest || glm::length(o.last - position) < glm::length(nearest->last - position)))
            nearest = &o;
    if (nearest) {
        std::snprintf(line, sizeof line, "; nearest %s %.1f away, moving %.1f",
                      nearest->object->name().c_str(), glm::length(nearest->last - position),
                      glm::length(nearest->velocity));
        status_ += line;
    }
    lastPlan_ = plan.wheel;
    // The wheel follows the plan; the yaw rate the plan expects damps it.
    float expected = plan.wheel * std::max(speed, 1.0f) / turnRadius_ * 180.0f / kPi;
    Controls controls;
    controls.wheel = std::clamp(plan.wheel + (expected - yawRate) / 60.0f, -1.0f, 1.0f);
    controls.lever = plan.blocked && speed > 3.0f ? -1.0f : 1.0f;
    return controls;
}

}  // namespace bot
