#include "bot/course_planner.h"

#include <algorithm>
#include <array>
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
constexpr int kWheelSteps = 8;          // the settings tried: −8/8 … 8/8 of the wheel
constexpr int kBlockSteps = 5;          // steps of an arc that share one list of obstacles
// A metre of slack keeps rounding in the arcs from ever deciding what a reach leaves out; a
// twentieth of a second, the same for the times by which an arc gives up.
constexpr float kSlack = 1.0f;
constexpr float kRatingMargin = 0.05f;

// The moments of the look-ahead, summed step by step as an arc is followed.
struct Moments {
    std::array<float, 64> t{};
    int count = 0;
};

const Moments& lookAhead() {
    static const Moments moments = [] {
        Moments m;
        for (float t = kStep; t <= kHorizon + 1e-3f; t += kStep)
            m.t[static_cast<size_t>(m.count++)] = t;
        return m;
    }();
    return moments;
}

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

// Seconds still to go from a pose (heading h, direction d, left metres from the goal) to the goal:
// the way, the turn on the circle, and half a circle more when the goal lies inside the circle the
// ship would turn on.
float CoursePlanner::timeToGo(Vec2 p, Vec2 d, float h, float left, float s, Vec2 goal) const {
    if (left < reach_)
        return 0.0f;
    Vec2 toGoal = goal - p;
    float signedTurn = wrap180(headingOf(toGoal) - h);
    float turn = std::abs(signedTurn) * kPi / 180.0f;
    float cost = (left + turnRadius_ * turn) / s;
    if (turn > 0.3f) {
        float side = signedTurn > 0.0f ? 1.0f : -1.0f;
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
    for (const Obstacle& o : obstacles_) {
        if (!o.alive)
            continue;
        float oSpeed = glm::length(o.velocity);
        float reach = shipReach + o.radius + oSpeed * kHorizon + kSlack;
        if (glm::length(o.last - position) < reach) {
            Near n;
            n.last = o.last;
            n.velocity = o.velocity;
            n.speed = oSpeed;
            n.moving = oSpeed > 0.5f;
            n.clearance = o.radius + shipRadius_ +
                          (n.moving   ? kMostClearance
                           : o.hazard ? 2.0f
                                      : 0.5f);
            near_.push_back(n);
        }
    }
}

// Keeps, in the same order, those of the near obstacles that the next `span` seconds of one arc
// could touch, the hull being at p at moment t: in that time the hull moves at most s × span and
// the obstacle its own speed × span.
void CoursePlanner::gatherBlock(Vec2 p, float t, float span, float s) {
    block_.clear();
    const float hull = shipLength_ * 0.4f;
    for (const Near& o : near_) {
        Vec2 at = o.last + o.velocity * t;
        float reach = o.clearance + hull + (s + o.speed) * span + kSlack;
        if (glm::length(at - p) < reach)
            block_.push_back(&o);
    }
}

// Follows one wheel setting along its arc and rates it (see choosePlan). Gives up, returning
// false, as soon as the arc can no longer cost less than bestCost: every later moment is at
// least as far from the goal, in time, as the way left now allows.
bool CoursePlanner::rate(float wheel, Vec2 position, float heading, float s, Vec2 goal,
                         float bestCost, Rating& rating) {
    // A little wider than seen, so that a swerve never relies on the tightest turn.
    const float yawRate = wheel * s / (1.5f * turnRadius_) * 180.0f / kPi;  // degrees per second
    const float wheelCost = 0.5f * std::abs(wheel - lastPlan_);
    const Moments& moments = lookAhead();
    const float lastMoment = moments.t[moments.count - 1];
    Vec2 p = position;
    float h = heading;
    // A straight arc keeps its heading: its direction is worked out once.
    float dHeading = std::numeric_limits<float>::quiet_NaN();
    Vec2 d(0.0f);
    float hit = -1.0f;
    bool hitMoving = false;
    float cost = std::numeric_limits<float>::max();
    for (int i = 0; i < moments.count && cost > moments.t[i]; ++i) {
        const float t = moments.t[i];
        if (i % kBlockSteps == 0)
            gatherBlock(p, i == 0 ? 0.0f : moments.t[i - 1], kBlockSteps * kStep, s);
        h += yawRate * kStep;
        if (!(h == dHeading)) {
            d = directionOf(h);
            dHeading = h;
        }
        p += d * (s * kStep);
        Vec2 bow = p + d * shipLength_ * 0.4f;
        Vec2 stern = p - d * shipLength_ * 0.4f;
        for (const Near* o : block_) {
            Vec2 at = o->last + o->velocity * t;
            if (glm::length(at - p) < o->clearance || glm::length(at - bow) < o->clearance ||
                glm::length(at - stern) < o->clearance) {
                hit = t;
                hitMoving = o->moving;
                break;
            }
        }
        if (hit >= 0.0f)
            break;
        // Leaving the arc at once says nothing about it: rate it from a little way along.
        float left = glm::length(goal - p);
        if (left < reach_)
            cost = std::min(cost, t);
        else if (t >= 0.6f && t + left / s < cost)  // the way alone would not do better
            cost = std::min(cost, t + timeToGo(p, d, h, left, s, goal));
        if (bestCost == std::numeric_limits<float>::max())
            continue;
        // By a later moment t' the way left shrinks by s × (t' − t) at the most, which that time
        // pays for: it costs at least t + left / s, or t + (left − reach) / s where the goal
        // could come within reach before the end.
        float later =
            left - reach_ > s * (lastMoment - t) + kSlack ? t + left / s : t + (left - reach_) / s;
        float least = std::min(cost == std::numeric_limits<float>::max() ? 100.0f : cost,
                               later - kRatingMargin);
        if (least + wheelCost > bestCost)
            return false;
    }
    if (cost == std::numeric_limits<float>::max())
        cost = 100.0f;
    cost += wheelCost;
    if (hit >= 0.0f)
        cost += 1000.0f - 100.0f * hit;
    rating.cost = cost;
    rating.hit = hit;
    rating.hitMoving = hitMoving;
    return true;
}

CoursePlanner::Plan CoursePlanner::choosePlan(Vec2 position, float heading, float speed,
                                              Vec2 goal) {
    // Try a fan of wheel settings, each held for a while on the turning circle this ship has
    // shown; rate each by the best moment to leave it for the goal, and drop those that touch
    // anything on the way. The setting of the last plan is likely best again: rated first, it
    // lets the others stop as soon as they fall behind. The cheapest wins, the leftmost of equals.
    float s = std::max(speed, kMinSpeed);
    gatherNear(position, s);
    constexpr int kSettings = 2 * kWheelSteps + 1;
    std::array<Rating, kSettings> ratings;
    std::array<bool, kSettings> rated{};
    const int first = std::clamp(static_cast<int>(std::lround(lastPlan_ * kWheelSteps)),
                                 -kWheelSteps, kWheelSteps);
    float bestCost = std::numeric_limits<float>::max();
    for (int n = 0; n < 2 * kSettings; ++n) {
        int k = first + (n % 2 == 0 ? n / 2 : -(n + 1) / 2);
        if (k < -kWheelSteps || k > kWheelSteps)
            continue;
        Rating& r = ratings[k + kWheelSteps];
        float wheel = static_cast<float>(k) / static_cast<float>(kWheelSteps);
        rated[k + kWheelSteps] = rate(wheel, position, heading, s, goal, bestCost, r);
        if (rated[k + kWheelSteps])
            bestCost = std::min(bestCost, r.cost);
    }
    Plan best;
    bestCost = std::numeric_limits<float>::max();
    for (int k = -kWheelSteps; k <= kWheelSteps; ++k) {
        const Rating& r = ratings[k + kWheelSteps];
        if (rated[k + kWheelSteps] && r.cost < bestCost) {
            bestCost = r.cost;
            best.wheel = static_cast<float>(k) / static_cast<float>(kWheelSteps);
            // Stopping in the way of traffic is worse than carrying on: brake only for what
            // stands still.
            best.blocked = r.hit >= 0.0f && !r.hitMoving;
        }
    }
    return best;
}

Controls CoursePlanner::decide(const SceneObject& ship, float wheelNow, float dt) {
    Vec2 position = flat(ship.transform().position());
    const Obstacle* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Obstacle& o : obstacles_) {
        o.alive = isAlive(o.object);
        if (!o.alive)
            continue;
        Vec2 now = flat(o.object->transform().position());
        if (dt > 0.0f)
            o.velocity = (now - o.last) / dt;
        o.last = now;
        float distance = glm::length(o.last - position);
        if (!nearest || distance < nearestDistance) {
            nearest = &o;
            nearestDistance = distance;
        }
    }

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
    // The line is written only when asked for: most frames nobody reads it.
    seen_.position = position;
    seen_.heading = heading;
    seen_.speed = speed;
    seen_.target = target->name();
    seen_.wheel = plan.wheel;
    seen_.blocked = plan.blocked;
    seen_.haveNearest = nearest != nullptr;
    if (nearest) {
        seen_.nearest = nearest->object->name();
        seen_.nearestDistance = nearestDistance;
        seen_.nearestSpeed = glm::length(nearest->velocity);
    }
    statusStale_ = true;
    lastPlan_ = plan.wheel;
    // The wheel follows the plan; the yaw rate the plan expects damps it.
    float expected = plan.wheel * std::max(speed, 1.0f) / turnRadius_ * 180.0f / kPi;
    Controls controls;
    controls.wheel = std::clamp(plan.wheel + (expected - yawRate) / 60.0f, -1.0f, 1.0f);
    controls.lever = plan.blocked && speed > 3.0f ? -1.0f : 1.0f;
    return controls;
}

const std::string& CoursePlanner::status() const {
    if (!statusStale_)
        return status_;
    char line[160];
    std::snprintf(line, sizeof line, "at %.1f %.1f heading %.0f speed %.1f for %s, wheel %.2f%s",
                  seen_.position.x, seen_.position.y, seen_.heading, seen_.speed,
                  seen_.target.c_str(), seen_.wheel, seen_.blocked ? ", braking" : "");
    status_ = line;
    if (seen_.haveNearest) {
        std::snprintf(line, sizeof line, "; nearest %s %.1f away, moving %.1f",
                      seen_.nearest.c_str(), seen_.nearestDistance, seen_.nearestSpeed);
        status_ += line;
    }
    statusStale_ = false;
    return status_;
}

}  // namespace bot
