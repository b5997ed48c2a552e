// Swipes on the follow camera: the band of the screen they must start in, the free-hand turn and
// lift with their decaying impulses (the other way round when the player inverts them), and the
// driver view's bounded turn.
#include <vector>

#include "camera_world.h"

namespace game {
namespace {

using Mode = e_CAMERA_MODE;

class Swipes : public CameraWorld {};

// The edges as single-precision arithmetic gives them. On 1792 × 1080 the same formulas in
// double precision, rounded afterwards, land one float higher on three of the four edges.
TEST_F(Swipes, AreaIsComputedInSinglePrecisionOnceAtStart) {
    struct Screen {
        int width, height;
        float xLow, xHigh, yLow, yHigh;
    };
    const Screen table[] = {
        {800, 480, 6.25f, 604.878052f, 180.451126f, 320.0f},
        {1792, 1080, 14.0f, 1354.92676f, 406.015015f, 720.0f},
    };
    for (const Screen& s : table) {
        restart(s.width, s.height);
        open("FollowRig");
        EXPECT_EQ(cam().XTouchSwipeLowerLimit, s.xLow) << s.width;
        EXPECT_EQ(cam().XTouchSwipeHighrLimit, s.xHigh) << s.width;
        EXPECT_EQ(cam().YTouchSwipeLowerLimit, s.yLow) << s.height;
        EXPECT_EQ(cam().YTouchSwipeHigherLimit, s.yHigh) << s.height;
        // A later change of screen size leaves the band alone.
        engine->setScreenSize(s.width * 2, s.height * 2);
        frames(2);
        EXPECT_EQ(cam().XTouchSwipeHighrLimit, s.xHigh) << s.width;
    }
}

struct FreeHandSwipe {
    const char* what;
    std::vector<sw::Vec2> path;  // where the finger goes down, then each frame's position
    float turn;                  // total change of the yaw offset once the impulses died away
};

TEST_F(Swipes, FreeHandSwipeCountsOnlyWhenItBeganStrictlyInsideTheBand) {
    const FreeHandSwipe table[] = {
        {"one frame of 50 px to the right", {{300, 250}, {350, 250}}, -45.0f},
        {"to the left", {{300, 250}, {280, 250}}, 18.0f},
        {"began in the right quarter, moved into the band",
         {{700, 250}, {400, 250}, {300, 250}},
         0.0f},
        // The second sample replaces the first impulse: 0.9 × 10 + 0.9 × 350 / 0.1.
        {"began inside, left the band", {{300, 250}, {400, 250}, {750, 250}}, -324.0f},
        {"began on the band's left edge", {{6.25f, 250}, {100, 250}}, 0.0f},
        {"began just inside the left edge", {{6.5f, 250}, {100, 250}}, -84.15f},
        {"began below the band", {{300, 150}, {300, 250}, {400, 250}}, 0.0f},
    };
    startLevel();
    for (const FreeHandSwipe& row : table) {
        const float before = cam().rotationOffSet.y;
        down(row.path[0].x, row.path[0].y);
        for (size_t i = 1; i < row.path.size(); ++i)
            moveTo(row.path[i].x, row.path[i].y);
        frames(200);  // finger held still: the impulse decays by a tenth a frame
        up(row.path.back().x, row.path.back().y);
        EXPECT_NEAR(cam().rotationOffSet.y - before, row.turn, 1e-2f) << row.what;
        EXPECT_EQ(cam().rotationOffSet.x, 0.0f) << row.what;
    }
}

// The player's "invert swipe" setting turns the free-hand view the other way, read at each swipe.
TEST_F(Swipes, InvertSwipeTurnsTheFreeHandViewTheOtherWay) {
    struct Setting {
        int invert;
        float turn;
    };
    const Setting table[] = {{0, -45.0f}, {1, 45.0f}, {0, -45.0f}};
    startLevel();
    for (const Setting& row : table) {
        engine->store().setInt("InvertSwipe", row.invert);
        const float before = cam().rotationOffSet.y;
        down(300, 250);
        moveTo(350, 250);
        frames(200);
        up(350, 250);
        EXPECT_NEAR(cam().rotationOffSet.y - before, row.turn, 1e-2f) << row.invert;
    }
}

TEST_F(Swipes, FreeHandHeightStaysBetween3And10) {
    startLevel();
    auto swipe = [&](float fromY, float toY) {
        down(300, fromY);
        for (int i = 1; i <= 10; ++i) {
            moveTo(300, fromY + (toY - fromY) * i / 10.0f);
            EXPECT_GE(cam().height, 3.5f);
            EXPECT_LE(cam().height, 10.0f);
        }
        frames(100);
        up(300, toY);
    };
    swipe(190, 310);  // up: lowers the camera
    EXPECT_EQ(cam().height, 3.5f);
    swipe(310, 190);  // down: raises it
    EXPECT_EQ(cam().height, 10.0f);
    swipe(310, 190);
    EXPECT_EQ(cam().height, 10.0f);
}

TEST_F(Swipes, ASecondFingerStopsTheSwipeAndLetsTheImpulseDecay) {
    startLevel();
    down(300, 250);
    moveTo(340, 250);  // an impulse of 4
    down(500, 250, 1);
    moveTo(100, 250);  // two fingers: no swipe
    up(500, 250, 1);
    moveTo(200, 250);  // one finger again, but not a new touch
    frames(200);
    EXPECT_NEAR(cam().rotationOffSet.y, 10.0f - 36.0f, 1e-3f);
}

struct DriverSample {
    sw::Vec2 at;
    sw::Vec3 offset;   // rotationOffSet after the sample
    sw::Vec2 current;  // the latest accepted position
};

TEST_F(Swipes, DriverSwipeTurnsADegreePer10PixelsUpTo20AndIgnoresSamplesOutsideTheBand) {
    startLevel();
    setMode(Mode::DriverView);
    down(300, 250);
    EXPECT_EQ(cam()._startTouchPoint, sw::Vec3(300, 250, 0));
    const DriverSample table[] = {
        {{350, 250}, {5, 5, 0}, {350, 250}},
        {{700, 250}, {5, 5, 0}, {350, 250}},      // right of the band: ignored
        {{550, 250}, {25, 20, 0}, {550, 250}},    // 250 px: held at 20°
        {{100, 250}, {-20, -20, 0}, {100, 250}},  // 200 px the other way
        {{300, 320}, {0, 0, 0}, {300, 320}},      // the band's top edge counts
        {{300, 330}, {0, 0, 0}, {300, 320}},      // above it: ignored
        {{6.25f, 180.451126f}, {-29.375f, -20, 0}, {6.25f, 180.451126f}},  // bottom-left corner
    };
    for (const DriverSample& row : table) {
        moveTo(row.at.x, row.at.y);
        EXPECT_EQ(cam().rotationOffSet, row.offset) << row.at.x << ", " << row.at.y;
        EXPECT_EQ(cam()._currentTouchPoint, sw::Vec3(row.current, 0.0f))
            << row.at.x << ", " << row.at.y;
        // Dampings of 100 reach the wanted yaw within the frame.
        float yaw = sw::repeat(-row.offset.y, 360.0f);
        EXPECT_NEAR(sw::deltaAngle(camPose().eulerAngles().y, yaw), 0.0f, 0.5f);
    }
    up(6.25f, 180.451126f);
    EXPECT_EQ(cam().rotationOffSet, sw::Vec3(0.0f));
    EXPECT_FALSE(cam()._bIsTouch);
}

TEST_F(Swipes, ATouchAlreadyMovingWhenTrackingIsIdleWaitsForANewTouch) {
    startLevel();
    setMode(Mode::DriverView);
    sw::Ref<sw::SceneObject> anchor = cam().target;
    cam().target.reset();  // no target: no tracking
    down(300, 250);
    cam().target = anchor;
    moveTo(400, 250);
    moveTo(450, 250);
    EXPECT_FALSE(cam()._bIsTouch);
    EXPECT_EQ(cam().rotationOffSet, sw::Vec3(0.0f));
    up(450, 250);

    down(300, 250);
    moveTo(400, 250);
    EXPECT_TRUE(cam()._bIsTouch);
    EXPECT_EQ(cam()._touchPhaseInScreen, sw::TouchPhase::Moved);
    EXPECT_EQ(cam()._touchPosInScreen, sw::Vec3(400, 250, 0));
    EXPECT_EQ(cam().rotationOffSet.y, 10.0f);
}

}  // namespace
}  // namespace game
