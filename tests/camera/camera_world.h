// A headless level camera over the shipped templates and the camera fixtures: an 800 × 480
// screen stepped at 60 frames a second, with the log captured and touches fed as a player's
// fingers would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/camera_smooth_follow_with_rotation.h"
#include "frame/global_variables.h"
#include "platform/ui/ui_service.h"
#include "support/game_world.h"

namespace game {

class CameraWorld : public GameWorld {
protected:
    CameraWorld() : GameWorld(options(800, 480)) {}

    static WorldOptions options(int width, int height) {
        return WorldOptions("camera", false, width, height);
    }
    // A fresh engine with a screen of that size (the old one goes first).
    void restart(int width, int height) {
        engine.reset();
        engine = makeWorldEngine(options(width, height));
    }

    // The level of FollowRig past the camera button's switch to the free-hand view.
    void startLevel() {
        open("FollowRig");
        runFor(1.1);
        ASSERT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
    }
    CameraSmoothFollowWithRotation& cam() {
        CameraSmoothFollowWithRotation* c = CameraSmoothFollowWithRotation::Instance();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    sw::Transform& camPose() { return cam().transform(); }
    void setMode(e_CAMERA_MODE mode) {
        GlobalVariables::mCameraMode = mode;
        cam().SetTargetForCameraToFollow();
    }

    // --- one finger (pointer 0) or a second one; each takes effect in the next frame ---
    sw::UiService& ui() { return engine->service<sw::UiService>(); }
    void down(float x, float y, int finger = 0) {
        ui().pointerDown({x, y}, finger);
        frames(1);
    }
    void moveTo(float x, float y, int finger = 0) {
        ui().pointerMove({x, y}, finger);
        frames(1);
    }
    void up(float x, float y, int finger = 0) {
        ui().pointerUp({x, y}, finger);
        frames(1);
    }
};

}  // namespace game
