// The follow camera: its start-up, the anchor lookup, the configuration of every view mode and
// what each mode does after the frame updates.
#include <cmath>
#include <optional>

#include "camera_world.h"
#include "level/in_game_controller.h"
#include "platform/render/camera.h"

namespace game {
namespace {

using Mode = e_CAMERA_MODE;

// Compares each axis on its own, so a point may be off by up to tolerance times the square root of
// three in distance. The checks don't abort, so one failure can report all three axes.
void expectNear(sw::Vec3 actual, sw::Vec3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class FollowCamera : public CameraWorld {};

TEST_F(FollowCamera, StaysWhereTheScenePutItUntilTheFirstModeChange) {
    // The game state is static, so it is set to a different value first; otherwise the
    // InitialDelay check below could pass on a leftover from earlier.
    GlobalVariables::mGameState = eGAME_STATE::None;
    open("FollowRig");
    // A target is authored, yet the opening view moves nothing.
    ASSERT_NE(cam().target.get(), nullptr);
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::InitialView);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
    // Stops short of the button's switch to the free-hand view, which startLevel waits 1.1 s for.
    // The pose is then compared exactly, because nothing may have written to it.
    runFor(0.9);
    EXPECT_EQ(camPose().position(), sw::Vec3(0.0f, 10.0f, -20.0f));
    EXPECT_EQ(camPose().rotation(), sw::kIdentity);
    EXPECT_EQ(cam()._arrInitialViewList.size(), 3u);
}

TEST_F(FollowCamera, LooksItsAnchorsUpATenthOfASecondAfterStart) {
    open("FollowRig");
    // Started in the frame at 1/60 s: due at 7/60 s.
    frames(5);
    // The anchor fields double as the sign that the lookup has run: still null one frame before it
    // is due, filled one frame later.
    EXPECT_EQ(cam()._tFreeHandView.get(), nullptr);
    EXPECT_FALSE(log.hasLine("CameraIn"));
    frames(1);
    EXPECT_EQ(log.count(sw::EventKind::Log, "CameraIn"), 1);
    const char* names[] = {"CameraPoint",  "CameraPoint1", "CameraPoint2",
                           "CameraPoint3", "CameraPoint4", "CameraPoint5"};
    // This must abort on a wrong size, since the loop below indexes entries 0 to 5.
    ASSERT_EQ(cam().cameraPositions.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cam().cameraPositions[i].get(), &object(std::string("Ship/") + names[i])) << i;
    EXPECT_EQ(cam()._tDriverView.get(), &object("Ship/CameraPoint"));
    EXPECT_EQ(cam()._tFreeHandView.get(), &object("Ship/CameraPoint1"));
    EXPECT_EQ(cam()._tBridgeView1.get(), &object("Ship/CameraPoint2"));
    EXPECT_EQ(cam()._tTrainFullView.get(), &object("Ship/CameraPoint3"));
    EXPECT_EQ(cam()._tLevelFailedView.get(), &object("Ship/CameraPoint4"));
}

// The checks here are mostly that nothing crashes: each mode is configured and then updated for
// two frames while its target is null. The list of positions still has its six entries.
TEST_F(FollowCamera, ASceneWithoutItsAnchorsOrSlotsRunsOn) {
    open("BareRig");
    runFor(1.5);  // the anchor lookup and the button's switch to the free-hand view
    EXPECT_EQ(cam().cameraPositions.size(), 6u);
    EXPECT_EQ(cam().target.get(), nullptr);
    EXPECT_TRUE(cam()._arrInitialViewList.empty());
    for (Mode m : {Mode::DriverView, Mode::StationView, Mode::CrashView, Mode::TrainFullView}) {
        setMode(m);
        frames(2);
    }
    cam().CallShake();  // no shake component on this camera
    EXPECT_TRUE(log.hasLine("IN"));
}

TEST_F(FollowCamera, CullsTheSceneryLayersAt200) {
    open("FollowRig");
    auto distances = cam().object().getComponent<sw::Camera>()->layerCullDistances();
    // Every layer is checked, so a distance that slips onto layer 7 or 12 fails just as a missing
    // one on 8 to 11 does.
    for (int layer = 0; layer < sw::Camera::kLayerCount; ++layer)
        EXPECT_EQ(distances[layer], layer >= 8 && layer <= 11 ? 200.0f : 0.0f) << layer;
}

// What SetTargetForCameraToFollow leaves behind, from a baseline that every mode changes.
struct Configuration {
    Mode mode;
    // Kept means the mode leaves the cockpit image as it found it, which only shows when the mode
    // is tried from both states.
    enum { Hidden, Shown, Kept } cockpit;
    const char* target;  // a scene path, "" for the baseline target
    // An empty optional means the mode must not write the field, so the baseline value is expected
    // back.
    std::optional<float> distance, height;
    std::optional<sw::Vec3> offset;
    std::optional<float> rotationDamping, heightDamping;
};

TEST_F(FollowCamera, EachModeConfiguresExactlyItsOwnFields) {
    // The modes take their targets from the anchors, so the lookup a tenth of a second after start
    // has to be over before the table runs.
    startLevel();
    const sw::Vec3 zero(0.0f);
    const Configuration table[] = {
        {Mode::FreeHandView, Configuration::Hidden, "Ship/CameraPoint1", 10.0f, 3.5f,
         sw::Vec3(0, 10, 0), 3.0f, 2.0f},
        {Mode::DriverView, Configuration::Shown, "Ship/CameraPoint", 1.0f, 0.0f, zero, 100.0f,
         100.0f},
        {Mode::StationView, Configuration::Hidden, "Ship/CameraPoint4", 10.0f, 5.0f, {}, {}, {}},
        {Mode::CrashView, Configuration::Hidden, "Ship/CameraPoint1", 105.0f, 105.0f, zero, 2.0f,
         2.0f},
        {Mode::TrainFullView, Configuration::Hidden, "Ship/CameraPoint3", {}, {}, zero, {}, {}},
        {Mode::InitialView, Configuration::Kept, "", {}, {}, {}, {}, {}},
        {Mode::LevelCompleteView, Configuration::Kept, "", {}, {}, {}, {}, {}},
        {Mode::BridgeView_1, Configuration::Kept, "", {}, {}, {}, {}, {}},
        {Mode::FrontView, Configuration::Kept, "", {}, {}, {}, {}, {}},
        {Mode::BridgeView_2, Configuration::Kept, "", {}, {}, {}, {}, {}},
        {Mode::OnPlaceView, Configuration::Kept, "", {}, {}, {}, {}, {}},
    };
    sw::Image& cockpit = *object("HUD/Cockpit").getComponent<sw::Image>();
    ASSERT_EQ(cam().cockpit.get(), &cockpit);
    // No row names Pos2 as its target, so finding it afterwards proves that the mode left the
    // target alone.
    sw::SceneObject& baselineTarget = object("Pos2");
    const sw::Vec3 baselineOffset(7.0f, 7.0f, 7.0f);
    for (const Configuration& row : table) {
        for (bool shownBefore : {false, true}) {
            std::string what = "mode " + std::to_string(static_cast<int>(row.mode)) +
                               (shownBefore ? ", cockpit shown before" : "");
            CameraSmoothFollowWithRotation& c = cam();
            c.target = &baselineTarget;
            // No row configures −1, so a field still at −1 was not written. The baseline is set
            // anew for each pass, or values from the previous mode would leak into the next.
            c.distance = c.height = c.rotationDamping = c.heightDamping = -1.0f;
            c.rotationOffSet = baselineOffset;
            cockpit.setEnabled(shownBefore);

            // No frame runs between this call and the checks, so they see only what the
            // configuration wrote, not what an update made of it.
            setMode(row.mode);

            sw::SceneObject* expectedTarget = *row.target ? &object(row.target) : &baselineTarget;
            EXPECT_EQ(c.target.get(), expectedTarget) << what;
            EXPECT_EQ(c.distance, row.distance.value_or(-1.0f)) << what;
            EXPECT_EQ(c.height, row.height.value_or(-1.0f)) << what;
            EXPECT_EQ(c.rotationOffSet, row.offset.value_or(baselineOffset)) << what;
            EXPECT_EQ(c.rotationDamping, row.rotationDamping.value_or(-1.0f)) << what;
            EXPECT_EQ(c.heightDamping, row.heightDamping.value_or(-1.0f)) << what;
            bool shown = row.cockpit == Configuration::Kept ? shownBefore
                                                            : row.cockpit == Configuration::Shown;
            EXPECT_EQ(cockpit.enabled(), shown) << what;
        }
    }
}

TEST_F(FollowCamera, DriverViewLogsAndPutsTheCameraOnItsAnchorAtOnce) {
    startLevel();
    log.clear();
    // The pose is checked without running a frame, so the call itself must place the camera. The
    // log was cleared just before, which lets the whole list be compared with the single line.
    setMode(Mode::DriverView);
    sw::Transform& anchor = object("Ship/CameraPoint").transform();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"driver"});
    EXPECT_EQ(camPose().position(), anchor.position());
    EXPECT_EQ(camPose().rotation(), anchor.rotation());
}

TEST_F(FollowCamera, CrashViewFollowsTheFailedViewWhenTheSceneHasOne) {
    startLevel();
    // The object is found by this name when the mode is set, so it has to exist before setMode.
    // Without it the mode falls back to CameraPoint1, as the table above expects.
    sw::SceneObject& failed = engine->scene().create("LevelFailedCameraView");
    setMode(Mode::CrashView);
    EXPECT_EQ(cam().target.get(), &failed);
    EXPECT_EQ(cam()._tLevelFailedView.get(), &failed);

    // Circling: a quarter degree a frame, whatever the frame time.
    frames(4);
    EXPECT_FLOAT_EQ(cam().rotationOffSet.y, 1.0f);
    // This frame is six times as long as the others. A turn scaled by time would add 1.5 degrees
    // and end at 2.5 instead of 1.25.
    engine->frame(0.1f);
    EXPECT_FLOAT_EQ(cam().rotationOffSet.y, 1.25f);
}

TEST_F(FollowCamera, SettlesBehindAndRightOfTheFreeHandAnchor) {
    startLevel();
    runFor(10.0);
    sw::Vec3 anchor = object("Ship/CameraPoint1").transform().position();
    sw::Vec3 p = camPose().position() - anchor;
    // The yaw offset of 10° puts the camera at yaw −10°, ten units back: x = 10 × sin 10° =
    // 1.7365, z = −10 × cos 10° = −9.8481, with the height of 3.5 on top. The same yaw reads as
    // 350 below.
    expectNear(p, sw::Vec3(1.7365f, 3.5f, -9.8481f), 0.002f, "offset from the anchor");
    expectNear(camPose().forward(), sw::normalized(anchor - camPose().position()), 1e-4f,
               "looking at the anchor");
    EXPECT_NEAR(cam().transformEulerAngles.y, 350.0f, 0.01f);
}

TEST_F(FollowCamera, FollowStepSmoothsHeightAndYawByTheFrameTime) {
    startLevel();
    runFor(10.0);  // settled: yaw −10°, height 3.5
    // The anchor turns to yaw 90 and rises by 2; one frame of 0.1 s moves a third of the yaw
    // (damping 3) and a fifth of the height (damping 2).
    sw::Transform& anchor = object("Ship/CameraPoint1").transform();
    anchor.setPositionAndRotation({0, 2, 0}, sw::euler(0, 90, 0));
    engine->frame(0.1f);
    // The wanted yaw is 90 − 10 = 80, which is 90 away from −10; 0.1 s × damping 3 covers 0.3 of
    // that, giving 17°.
    float yaw = -10.0f + (80.0f + 10.0f) * 0.3f;
    float radians = yaw * 3.14159265f / 180.0f;
    // Only yaw and height are damped. The ten units of distance apply at once along the new yaw,
    // so the result is about (−2.92, 3.9, −9.56). The height goes 0.2 of the way from 3.5 to 5.5.
    sw::Vec3 expected(-10.0f * std::sin(radians), 3.5f + 2.0f * 0.2f, -10.0f * std::cos(radians));
    expectNear(camPose().position(), expected, 1e-3f, "one damped step");
}

TEST_F(FollowCamera, StationAndFullViewsCopyTheirAnchorExactlyEveryFrame) {
    startLevel();
    for (auto [mode, path] : {std::pair{Mode::StationView, "Ship/CameraPoint4"},
                              std::pair{Mode::TrainFullView, "Ship/CameraPoint3"}}) {
        setMode(mode);
        sw::Transform& anchor = object(path).transform();
        // The ship moves before each frame, so a camera that lagged by one frame would be off by
        // more than 3 units. The comparison is exact because the pose is copied, not smoothed.
        for (int i = 0; i < 3; ++i) {
            // The ship drives and turns; the camera is on the anchor in the same frame.
            object("Ship").transform().translate({0.5f, 0.0f, 3.0f});
            object("Ship").transform().rotate({0.0f, 7.0f, 0.0f});
            frames(1);
            EXPECT_EQ(camPose().position(), anchor.position()) << path;
            EXPECT_EQ(camPose().rotation(), anchor.rotation()) << path;
        }
    }
}

TEST_F(FollowCamera, BridgeViewSitsOnItsAnchorAndTurnsSmoothlyTowardIt) {
    startLevel();
    // The mode chooses its own anchor: the target ends up as CameraPoint2 although null is passed.
    cam().SetCameraToStatic(nullptr, Mode::BridgeView_1);
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::BridgeView_1);
    EXPECT_EQ(cam().target.get(), &object("Ship/CameraPoint2"));
    EXPECT_EQ(cam().rotationOffSet, sw::Vec3(0.0f));
    EXPECT_EQ(cam().rotationDamping, 5.0f);
    EXPECT_EQ(cam().heightDamping, 3.0f);

    sw::Transform& anchor = object("Ship/CameraPoint2").transform();
    float before = sw::angleBetween(camPose().rotation(), anchor.rotation());
    // The angle must start well above the 0.05° tolerance, or halving it would prove nothing.
    ASSERT_GT(before, 10.0f);
    engine->frame(0.1f);  // fraction 5 × 0.1 = one half
    EXPECT_EQ(camPose().position(), anchor.position());
    EXPECT_NEAR(sw::angleBetween(camPose().rotation(), anchor.rotation()), before * 0.5f, 0.05f);
    // 5 × 0.3 = 1.5. Unclamped, the turn would overshoot by half of the remaining angle, which is
    // more than 2.5° here.
    engine->frame(0.3f);  // a fraction above 1 counts as 1
    EXPECT_NEAR(sw::angleBetween(camPose().rotation(), anchor.rotation()), 0.0f, 0.05f);
}

TEST_F(FollowCamera, StaticDriverViewConfiguresWithoutCockpitOrLogLine) {
    startLevel();
    log.clear();
    // Pos1 is passed but the target becomes the driver anchor. Unlike SetTargetForCameraToFollow,
    // this path leaves the cockpit hidden, as the free-hand view had it, and logs nothing.
    cam().SetCameraToStatic(&object("Pos1"), Mode::DriverView);
    EXPECT_EQ(cam().target.get(), &object("Ship/CameraPoint"));
    EXPECT_EQ(cam().rotationDamping, 100.0f);
    EXPECT_FALSE(object("HUD/Cockpit").getComponent<sw::Image>()->enabled());
    EXPECT_TRUE(log.lines().empty());

    // Any other mode is only stored.
    float distance = cam().distance;
    cam().SetCameraToStatic(&object("Pos1"), Mode::StationView);
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::StationView);
    EXPECT_EQ(cam().target.get(), &object("Ship/CameraPoint"));
    EXPECT_EQ(cam().distance, distance);
}

TEST_F(FollowCamera, OnPlaceViewTurnsTowardTheLevelsShipAndStaysPut) {
    startLevel();
    // Sets the mode directly, without the configuring call, so only the per-frame behaviour of
    // this view is under test.
    GlobalVariables::mCameraMode = Mode::OnPlaceView;
    frames(1);  // no level controller yet: only the log line
    EXPECT_TRUE(log.hasLine("StateChanged"));

    sw::SceneObject& ship = engine->scene().create("PlayerShip");
    ship.transform().setPosition({40.0f, 0.0f, 40.0f});
    engine->scene().create("Level").addComponent<InGameController>().Ship = &ship;
    // Taken before the frames run, so the exact comparison below catches any drift while the
    // camera turns.
    sw::Vec3 position = camPose().position();
    log.clear();
    frames(2);
    EXPECT_EQ(log.count(sw::EventKind::Log, "StateChanged"), 2);
    EXPECT_EQ(camPose().position(), position);
    // Two frames suffice to face the ship within 1e-5, so the turn is not damped like that of the
    // bridge view.
    expectNear(camPose().forward(), sw::normalized(ship.transform().position() - position), 1e-5f,
               "facing the ship");
}

TEST_F(FollowCamera, CallShakeShakesTheCameraWithoutMovingItsOwnPose) {
    startLevel();
    // The station view copies its anchor exactly, which gives a known pose to measure the shake
    // against.
    setMode(Mode::StationView);
    frames(1);
    const sw::Vec3 anchor = object("Ship/CameraPoint4").transform().position();
    cam().CallShake();
    ASSERT_NE(cam().m_Shake.get(), nullptr);
    EXPECT_TRUE(cam().m_Shake->isShaking());
    frames(5);  // between frames the shake's offset is on, as it is while drawing
    EXPECT_NE(camPose().position(), anchor);
    runFor(1.0);
    EXPECT_FALSE(cam().m_Shake->isShaking());
    // The comparison is exact: once the shake has ended, none of its offset may remain in the
    // pose.
    EXPECT_EQ(camPose().position(), anchor);
}

}  // namespace
}  // namespace game
