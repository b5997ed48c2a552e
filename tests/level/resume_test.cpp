// Save points and the rewarded resume: every entry of the ship counts and moves the current save
// point; after a crash past one, the watch button's video puts the ship back there with half the
// level's time, the fires out, the camera in the free-hand view with its cycle restarted, the
// engine sound back, the crash guards cleared and the clearing sphere on for 5 s.
#include <string>

#include "camera/camera_btn_press.h"
#include "frame/global_variables.h"
#include "level/save_point_handler.h"
#include "level/sphere_collider_on_off.h"
#include "platform/physics/sphere_collider.h"
#include "rules_world.h"

namespace game {
namespace {

class SavePoints : public RulesWorld {
protected:
    SavePointHandler& savePoints() { return *SavePointHandler::Instance(); }
    void enter(const char* savePoint) {
        shipTo(savePoint);
        steps(1);
        shipAway();
        steps(1);
    }
};

TEST_F(SavePoints, EveryEntryCountsAndTheLastOneEnteredIsCurrent) {
    openRules();
    ASSERT_NE(SavePointHandler::Instance(), nullptr);
    EXPECT_TRUE(savePoints().mg_CurrentSavepoint.empty());

    struct Step {
        const char* savePoint;
        int count;
    };
    // The first one entered again after the second counts again and is current again.
    for (Step s : {Step{"SavePoint1", 1}, Step{"SavePoint2", 2}, Step{"SavePoint1", 3}}) {
        SCOPED_TRACE(s.savePoint);
        enter(s.savePoint);
        EXPECT_EQ(handler().SavePointCount, s.count);
        EXPECT_EQ(savePoints().mg_CurrentSavepoint.get(), &object(s.savePoint));
        ASSERT_EQ(savePoints().mt_Savepoints.size(), static_cast<size_t>(s.count));
        const SavePlacement& last = savePoints().mt_Savepoints.back();
        EXPECT_EQ(last.position, object(s.savePoint).transform().position());
        EXPECT_LT(sw::angleBetween(last.rotation, object(s.savePoint).transform().rotation()),
                  1e-2f);
        EXPECT_EQ(log.count(sw::EventKind::Log, "---- SavePoint Setting"), s.count);
    }
    EXPECT_EQ(cues("Helicopter"), 1);  // only the first of the attempt

    // Only the player's ship counts.
    object("FarTraffic").transform().setPosition(object("SavePoint2").transform().position());
    steps(2);
    EXPECT_EQ(handler().SavePointCount, 3);
    EXPECT_EQ(savePoints().mg_CurrentSavepoint.get(), &object("SavePoint1"));
}

TEST_F(SavePoints, TheWatchedVideoPutsTheShipBackAtTheSavePointForANewLife) {
    openRules();
    runSteps(1.5);  // the camera button has switched to the free-hand view
    press("HUD/InGameUI/CameraButton");
    ASSERT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::StationView);
    enter("SavePoint1");
    shipTo("Rock");
    steps(1);
    shipAway();
    runSteps(6.6);
    ASSERT_TRUE(handler().isResume);
    ASSERT_TRUE(shown("HUD/WatchVideoResumePanel"));
    for (int f = 1; f <= 5; ++f)
        ASSERT_TRUE(shown("RulesShip/ShipExplosion/Fire" + std::to_string(f)));
    ASSERT_FALSE(shipEngine().audioOn);
    const int clicks = cues("Button_Click");

    press("HUD/WatchVideoResumePanel/Box/WatchButton");
    for (int i = 0; i < 500 && handler().isResume; ++i)
        steps(1);
    ASSERT_FALSE(handler().isResume) << "the video's reward never arrived";
    const double resumed = now();

    for (int f = 1; f <= 5; ++f)
        EXPECT_FALSE(shown("RulesShip/ShipExplosion/Fire" + std::to_string(f)));
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
    EXPECT_EQ(CameraBtnPress::Instance()->testCam, 0);
    EXPECT_TRUE(shipEngine().audioOn);
    EXPECT_FALSE(rules().isOnceRocks);
    EXPECT_FALSE(rules().callOnce);
    EXPECT_FALSE(rules().once);
    EXPECT_FALSE(handler().isLevelFailed);
    EXPECT_FALSE(handler().isOnce1);
    EXPECT_NEAR(handler().timeLeft, 50.0f, 0.05f);  // half the level's 100 s, counting again
    EXPECT_FALSE(shown("HUD/WatchVideoResumePanel"));
    EXPECT_EQ(cues("Button_Click"), clicks + 1);
    EXPECT_EQ(controller().Ship.get(), &ship());
    const sw::SceneObject& savePoint = object("SavePoint1");
    EXPECT_LT(sw::distance(ship().transform().position(), savePoint.transform().position()), 0.05f);
    EXPECT_LT(sw::angleBetween(ship().transform().rotation(), savePoint.transform().rotation()),
              0.5f);

    // The clearing sphere is on: the AI ship it overlaps is hidden, the one far off is not.
    sw::SphereCollider& sphere = *object("ClearingSphere").getComponent<sw::SphereCollider>();
    EXPECT_TRUE(sphere.enabled());
    steps(2);
    EXPECT_FALSE(object("NearTraffic").activeSelf());
    EXPECT_TRUE(object("FarTraffic").activeSelf());
    runSteps(5.0 - (now() - resumed) + 0.03);
    EXPECT_FALSE(sphere.enabled());

    // The camera button's cycle starts again: its next press gives the station view.
    press("HUD/InGameUI/CameraButton");
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::StationView);

    // A new life: the next crash is handled and fails the level again.
    shipTo("Rock");
    steps(1);
    EXPECT_TRUE(rules().isOnceRocks);
    shipAway();
    runSteps(6.6);
    EXPECT_EQ(log.count(sw::EventKind::Log, "Inside Level Failed"), 2);
    EXPECT_TRUE(handler().isResume);
    EXPECT_TRUE(shown("HUD/WatchVideoResumePanel"));
}

TEST_F(SavePoints, AfterTheResumeTheCountdownCanFailTheLevelAgain) {
    openRules();
    enter("SavePoint2");
    handler().timeLeft = 0.05f;
    runSteps(0.2);
    ASSERT_TRUE(handler().isResume);
    handler().WatchVideoForResume();
    EXPECT_NEAR(handler().timeLeft, 50.0f, 1e-4f);
    EXPECT_EQ(ship().transform().position(), object("SavePoint2").transform().position());
    handler().timeLeft = 0.05f;
    runSteps(0.2);
    EXPECT_TRUE(handler().isResume);
    EXPECT_TRUE(shown("HUD/WatchVideoResumePanel"));
}

// The countdown ran out past a save point and, while the offer was open, the drifting ship hit
// a rock: the video's new life must not be failed by that crash's delayed failure.
TEST_F(SavePoints, ACrashWhileTheOfferIsOpenDoesNotFailTheNextLife) {
    openRules();
    enter("SavePoint1");
    handler().timeLeft = 0.05f;
    runSteps(0.2);
    ASSERT_TRUE(handler().isResume);
    shipTo("Rock");
    steps(1);
    ASSERT_TRUE(rules().isOnceRocks);
    runSteps(0.5);
    handler().WatchVideoForResume();
    runSteps(7.0);
    EXPECT_FALSE(log.hasLine("Inside Level Failed"));
    EXPECT_FALSE(handler().isResume);
    EXPECT_FALSE(handler().isLevelFailed);
    EXPECT_FALSE(shown("HUD/WatchVideoResumePanel"));
    for (int f = 1; f <= 5; ++f)
        EXPECT_FALSE(shown("RulesShip/ShipExplosion/Fire" + std::to_string(f)));
}

class ClearingSphere : public RulesWorld {
protected:
    SphereColliderOnOff& sphere() { return *SphereColliderOnOff::Instance(); }
    bool on() { return object("ClearingSphere").getComponent<sw::SphereCollider>()->enabled(); }
    void into(const char* ship) {
        object(ship).transform().setPosition(object("ClearingSphere").transform().position() +
                                             sw::Vec3(0.0f, 0.0f, -8.0f));
    }
};

TEST_F(ClearingSphere, HidesAIShipsForFiveSecondsAfterTheFirstOfTwoCalls) {
    openRules();
    EXPECT_FALSE(on());
    steps(5);
    EXPECT_TRUE(object("NearTraffic").activeSelf());  // off: nothing is hidden

    sphere().SetColliderOn();
    const double t = now();
    steps(2);
    EXPECT_FALSE(object("NearTraffic").activeSelf());  // overlapping when it came on
    runSteps(3.0);
    sphere().SetColliderOn();  // does not stretch the first call's five seconds
    runSteps(1.0);
    into("FarTraffic");
    steps(2);
    EXPECT_FALSE(object("FarTraffic").activeSelf());
    runSteps(5.0 - (now() - t) + 0.03);
    EXPECT_FALSE(on());
    into("Traffic");
    steps(3);
    EXPECT_TRUE(object("Traffic").activeSelf());
    EXPECT_FALSE(on());
}

TEST_F(ClearingSphere, LeavesAIShipsAloneOnceTheLevelIsComplete) {
    openRules();
    shipTo("ParkingPoint");
    steps(1);
    ASSERT_TRUE(handler().isLevelComplete);
    sphere().SetColliderOn();
    steps(3);
    EXPECT_TRUE(object("NearTraffic").activeSelf());
}

}  // namespace
}  // namespace game
