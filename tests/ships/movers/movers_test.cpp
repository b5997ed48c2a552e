// Traffic and scripted movers: an AI ship's constant push along whatever its heading is, a path
// pass of exactly its time whatever the path's length, a marker's position taken at the start,
// and the free mover driven by the input axes.
#include <cmath>
#include <string>
#include <vector>

#include "mover_world.h"
#include "ships/ai_ship.h"
#include "ships/path_handler.h"
#include "ships/player.h"
#include "ships/position_change.h"
#include "platform/input/input.h"

namespace game {
namespace {

TEST_F(MoverWorld, AnAIShipIsPushedAlongItsHeadingByItsThrustOnly) {
    struct Case {
        float thrust;
        float mass;
    };
    for (Case c : {Case{0.0f, 2.0f}, Case{10.0f, 2.0f}, Case{40.0f, 12.0f}}) {
        SCOPED_TRACE(c.thrust);
        sw::SceneObject& o = make("Traffic", sw::Vec3(0.0f), sw::Vec3(0.0f, 30.0f, 0.0f));
        sw::RigidBody& b = body(o, c.mass);
        o.addComponent<AIShip>().thrust = c.thrust;
        frames(50);
        // Force mode: Δv = F·dt/m per step, 50 steps.
        const sw::Vec3 expected = o.transform().forward() * (c.thrust * 0.02f / c.mass * 50.0f);
        EXPECT_LT(sw::distance(b.velocity(), expected), 1e-3f);
        engine->destroy(o);
        frames(1);
    }
}

TEST_F(MoverWorld, AnAIShipTurnedByACollisionPushesAlongItsNewHeading) {
    sw::SceneObject& o = make("Traffic", sw::Vec3(0.0f));
    sw::RigidBody& b = body(o, 1.0f);
    o.addComponent<AIShip>().thrust = 5.0f;
    frames(10);
    const sw::Vec3 before = b.velocity();
    EXPECT_NEAR(before.z, 1.0f, 1e-3f);
    o.transform().setEulerAngles(sw::Vec3(0.0f, 90.0f, 0.0f));
    frames(10);
    EXPECT_NEAR(b.velocity().x - before.x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.velocity().z, before.z, 1e-3f);
}

TEST_F(MoverWorld, AnAIShipSwitchedOffOrHiddenStopsPushing) {
    for (bool hide : {false, true}) {
        sw::SceneObject& o = make("Traffic", sw::Vec3(0.0f));
        sw::RigidBody& b = body(o, 1.0f);
        AIShip& ship = o.addComponent<AIShip>();
        ship.thrust = 5.0f;
        frames(10);
        if (hide)
            o.setActive(false);
        else
            ship.setEnabled(false);
        const sw::Vec3 before = b.velocity();
        frames(10);
        EXPECT_EQ(b.velocity(), before);
        engine->destroy(o);
        frames(1);
    }
}

TEST_F(MoverWorld, AnAIShipWithoutABodySaysSoAndDoesNothing) {
    make("Wreck", sw::Vec3(0.0f)).addComponent<AIShip>().thrust = 5.0f;
    frames(3);
    EXPECT_TRUE(log.hasLine("AIShip on \"Wreck\": no rigid body; it stays where it is"));
}

// Four points with segments of very different lengths, at two scales: each pass lasts 10 s,
// each segment a third of it, and the next pass starts again from the first point.
TEST_F(MoverWorld, APathPassTakesExactlyItsTimeWhateverTheLengths) {
    const std::vector<sw::Vec3> points = {{0, 0, 0}, {0, 0, 10}, {30, 0, 10}, {30, 0, 110}};
    std::vector<PathHandler*> handlers;
    for (float scale : {1.0f, 5.0f}) {
        sw::SceneObject& route = make("Route" + std::to_string(int(scale)), sw::Vec3(0.0f));
        PathHandler& h = route.addComponent<PathHandler>();
        h.transformObject = &make("Boat" + std::to_string(int(scale)), sw::Vec3(500, 0, 500));
        h.mSpeed = 10.0f;
        for (size_t i = 0; i < points.size(); ++i)
            h.path.emplace_back(&make("P" + std::to_string(i), points[i] * scale));
        handlers.push_back(&h);
    }
    const float dt = 1.0f / 30.0f;  // 10/3 s is 100 frames
    frames(1, dt);                  // the handlers start; the boats stand on their first points
    for (PathHandler* h : handlers)
        EXPECT_LT(sw::distance(h->transformObject->transform().position(), points[0]), 1e-4f);
    auto expectAt = [&](sw::Vec3 point, float tolerance, const char* when) {
        for (size_t k = 0; k < handlers.size(); ++k) {
            const float scale = k == 0 ? 1.0f : 5.0f;
            EXPECT_LT(
                sw::distance(handlers[k]->transformObject->transform().position(), point * scale),
                tolerance * scale)
                << when << ", scale " << scale;
        }
    };
    frames(100, dt);
    expectAt(points[1], 1e-2f, "a third of the pass");
    frames(100, dt);
    expectAt(points[2], 1e-2f, "two thirds of the pass");
    frames(99, dt);  // a frame before the end: a frame's travel (1 unit) short of the last point
    expectAt(points[3], 1.1f, "the end of the pass");
    frames(2, dt);  // the next pass has begun from the first point
    expectAt(points[0], 0.2f, "the next pass");
}

TEST_F(MoverWorld, APathTravellerTurnsToFaceItsWay) {
    sw::SceneObject& route = make("Route", sw::Vec3(0.0f));
    PathHandler& h = route.addComponent<PathHandler>();
    h.transformObject = &make("Boat", sw::Vec3(0.0f));
    h.mSpeed = 20.0f;
    for (sw::Vec3 p : {sw::Vec3(0, 0, 0), sw::Vec3(0, 0, 100), sw::Vec3(100, 0, 100)})
        h.path.emplace_back(&make("P", p));
    frames(250);  // halfway along the first leg, heading north
    EXPECT_GT(h.transformObject->transform().forward().z, 0.95f);
}

TEST_F(MoverWorld, APathHandlerWithNothingToMoveOrTooFewPointsLeavesThingsWhereTheyAre) {
    sw::SceneObject& a = make("Empty", sw::Vec3(0.0f));
    a.addComponent<PathHandler>().mSpeed = 5.0f;
    sw::SceneObject& b = make("Single", sw::Vec3(0.0f));
    PathHandler& single = b.addComponent<PathHandler>();
    single.transformObject = &make("Boat", sw::Vec3(7, 0, 7));
    single.mSpeed = 5.0f;
    single.path.emplace_back(&make("P0", sw::Vec3(1, 0, 1)));
    frames(20);
    EXPECT_TRUE(log.hasLine("PathHandler on \"Empty\": nothing to move"));
    EXPECT_LT(sw::distance(single.transformObject->transform().position(), sw::Vec3(1, 0, 1)),
              1e-4f);
}

TEST_F(MoverWorld, PositionChangeTakesTheMarkersPositionAndKeepsItsRotation) {
    sw::SceneObject& marker = make("Marker", sw::Vec3(1, 2, 3), sw::Vec3(0, 90, 0));
    sw::SceneObject& o = make("Buoy", sw::Vec3(5, 5, 5), sw::Vec3(0, 30, 0));
    const sw::Quat rotation = o.transform().rotation();
    o.addComponent<PositionChange>().ObjFinalPos = &marker;
    frames(1);
    EXPECT_LT(sw::distance(o.transform().position(), sw::Vec3(1, 2, 3)), 1e-5f);
    EXPECT_LT(sw::angleBetween(o.transform().rotation(), rotation), 1e-3f);

    make("Lost", sw::Vec3(4, 0, 4)).addComponent<PositionChange>();
    frames(1);
    EXPECT_TRUE(log.hasLine("PositionChange on \"Lost\": no marker; it stays"));
}

TEST_F(MoverWorld, ThePlayerMoverFollowsTheInputAxes) {
    sw::SceneObject& o = make("Mover", sw::Vec3(0.0f), sw::Vec3(0, 90, 0));
    o.addComponent<Player>();
    frames(50);
    EXPECT_LT(sw::distance(o.transform().position(), sw::Vec3(0.0f)), 1e-5f);  // no input

    sw::Input& input = engine->service<sw::Input>();
    input.keyEvent("up", true);
    frames(50);  // one second at full "Vertical": 20 units along its own forward, here +x
    input.keyEvent("up", false);
    frames(1);
    EXPECT_LT(sw::distance(o.transform().position(), sw::Vec3(20, 0, 0)), 1e-3f);

    input.keyEvent("a", true);
    frames(50);  // one second at "Horizontal" −1: 30° to the left
    input.keyEvent("a", false);
    frames(1);
    EXPECT_NEAR(o.transform().eulerAngles().y, 60.0f, 1e-2f);
    EXPECT_EQ(inputAxis("Vertical"), 0.0f);
    EXPECT_EQ(inputAxis("Depth"), 0.0f);
}

// The shipped patrol route names its points in its own data: a pass of 60 s over four legs, a
// leg every 15 s, ending where it began.
TEST_F(MoverWorld, TheShippedPatrolRouteGoesRoundItsPoints) {
    engine->assets().addRoot(SEAWARD_ASSETS);
    sw::LoadError error;
    sw::TemplateRef route = engine->scenes().templates().get("AIShipOnPath", error);
    ASSERT_TRUE(route) << error.message();
    sw::SceneObject* copy = engine->instantiate(route, sw::Vec3(100, 0, 0), sw::kIdentity);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getComponent<PathHandler>()->path.size(), 5u);
    sw::SceneObject& ship = *copy->findChild("AIShip");
    frames(1);
    for (const char* point : {"P1", "P2", "P3", "P0"}) {
        frames(750);
        EXPECT_LT(sw::distance(ship.transform().position(),
                               copy->findChild(point)->transform().position()),
                  0.05f)
            << point;
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
}  // namespace game
