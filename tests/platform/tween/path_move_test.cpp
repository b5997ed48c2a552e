// Path movements through the engine: pass time, loops, turning toward the path ahead, options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween_service.h"

namespace sw {
namespace {

// The tolerance applies to each axis on its own, not to the distance between the points.
void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An engine with one object to move. Tests start a movement on mover and then step the engine by
// hand, so elapsed time is exactly frames times dt and no real clock is involved.
class PathMoveTest : public ::testing::Test {
protected:
    void run(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            engine.frame(dt);
    }
    Vec3 position() const { return mover.transform().position(); }
    TweenService& tweens() { return engine.service<TweenService>(); }

    Engine engine;
    // Refers to an object inside the engine's scene, so engine has to be declared before it.
    SceneObject& mover = engine.scene().create("Mover");
};

// The segments are 1, 20 and 49 long. With equal time for each, the pace differs widely between
// them, which a movement at constant speed would not reproduce.
const std::vector<Vec3> kUneven = {{0, 0, 0}, {1, 0, 0}, {1, 0, 20}, {50, 0, 20}};

// The values must satisfy time = 3 * framesPerSegment * dt, as kUneven has three segments: 3 * 20
// * 0.05 = 3.
struct PassCase {
    float time;
    float dt;
    int framesPerSegment;
};

class PassTime : public PathMoveTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassTime, EverySegmentTakesAnEqualShareAndTheNextPassStartsAtTheFirstPoint) {
    const PassCase c = GetParam();
    ASSERT_NE(moveAlongPath(mover, {{"path", kUneven}, {"time", c.time}, {"looptype", "loop"}}),
              0u);
    // The second pass shows that the restart leaves no offset behind that would shift the later
    // points.
    for (int pass = 0; pass < 2; ++pass) {
        for (int point = 1; point < 3; ++point) {
            run(c.framesPerSegment, c.dt);
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", point " << point);
            expectNear(position(), kUneven[point], 1e-3f);
        }
        // Stops one frame short of the last point. In the case with the smallest steps a frame
        // covers 1/150 of a segment 49 long, about 0.33, so a distance above 0.1 tells this frame
        // from the end.
        run(c.framesPerSegment - 1, c.dt);
        EXPECT_GT(distance(position(), kUneven[3]), 0.1f) << "the pass ended early";
        // The frame that ends a pass is the first frame of the next one, at the first point.
        run(1, c.dt);
        EXPECT_EQ(position(), kUneven[0]) << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, PassTime,
                         ::testing::Values(PassCase{3.0f, 0.05f, 20}, PassCase{9.0f, 0.02f, 150},
                                           PassCase{0.75f, 0.0125f, 20}));

// Four frames of 0.3 s make 1.2 s on a pass of one second. The looping movement spends the extra
// 0.2 s on its next pass and stands at x = 2; the other stays at x = 10 and is no longer running.
TEST_F(PathMoveTest, TimePastTheEndOfAPassCarriesIntoTheNextOrEndsAMovementThatDoesNotLoop) {
    struct Case {
        const char* loop;
        float x;  // after four frames of 0.3 s on a one-second pass from x = 0 to x = 10
        bool running;
    };
    for (const Case c : {Case{"loop", 2.0f, true}, Case{"none", 10.0f, false}}) {
        SCOPED_TRACE(c.loop);
        // The case before leaves the object part of the way along, so each starts again from the
        // origin.
        mover.transform().setPosition(Vec3(0.0f));
        TweenId id = moveAlongPath(mover, {{"path", std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}}},
                                           {"time", 1},
                                           {"looptype", c.loop}});
        run(3, 0.3f);
        EXPECT_NEAR(position().x, 9.0f, 1e-4f);
        run(1, 0.3f);
        EXPECT_NEAR(position().x, c.x, 1e-4f);
        EXPECT_EQ(tweens().isRunning(id), c.running);
        // Ends the looping movement before the next case; for the one that has already ended, the
        // id no longer names a running movement.
        tweens().stop(id);
    }
}

// The fraction is dt / (lookTime / 20), at most 1. For a look time of 0.6 the constant is 0.03 s,
// so a frame of 0.01 s makes a third of the turn.
struct TurnCase {
    float lookTime;
    float dt;
    float fraction;  // of the turn made in the first frame
};

class TurnTowardThePath : public PathMoveTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTowardThePath, WithATimeConstantOfATwentiethOfTheLookTime) {
    const TurnCase c = GetParam();
    // Facing +z, then moving along +x: a quarter turn to make.
    moveAlongPath(mover, {{"path", std::vector<Vec3>{{0, 0, 0}, {100, 0, 0}}},
                          {"time", 100},
                          {"orienttopath", true},
                          {"looktime", c.lookTime}});
    run(1, c.dt);
    // The angle from the starting rotation: a third of the quarter turn is 30 degrees.
    EXPECT_NEAR(angleBetween(mover.transform().rotation(), kIdentity), 90.0f * c.fraction, 0.01f);
    // The angle alone would also accept a turn to the wrong side, so the sign of x is checked; y
    // near 0 shows that the object did not tilt.
    EXPECT_GT(mover.transform().forward().x, 0.0f);
    EXPECT_NEAR(mover.transform().forward().y, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(LookTimes, TurnTowardThePath,
                         ::testing::Values(TurnCase{0.6f, 0.01f, 1.0f / 3.0f},
                                           TurnCase{0.6f, 0.02f, 2.0f / 3.0f},
                                           TurnCase{0.2f, 0.02f, 1.0f},  // clamped: at once
                                           TurnCase{0.0f, 0.02f, 1.0f}));

// The look point is 0.05 of the pass ahead: frame 30 stands at 0.30 and looks at 0.35. Near the
// end, an open path stops at its last point even when it loops (0.97 + 0.05 becomes 1.0), while a
// closed one wraps round (0.98 + 0.05 becomes 0.03).
TEST_F(PathMoveTest, FacesThePointAFewPercentOfThePassAhead) {
    struct Case {
        std::vector<Vec3> path;
        const char* loop;
        int frames;  // of 0.01 s on a one-second pass
        float ahead;
    };
    const std::vector<Vec3> open = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 5, 10}};
    const std::vector<Vec3> closed = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}};
    for (const Case& c : {Case{open, "loop", 30, 0.35f}, Case{open, "loop", 97, 1.0f},
                          Case{closed, "loop", 98, 0.03f}}) {
        SCOPED_TRACE(testing::Message() << c.path.size() << " points, frame " << c.frames);
        // Undoes the turn of the case before. The new movement also replaces the one still looping
        // on this object.
        mover.transform().setRotation(kIdentity);
        moveAlongPath(mover, {{"path", c.path},
                              {"time", 1},
                              {"orienttopath", true},
                              {"looktime", 0},
                              {"looptype", c.loop}});
        run(c.frames, 0.01f);
        PathCurve curve(c.path);
        expectNear(mover.transform().forward(), normalized(curve.at(c.ahead) - position()), 1e-3f);
    }
}

TEST_F(PathMoveTest, TheGamesSixOptionsStartWithoutComplaint) {
    // The path is given here as references to scene objects, where the other tests pass plain
    // positions.
    std::vector<Ref<SceneObject>> points;
    for (int i = 0; i < 4; ++i) {
        SceneObject& p = engine.scene().create("Point" + std::to_string(i));
        p.transform().setPosition(kUneven[i]);
        points.emplace_back(&p);
    }
    // Starts after the points are set up, so what it captures comes from starting the movement.
    LogCapture log;
    const float mSpeed = 10.0f;
    // The number called mSpeed is passed as the time of a pass, so a larger value makes the
    // movement slower.
    EXPECT_NE(moveAlongPath(mover, {{"path", points},
                                    {"time", mSpeed},
                                    {"orienttopath", true},
                                    {"looktime", 0.6f},
                                    {"easetype", "linear"},
                                    {"looptype", "loop"}}),
              0u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PathMoveTest, BadOptionsAreLoggedAndOnlyAnUnusablePathOrTimeRefusesTheMovement) {
    SceneObject& gone = engine.scene().create("Gone");
    // One live point and one that is about to be destroyed, which is why the expected message
    // counts a single missing point.
    std::vector<Ref<SceneObject>> withGone = {Ref<SceneObject>(&mover), Ref<SceneObject>(&gone)};
    engine.destroy(gone);
    // Runs a frame after the destroy call so that the object is gone before the path is read.
    engine.frame(0.01f);
    const std::vector<Vec3> two = {{0, 0, 0}, {1, 0, 0}};
    struct Case {
        TweenOptions options;
        const char* logged;
        bool starts;
    };
    // A row that starts has a usable path and time and one bad option beside them, or a time of
    // the wrong type. A time that is a number but not above 0 refuses the movement instead.
    const std::vector<Case> cases = {
        {{{"path", two}, {"speed", 3}}, "unknown option \"speed\"", true},
        {{{"path", two}, {"time", "fast"}}, "\"time\" needs a finite number, got a word", true},
        {{{"path", two}, {"orienttopath", 1}}, "\"orienttopath\" needs a flag", true},
        {{{"path", two}, {"easetype", "easeInOut"}}, "unknown \"easetype\" \"easeInOut\"", true},
        {{{"path", two}, {"looptype", "pingPong"}}, "unknown \"looptype\" \"pingPong\"", true},
        {{{"path", two}, {"looktime", -1}}, "\"looktime\" below 0", true},
        {{{"path", std::vector<Vec3>{{1, 2, 3}}}}, "two or more points", false},
        {{{"path", 4}}, "\"path\" needs a list of points, got a number", false},
        {{{"time", 2}}, "two or more points", false},
        {{{"path", withGone}}, "1 point(s) of \"path\" are missing", false},
        {{{"path", two}, {"time", 0}}, "\"time\" above 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // A new capture for each case keeps a message from an earlier one from matching.
        LogCapture log;
        const TweenId id = moveAlongPath(mover, c.options);
        // An id of 0 means that no movement was started.
        EXPECT_EQ(id != 0, c.starts);
        bool found = false;
        // The object's name and the complaint have to be in the same line; other lines may be
        // logged as well.
        for (const std::string& line : log.lines())
            found = found || (line.find("\"Mover\"") != std::string::npos &&
                              line.find(c.logged) != std::string::npos);
        EXPECT_TRUE(found) << (log.lines().empty() ? "no log line" : log.lines().front());
    }
}

// Two frames before the pause and one after it add up to 0.3 s, so x = 3. Had the three inactive
// frames counted, x would be 6.
TEST_F(PathMoveTest, AMovementPausesWhileItsObjectIsInactiveAndEndsWithIt) {
    const std::vector<Vec3> line = {{0, 0, 0}, {10, 0, 0}};
    TweenId id = moveAlongPath(mover, {{"path", line}, {"time", 1}, {"looptype", "loop"}});
    run(2, 0.1f);
    mover.setActive(false);
    run(3, 0.1f);
    mover.setActive(true);
    run(1, 0.1f);
    EXPECT_NEAR(position().x, 3.0f, 1e-4f);  // picks up where it paused

    // A time scale of 0 stops the movement although the engine still runs its frames.
    engine.time().setTimeScale(0.0f);
    run(5, 0.1f);
    EXPECT_NEAR(position().x, 3.0f, 1e-4f);
    engine.time().setTimeScale(1.0f);

    // Starting another movement on the same object replaces the first.
    TweenId second = moveAlongPath(mover, {{"path", line}, {"time", 2}});
    // The first movement loops and would not end by itself, so replacement is what stopped it.
    EXPECT_FALSE(tweens().isRunning(id));
    EXPECT_EQ(tweens().runningCount(), 1);

    // From here on mover must not be used; the checks go through the id and the running count.
    engine.destroy(mover);
    run(2, 0.1f);
    EXPECT_FALSE(tweens().isRunning(second));
    EXPECT_EQ(tweens().runningCount(), 0);
}

TEST_F(PathMoveTest, StoppingLeavesTheObjectWhereItIs) {
    moveAlongPath(mover, {{"path", std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}}}, {"time", 1}});
    run(4, 0.1f);
    // Stops by object, not by id. After 0.4 s the object is at x = 4, and four more frames would
    // have taken it to 8.
    stopTweens(mover);
    run(4, 0.1f);
    EXPECT_NEAR(position().x, 4.0f, 1e-4f);
    EXPECT_EQ(tweens().runningCount(), 0);
}

}  // namespace
}  // namespace sw
