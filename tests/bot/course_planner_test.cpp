// The bot's planner on a course built in code: it steers for the points in order, swerves around
// what lies on its way, sees traffic that will be in the way before it is near, and stops at the
// end of the course.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bot/course_planner.h"
#include "game.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/platform_types.h"

namespace bot {
namespace {

class Planner : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    Planner() {
        sw::registerPlatformTypes();
        game::registerGameTypes();
        engine = std::make_unique<sw::Engine>(sw::EngineOptions{});
        ship = &engine->scene().create("Ship");
        ship->setTag("BoatPlayer");
        ship->addComponent<sw::BoxCollider>().setSize(sw::Vec3(3.0f, 1.2f, 6.0f));
        sw::RigidBody& body = ship->addComponent<sw::RigidBody>();
        body.setUseGravity(false);
        engine->frame(kStep);
    }

    sw::SceneObject& point(const std::string& name, sw::Vec3 at) {
        sw::SceneObject& o = engine->scene().create(name);
        o.transform().setPosition(at);
        return o;
    }
    sw::SceneObject& rock(const std::string& name, sw::Vec3 at, float radius,
                          const std::string& tag = "Rocks") {
        sw::SceneObject& o = point(name, at);
        o.setTag(tag);
        o.addComponent<sw::SphereCollider>().setRadius(radius);
        return o;
    }
    // Plans from the ship at rest at the origin, bow along +z, after a frame that lets moving
    // obstacles show their speed.
    Controls plan(CoursePlanner& planner) {
        planner.decide(*ship, 0.0f, kStep);
        return planner.decide(*ship, 0.0f, kStep);
    }

    std::unique_ptr<sw::Engine> engine;
    sw::SceneObject* ship = nullptr;
};

TEST_F(Planner, SteersForTheNextPointStillActive) {
    struct Case {
        const char* name;
        sw::Vec3 first;
        bool firstPassed;
        float wheelSign;  // of the choice: −1 left, 0 straight on, 1 right
    };
    const Case cases[] = {
        {"ahead", {0, 0, 80}, false, 0.0f},
        {"to the right", {60, 0, 60}, false, 1.0f},
        {"to the left", {-60, 0, 60}, false, -1.0f},
        {"passed: the next one, to the right", {-60, 0, 60}, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sw::SceneObject& first = point(std::string("First") + c.name, c.first);
        sw::SceneObject& second = point(std::string("Second") + c.name, {60, 0, 60});
        first.setActive(!c.firstPassed);
        CoursePlanner planner;
        planner.setRoute({sw::Ref<sw::SceneObject>(&first), sw::Ref<sw::SceneObject>(&second)});
        Controls controls = plan(planner);
        EXPECT_EQ(controls.lever, 1.0f);
        if (c.wheelSign == 0.0f)
            EXPECT_NEAR(controls.wheel, 0.0f, 0.05f);
        else
            EXPECT_GT(controls.wheel * c.wheelSign, 0.2f);
        engine->scene().destroy(first);
        engine->scene().destroy(second);
        engine->frame(kStep);
    }
}

TEST_F(Planner, StopsAtTheEndOfTheCourse) {
    sw::SceneObject& last = point("Last", {0, 0, 80});
    CoursePlanner planner;
    planner.setRoute({sw::Ref<sw::SceneObject>(&last)});
    EXPECT_EQ(planner.currentTarget(), &last);
    last.setActive(false);
    Controls controls = plan(planner);
    EXPECT_EQ(planner.currentTarget(), nullptr);
    EXPECT_EQ(controls.lever, 0.0f);
    EXPECT_EQ(controls.wheel, 0.0f);
}

// What lies ahead on the way to the goal turns the wheel off the straight line; what lies far off
// or has gone does not. The oncoming ship starts far beyond the ship's own reach in the
// look-ahead but meets it within it, so only its speed brings it into the plans.
TEST_F(Planner, SwervesOnlyForWhatItWouldTouch) {
    struct Case {
        const char* name;
        sw::Vec3 at;
        float radius;
        sw::Vec3 velocity;  // metres per second
        bool alive;
        bool swerves;
    };
    const Case cases[] = {
        {"a rock ahead", {0, 0, 20}, 1.0f, {0, 0, 0}, true, true},
        {"a rock far ahead", {0, 0, 60}, 2.0f, {0, 0, 0}, true, false},
        {"a rock beside the way", {25, 0, 20}, 1.0f, {0, 0, 0}, true, false},
        {"a rock ahead that has gone", {0, 0, 20}, 1.0f, {0, 0, 0}, false, false},
        {"an oncoming ship far ahead", {0, 0, 100}, 2.0f, {0, 0, -20}, true, true},
        {"a ship far ahead going away", {0, 0, 100}, 2.0f, {0, 0, 20}, true, false},
    };
    sw::SceneObject& goal = point("Goal", {0, 0, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sw::SceneObject& o =
            rock(c.name, c.at, c.radius, c.velocity == sw::Vec3(0.0f) ? "Rocks" : "AIShip");
        CoursePlanner planner;
        planner.setRoute({sw::Ref<sw::SceneObject>(&goal)});
        planner.surveyObstacles(engine->scene());
        planner.measureShip(*ship);
        EXPECT_EQ(planner.hazardCount(), 1);
        o.setActive(c.alive);
        o.transform().setPosition(c.at + c.velocity * kStep);
        planner.decide(*ship, 0.0f, kStep);
        o.transform().setPosition(c.at + c.velocity * (2.0f * kStep));
        Controls controls = planner.decide(*ship, 0.0f, kStep);
        if (c.swerves)
            EXPECT_GT(std::abs(controls.wheel), 0.2f);
        else
            EXPECT_NEAR(controls.wheel, 0.0f, 0.05f);
        engine->scene().destroy(o);
        engine->frame(kStep);
    }
}

// From a ship at rest: a goal dead ahead or already within reach leaves the wheel centred; one
// close abeam, inside the circle the ship would turn on, is come at the wide way round.
TEST_F(Planner, ComesAtGoalsRoundTheShipItsOwnWay) {
    struct Case {
        const char* name;
        sw::Vec3 at;
        float wheelSign;  // of the choice: −1 left, 0 straight on, 1 right
        float least;      // how far the wheel goes at least, that way
    };
    const Case cases[] = {
        {"far ahead", {0, 0, 300}, 0.0f, 0.0f},
        {"within reach already", {2, 0, 3}, 0.0f, 0.0f},
        {"close abeam to the right", {15, 0, 0}, -1.0f, 0.5f},
        {"close abeam to the left", {-15, 0, 0}, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sw::SceneObject& goal = point(c.name, c.at);
        CoursePlanner planner;
        planner.setRoute({sw::Ref<sw::SceneObject>(&goal)});
        Controls controls = plan(planner);
        if (c.wheelSign == 0.0f)
            EXPECT_NEAR(controls.wheel, 0.0f, 0.05f);
        else
            EXPECT_GE(controls.wheel * c.wheelSign, c.least);
        engine->scene().destroy(goal);
        engine->frame(kStep);
    }
}

// The status line tells what the last decision saw, even once what it saw has gone from the
// scene, and the next decision tells anew.
TEST_F(Planner, StatusTellsTheLastDecision) {
    sw::SceneObject& goal = point("Goal", {0, 0, 200});
    sw::SceneObject& reef = rock("Reef", {30, 0, 40}, 2.0f);
    CoursePlanner planner;
    planner.setRoute({sw::Ref<sw::SceneObject>(&goal)});
    planner.surveyObstacles(engine->scene());
    EXPECT_EQ(planner.status(), "");
    plan(planner);
    EXPECT_NE(planner.status().find("for Goal, wheel"), std::string::npos) << planner.status();
    EXPECT_NE(planner.status().find("; nearest Reef 50.0 away, moving 0.0"), std::string::npos)
        << planner.status();
    engine->scene().destroy(reef);
    engine->frame(kStep);
    EXPECT_NE(planner.status().find("; nearest Reef 50.0 away"), std::string::npos)
        << planner.status();
    plan(planner);
    EXPECT_EQ(planner.status().find("nearest"), std::string::npos) << planner.status();
    EXPECT_EQ(planner.status().rfind("at ", 0), 0u) << planner.status();
}

}  // namespace
}  // namespace bot
