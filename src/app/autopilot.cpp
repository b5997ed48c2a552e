#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "app/campaign_report.h"
#include "app/session.h"
#include "game.h"
#include "level/collision_detection_script.h"
#include "level/in_game_controller.h"
#include "level/ingame_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/quote.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/platform_types.h"
#include "platform/ui/slider.h"
#include "platform/ui/steering_wheel.h"
#include "platform/ui/ui_service.h"

namespace sw::app {

namespace {

using game::CollisionDetectionScript;
using game::InGameController;
using game::IngameHandler;

constexpr float kPi = 3.14159265f;
constexpr int kWheelPointer = 1;
constexpr float kGripRadius = 70.0f;  // screen pixels from the wheel's centre
constexpr float kMaxSweep = 150.0f;   // degrees the finger sweeps per frame, under half a turn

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

std::string pathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// What an obstacle covers on the water: a circle around its solid colliders.
bool footprint(const SceneObject& object, Vec2& centre, float& radius) {
    bool any = false;
    radius = 0.0f;
    centre = flat(object.transform().position());
    for (Collider* c : object.getComponentsInChildren<Collider>()) {
        if (c->isTrigger() || !c->enabled())
            continue;
        const Transform& t = c->object().transform();
        Vec3 scale = t.lossyScale();
        ColliderShape s = c->shape();
        float r = 0.0f;
        if (s.kind == ColliderShape::Kind::Sphere) {
            r = s.radius * std::max({scale.x, scale.y, scale.z});
        } else if (s.kind == ColliderShape::Kind::ConvexHull && s.points) {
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

int levelNumber(const std::string& scene) {
    if (scene.rfind("Level", 0) != 0)
        return 0;
    int n = 0;
    for (size_t i = 5; i < scene.size(); ++i) {
        if (scene[i] < '0' || scene[i] > '9')
            return 0;
        n = n * 10 + (scene[i] - '0');
    }
    return n;
}

struct Obstacle {
    Ref<SceneObject> object;
    Vec2 last{0.0f};
    Vec2 velocity{0.0f};
    float radius = 0.0f;
    bool hazard = true;
};

// Plays the controls of one level attempt, one frame at a time.
class Driver {
public:
    Driver(Engine& engine, bool straight) : engine_(engine), straight_(straight) {}

    void survey();
    void drive(float dt);
    // One line of where the ship is and what it steers for.
    std::string status() const;
    int hazardCount() const {
        return static_cast<int>(std::count_if(obstacles_.begin(), obstacles_.end(),
                                              [](const Obstacle& o) { return o.hazard; }));
    }
    int checkpointCount() const { return checkpoints_; }

private:
    SceneObject* currentTarget();
    Vec2 aimPoint(const SceneObject& target) const;
    struct Plan {
        float wheel = 0.0f;
        bool blocked = false;  // every setting touches something within the horizon
    };
    Plan choosePlan(Vec2 position, float heading, float speed, Vec2 goal) const;
    float timeToGo(Vec2 p, float h, float s, Vec2 goal) const;
    void setLever(float value);
    void setWheel(float value);

    Engine& engine_;
    bool straight_;
    std::vector<Ref<SceneObject>> route_;
    std::vector<Obstacle> obstacles_;
    int checkpoints_ = 0;
    std::string leverPath_;
    float lever_ = 0.0f;
    bool wheelHeld_ = false;
    float fingerAngle_ = 90.0f;  // degrees counter-clockwise from screen right
    float wheelAngle_ = 0.0f;    // where the queued finger moves leave the wheel
    float lastHeading_ = 0.0f;
    bool haveHeading_ = false;
    float shipRadius_ = 2.0f;
    float turnRadius_ = 20.0f;  // metres, at full wheel, as seen so far
    float shipLength_ = 8.0f;
    float lastPlan_ = 0.0f;
    float reach_ = 4.0f;   // how near the goal's centre counts as there
    float steady_ = 0.0f;  // seconds the wheel has held still off centre
    float lastWheel_ = 0.0f;
    bool started_ = false;
    std::string status_;
};

std::string Driver::status() const {
    return status_;
}

bool isAlive(const Ref<SceneObject>& r) {
    return r && r->activeInHierarchy();
}

void Driver::survey() {
    Scene& scene = engine_.scene();
    std::vector<Ref<SceneObject>> checkpoints;
    for (int i = 0;; ++i) {
        SceneObject* cp = scene.find("Radar" + std::to_string(i));
        if (!cp)
            break;
        checkpoints.emplace_back(cp);
    }
    checkpoints_ = static_cast<int>(checkpoints.size());
    SceneObject* ship = scene.findWithTag("BoatPlayer");
    Vec2 start = ship ? flat(ship->transform().position()) : Vec2(0.0f);
    if (ship)
        if (auto* box = ship->getComponent<BoxCollider>()) {
            shipRadius_ = 0.5f * box->size().x + 0.8f;
            shipLength_ = box->size().z;
        }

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

    if (auto* controller = InGameController::Instance())
        if (Slider* lever = controller->gearSlider.get())
            leverPath_ = pathOf(lever->object());
}

SceneObject* Driver::currentTarget() {
    for (auto& r : route_)
        if (isAlive(r))
            return r.get();
    return nullptr;
}

Vec2 Driver::aimPoint(const SceneObject& target) const {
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
float Driver::timeToGo(Vec2 p, float h, float s, Vec2 goal) const {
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

Driver::Plan Driver::choosePlan(Vec2 position, float heading, float speed, Vec2 goal) const {
    // Try a fan of wheel settings, each held for a while on the turning circle this ship has
    // shown; rate each by the best moment to leave it for the goal, and drop those that touch
    // anything on the way.
    constexpr float kHorizon = 4.0f;
    constexpr float kStep = 0.1f;
    float s = std::max(speed, 5.0f);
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
            for (const Obstacle& o : obstacles_) {
                if (!isAlive(o.object))
                    continue;
                Vec2 at = o.last + o.velocity * t;
                bool moving = glm::length(o.velocity) > 0.5f;
                float clearance = o.radius + shipRadius_ + (moving ? 4.0f : o.hazard ? 2.0f : 0.5f);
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

void Driver::setLever(float value) {
    if (leverPath_.empty() || value == lever_)
        return;
    engine_.service<UiService>().setSlider(leverPath_, value);
    lever_ = value;
}

void Driver::setWheel(float value) {
    SteeringWheel* wheel = SteeringWheel::instance();
    if (!wheel)
        return;
    UiService& ui = engine_.service<UiService>();
    Vec2 centre = wheel->screenCenter();
    auto finger = [&] {
        float r = fingerAngle_ * kPi / 180.0f;
        return centre + kGripRadius * Vec2(std::cos(r), std::sin(r));
    };
    if (!wheelHeld_) {
        fingerAngle_ = 90.0f;
        wheelAngle_ = wheel->angle();
        ui.pointerDown(finger(), kWheelPointer);
        wheelHeld_ = true;
        return;
    }
    float limit = 0.97f * wheel->maximumSteeringAngle();
    float want = std::clamp(value * wheel->maximumSteeringAngle(), -limit, limit);
    float sweep = std::clamp(want - wheelAngle_, -kMaxSweep, kMaxSweep);
    if (std::abs(sweep) < 0.5f)
        return;
    // Clockwise turns the wheel to the right: the finger's angle falls.
    fingerAngle_ -= sweep;
    wheelAngle_ += sweep;
    ui.pointerMove(finger(), kWheelPointer);
}

void Driver::drive(float dt) {
    Scene& scene = engine_.scene();
    IngameHandler* handler = IngameHandler::Instance();
    if (!started_) {
        if (handler && handler->MissionPanel && handler->MissionPanel->activeInHierarchy()) {
            engine_.service<UiService>().pressButton(pathOf(*handler->MissionPanel) +
                                                     "/Box/StartButton");
            started_ = true;
        }
        return;
    }
    SceneObject* ship = scene.findWithTag("BoatPlayer");
    if (!ship || leverPath_.empty())
        return;
    if (straight_) {
        setLever(1.0f);
        return;
    }
    for (Obstacle& o : obstacles_) {
        if (!isAlive(o.object))
            continue;
        Vec2 now = flat(o.object->transform().position());
        if (dt > 0.0f)
            o.velocity = (now - o.last) / dt;
        o.last = now;
    }

    Vec2 position = flat(ship->transform().position());
    Vec2 forward = flat(ship->transform().forward());
    float heading = headingOf(forward);
    float yawRate = haveHeading_ && dt > 0.0f ? wrap180(heading - lastHeading_) / dt : 0.0f;
    lastHeading_ = heading;
    haveHeading_ = true;
    float speed = 0.0f;
    if (auto* body = ship->getComponent<RigidBody>())
        speed = glm::length(flat(body->velocity()));

    SceneObject* target = currentTarget();
    if (!target) {
        setLever(0.0f);
        setWheel(0.0f);
        return;
    }
    Vec2 goal = aimPoint(*target);
    reach_ = target->tag() == "Medal" ? 4.0f : 6.0f;
    float wheelValue = SteeringWheel::instance() ? SteeringWheel::instance()->value() : 0.0f;
    // Learn how the hull answers the wheel (yaw rate ~ wheel x speed / radius) only from a
    // steady turn: the wheel and the hull lag, so samples taken while either swings mislead.
    steady_ = std::abs(wheelValue - lastWheel_) < 0.02f && std::abs(wheelValue) > 0.3f
                  ? steady_ + dt
                  : 0.0f;
    lastWheel_ = wheelValue;
    if (steady_ > 0.5f && speed > 4.0f && yawRate * wheelValue > 0.0f) {
        float seen = std::abs(wheelValue) * speed / (std::abs(yawRate) * kPi / 180.0f);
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
    setWheel(std::clamp(plan.wheel + (expected - yawRate) / 60.0f, -1.0f, 1.0f));
    setLever(plan.blocked && speed > 3.0f ? -1.0f : 1.0f);
}

}  // namespace

bool isHazardTag(const std::string& tag) {
    return tag == "Rocks" || tag == "Sea_Mine" || tag == "Fuel_Mine" || tag == "AIShip";
}

AutopilotResult runAutopilot(const AutopilotOptions& options) {
    AutopilotResult result;
    result.level = options.scene;
    result.ship = options.ship;

    registerPlatformTypes();
    game::registerGameTypes();
    EngineOptions eo;
    if (options.assets.empty())
        eo.assets = Assets::standard(options.programDir);
    else
        eo.assets.addRoot(options.assets);
    if (options.store) {
        // A store that cannot be used says so in the log; the bot's caller shows it.
        LogCapture opening;
        eo.store = SettingsStore::openFile(*options.store);
        result.storeNotes = opening.lines();
    } else {
        eo.store = SettingsStore::inMemory();
    }
    eo.seed = options.seed;
    Engine engine(std::move(eo));
    SettingsStore& store = engine.store();
    // A returning player: the help overlay has been seen, this level and ship are open. A stored
    // player's progress past this level stays.
    int level = levelNumber(options.scene);
    store.setInt("CarIndex", options.ship);
    store.setInt("CurrentLevel", level);
    store.setInt("TotalUnlockLevels", std::max({store.getInt("TotalUnlockLevels"), level, 1}));
    store.setInt("HelpPref", 1);
    const int levelsOpen = store.getInt("TotalUnlockLevels");

    if (!engine.scenes().loadScene(options.scene)) {
        result.error = engine.scenes().lastError().message();
        return result;
    }
    const float dt = static_cast<float>(options.dt);
    engine.frame(dt);
    IngameHandler* handler = IngameHandler::Instance();
    if (!handler) {
        result.error = "the scene has no level controller";
        return result;
    }
    result.loaded = true;
    result.timeLimit = handler->TimeValFrLevel;
    std::optional<LogPrinter> printer;
    if (options.trace)
        printer.emplace(engine, *options.trace, true);
    Driver driver(engine, options.straight);
    driver.survey();
    result.hazards = driver.hazardCount();
    result.checkpointTotal = driver.checkpointCount();

    // The attempt is decided when the ship parks or crashes or the time runs out, and over once
    // that has taken effect: the completed panel with the reward and the unlock stored, or the
    // failed panel or the resume offer. An end that has not come this long after the decision
    // never will.
    constexpr double kLongestEnding = 10.0;
    float lastLeft = handler->timeLeft;
    double giveUp = result.timeLimit + options.extraSeconds;
    bool decided = false;
    result.outcome = "timeout";
    while (engine.time().time() < giveUp) {
        const int coinsBefore = store.getInt("TotalCoins") - handler->coinsCollected;
        // Once the attempt is decided the bot keeps its hands still, as a player watching the end.
        if (!decided)
            driver.drive(dt);
        engine.frame(dt);
        if (options.trace && engine.time().frameCount() % std::max(1, int(0.5 / options.dt)) == 0)
            *options.trace << "t=" << engine.time().time() << " bot " << driver.status() << "\n";
        handler = IngameHandler::Instance();
        if (!handler)
            break;
        if (auto* rules = CollisionDetectionScript::Instance()) {
            result.medals = rules->medalCount;
            result.checkpoints = rules->radarCount;
        }
        result.coins = handler->coinsCollected;
        if (!decided && (handler->isLevelComplete || handler->isLevelFailed)) {
            decided = true;
            if (lastLeft > 0.0f)
                result.outcome = handler->isLevelComplete ? "parked" : "crashed";
            giveUp = engine.time().time() + kLongestEnding;
        } else if (!decided && handler->isOnce1) {
            decided = true;  // the countdown ran out
            giveUp = engine.time().time() + kLongestEnding;
        }
        if (!decided)
            lastLeft = handler->timeLeft;
        if (isAlive(handler->LevelCompletedPanel)) {
            if (result.outcome == "parked") {
                result.outcome = "completed";
                // Coin boxes pay into the same key: the rest of the rise is the reward.
                result.reward = store.getInt("TotalCoins") - handler->coinsCollected - coinsBefore;
                if (store.getInt("TotalUnlockLevels") > levelsOpen)
                    result.unlockedLevels = store.getInt("TotalUnlockLevels");
            }
            break;
        }
        if (isAlive(handler->LevelFailPanel) || handler->isResume)
            break;
    }
    result.timeUsed = result.timeLimit - std::max(lastLeft, 0.0f);
    return result;
}

std::string resultLine(const AutopilotResult& r) {
    if (!r.loaded)
        return sw::quoted(r.level) + " ship " + std::to_string(r.ship) + ": not played: " + r.error;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s ship %d: limit %.1f s, used %.1f s, medals %d/3, coins %d, checkpoints "
                  "%d/%d, %s",
                  r.level.c_str(), r.ship, r.timeLimit, r.timeUsed, r.medals, r.coins,
                  r.checkpoints, r.checkpointTotal, r.outcome.c_str());
    std::string text = line;
    if (r.completed()) {
        text += ", reward " + std::to_string(r.reward) + " coins, ";
        if (r.unlockedLevels == 0)
            text += "nothing unlocked";
        else if (r.unlockedLevels > kLevelCount)
            text += "every level unlocked";
        else
            text += "unlocked level " + std::to_string(r.unlockedLevels);
    }
    return text;
}

}  // namespace sw::app
