// The camera button's cycle and its switch one second into the level, the object that faces the
// driver anchor, and the fixed-camera zone data.
#include <vector>

#include "camera/camera_btn_press.h"
#include "camera/camera_look_at.h"
#include "camera/fixed_camera_zones.h"
#include "camera_world.h"

namespace game {
namespace {

using Mode = e_CAMERA_MODE;

class CameraButton : public CameraWorld {
protected:
    CameraBtnPress& button() {
        CameraBtnPress* b = CameraBtnPress::Instance();
        EXPECT_NE(b, nullptr);
        return *b;
    }
};

struct Cycle {
    int counter;  // set before the first press, as the level does
    std::vector<Mode> modes;
    std::vector<int> counters;  // after each press
};

TEST_F(CameraButton, EachPressStepsTheCycleFromItsCounter) {
    const Cycle table[] = {
        {0,
         {Mode::StationView, Mode::TrainFullView, Mode::FreeHandView, Mode::StationView},
         {1, 2, 0, 1}},
        {1, {Mode::TrainFullView, Mode::FreeHandView, Mode::StationView}, {2, 0, 1}},
        // Crash or parking point: frozen however often the button is pressed.
        {4, {Mode::FreeHandView, Mode::FreeHandView, Mode::FreeHandView}, {5, 6, 7}},
        {3, {Mode::FreeHandView, Mode::FreeHandView}, {4, 5}},
        // Rewarded resume: back to the free-hand view, then the cycle from the station view.
        {2, {Mode::FreeHandView, Mode::StationView}, {0, 1}},
    };
    startLevel();
    for (const Cycle& row : table) {
        setMode(Mode::FreeHandView);
        button().testCam = row.counter;
        for (size_t i = 0; i < row.modes.size(); ++i) {
            button().Test();
            EXPECT_EQ(GlobalVariables::mCameraMode, row.modes[i]) << row.counter << " #" << i;
            EXPECT_EQ(button().testCam, row.counters[i]) << row.counter << " #" << i;
        }
    }
    // The follow camera is configured for the mode it was given, not only told it.
    setMode(Mode::FreeHandView);
    button().testCam = 0;
    button().Test();
    EXPECT_EQ(cam().target.get(), &object("Ship/CameraPoint4"));
}

TEST_F(CameraButton, OneSecondInTheFreeHandViewReplacesWhateverWasPressed) {
    open("FollowRig");
    runFor(0.5);
    button().Test();
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::StationView);
    EXPECT_FALSE(log.hasLine("IN"));
    runFor(0.55);
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::FreeHandView);
    EXPECT_EQ(cam().target.get(), &object("Ship/CameraPoint1"));
    EXPECT_EQ(log.count(sw::EventKind::Log, "IN"), 1);
    EXPECT_EQ(button().testCam, 1);  // untouched, so the next press gives the full view
    button().Test();
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::TrainFullView);
}

// The handler starts with the level, not with the HUD that Start reveals: the shipped level is in
// the free-hand view one second in, with the mission panel still up and Start never pressed.
TEST_F(CameraButton, TheShippedLevelSwitchesOneSecondAfterItBeginsWithoutStart) {
    open("Level1");
    const double begun = engine->time().time();
    double anchorsAt = -1.0;
    double switchedAt = -1.0;
    for (int i = 0; i < 120 && switchedAt < 0.0; ++i) {
        frames(1);
        const double since = engine->time().time() - begun;
        if (anchorsAt < 0.0 && log.hasLine("CameraIn"))
            anchorsAt = since;
        if (log.hasLine("IN"))
            switchedAt = since;
    }
    const double eps = 1e-6;
    EXPECT_GE(anchorsAt, 0.1 - eps);
    EXPECT_LT(anchorsAt, 0.1 + kDt - eps);
    EXPECT_GE(switchedAt, 1.0 - eps);
    EXPECT_LT(switchedAt, 1.0 + kDt - eps);
    EXPECT_TRUE(object("HUD/MissionPanel").activeSelf());
    EXPECT_FALSE(object("HUD/InGameUI").activeSelf());
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::FreeHandView);
    sw::SceneObject* anchor = engine->scene().find("CameraPoint1");
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(cam().target.get(), anchor);

    // The button, revealed by Start, still steps the handler's cycle.
    press("HUD/MissionPanel/Box/StartButton");
    press("HUD/InGameUI/CameraButton");
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::StationView);
    EXPECT_EQ(button().testCam, 1);
}

TEST_F(CameraButton, TheSwitchWaitsWhileThePauseHoldsTime) {
    open("FollowRig");
    engine->time().setTimeScale(0.0f);
    frames(200);
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::InitialView);
    engine->time().setTimeScale(1.0f);
    runFor(1.05);
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::FreeHandView);
}

TEST_F(CameraButton, LookAtFacesTheDriverAnchorEveryFrame) {
    open("FollowRig");
    sw::Transform& looker = object("Looker").transform();
    sw::Transform& anchor = object("Ship/CameraPoint").transform();
    for (int i = 0; i < 3; ++i) {
        object("Ship").transform().translate({1.0f, 0.0f, 2.0f});
        frames(1);
        sw::Vec3 toward = sw::normalized(anchor.position() - looker.position());
        EXPECT_NEAR(sw::angleBetween(looker.forward(), toward), 0.0f, 0.01f) << i;
    }
}

TEST_F(CameraButton, FixedCameraZonesCarryTheirAuthoredData) {
    open("FollowRig");
    sw::SceneObject& zone = object("StaticCameraEntryTrigger");
    auto* camera = zone.getComponent<TrainStaticCamera>();
    auto* trigger = zone.getComponent<TriggerPropertiesForTrain>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(camera->cameraMode, Mode::StationView);
    EXPECT_EQ(camera->_currentTransform.get(), &object("Ship/CameraPoint4"));
    EXPECT_EQ(trigger->mTriggerState, eTRIGGER_STATE::StaticCameraEntry);
    EXPECT_EQ(trigger->SpeedLimit, 12);
    EXPECT_TRUE(trigger->mb_IsFakeDirectionAvalaiable);

    EXPECT_FALSE(engine->scenes().loadScene("BadMode"));
    EXPECT_NE(engine->scenes().lastError().message().find("unknown camera mode \"SideView\""),
              std::string::npos)
        << engine->scenes().lastError().message();
}

}  // namespace
}  // namespace game
