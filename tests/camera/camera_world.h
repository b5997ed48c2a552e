// A headless level camera over the shipped templates and the camera fixtures: an 800 × 480
// screen stepped at 60 frames a second, with the log captured and touches fed as a player's
// fingers would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/camera_smooth_follow_with_rotation.h"
#include "frame/global_variables.h"
#include "game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/ui/ui_service.h"

namespace game {

class CameraWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    CameraWorld() { restart(800, 480); }

    // A fresh engine with a screen of that size (the old one goes first).
    void restart(int width, int height) {
        engine.reset();
        sw::registerPlatformTypes();
        registerGameTypes();
        sw::EngineOptions o;
        o.assets.addRoot(SEAWARD_ASSETS);
        o.assets.addRoot(SEAWARD_FIXTURES "/camera");
        o.screenWidth = width;
        o.screenHeight = height;
        engine = std::make_unique<sw::Engine>(std::move(o));
    }

    // Requests the scene and runs the frame in which it becomes active.
    void open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().loadScene(scene)) << engine->scenes().lastError().message();
        engine->frame(kDt);
    }
    // The level of FollowRig past the camera button's switch to the free-hand view.
    void startLevel() {
        open("FollowRig");
        runFor(1.1);
        ASSERT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(kDt);
    }
    void runFor(double seconds) {
        double end = engine->time().time() + seconds - 1e-6;
        while (engine->time().time() < end)
            engine->frame(kDt);
    }

    CameraSmoothFollowWithRotation& cam() {
        CameraSmoothFollowWithRotation* c = CameraSmoothFollowWithRotation::Instance();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    sw::Transform& camPose() { return cam().transform(); }
    sw::SceneObject& object(const std::string& path) {
        sw::SceneObject* o = engine->scene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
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

    sw::LogCapture log;
    std::unique_ptr<sw::Engine> engine;
};

}  // namespace game
