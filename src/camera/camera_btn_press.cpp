#include "camera/camera_btn_press.h"

#include "camera/camera_smooth_follow_with_rotation.h"
#include "frame/global_variables.h"
#include "platform/core/log.h"

namespace game {

namespace {

// The mode is stored even without a follow camera, so that one found later starts from it.
void switchTo(e_CAMERA_MODE mode) {
    GlobalVariables::mCameraMode = mode;
    if (CameraSmoothFollowWithRotation* camera = CameraSmoothFollowWithRotation::Instance())
        camera->SetTargetForCameraToFollow();
}

}  // namespace

void CameraBtnPress::start() {
    invoke("LateCall", 1.0f);
}

void CameraBtnPress::LateCall() {
    switchTo(e_CAMERA_MODE::FreeHandView);
    sw::Log::line("IN");
}

// A counter past 2 never meets a step again: that is how the level freezes the views.
void CameraBtnPress::Test() {
    const int before = testCam;
    testCam = before + 1;
    if (before == 0)
        switchTo(e_CAMERA_MODE::StationView);
    if (testCam == 2)
        switchTo(e_CAMERA_MODE::TrainFullView);
    if (testCam == 3) {
        switchTo(e_CAMERA_MODE::FreeHandView);
        testCam = 0;
    }
}

}  // namespace game
