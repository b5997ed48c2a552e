// Authored fields and bindable operations of the camera components. Scene data example:
//   { "type": "CameraSmoothFollowWithRotation", "target": "Ship/CameraPoint1", "distance": 10,
//     "height": 3.5, "rotationOffSet": [0, 10, 0], "rotationDamping": 3, "heightDamping": 2,
//     "cameraPositions": [null, null, null, null, null, null] }
//   { "type": "TrainStaticCamera", "cameraMode": "StationView", "_currentTransform": "Anchor" }
// View modes and trigger states are authored by name or by number.
#include "camera/camera_types.h"

#include <array>
#include <string_view>

#include "camera/camera_btn_press.h"
#include "camera/camera_changer.h"
#include "camera/camera_look_at.h"
#include "camera/camera_smooth_follow_with_rotation.h"
#include "camera/fixed_camera_zones.h"
#include "platform/core/type_builder.h"

namespace game {

// Both readValue overloads turn scene JSON into an enum and leave the matching to
// sw::readNamedEnum; they serve the cameraMode and mTriggerState fields registered below.
void readValue(const nlohmann::json& j, sw::LoadContext& ctx, e_CAMERA_MODE& out) {
    // A name's position is its enum value, so the order must follow e_CAMERA_MODE: "DriverView"
    // sits at index 2 and DriverView is 2. A name inserted midway would shift all later ones. With
    // length 11, a twelfth name fails to compile, but a dropped one silently leaves an empty name
    // at the end.
    static constexpr std::array<std::string_view, 11> names = {
        "InitialView", "FreeHandView",      "DriverView",   "StationView",
        "CrashView",   "LevelCompleteView", "BridgeView_1", "TrainFullView",
        "FrontView",   "BridgeView_2",      "OnPlaceView"};
    sw::readNamedEnum(j, ctx, out, names, "camera mode");
}

void readValue(const nlohmann::json& j, sw::LoadContext& ctx, eTRIGGER_STATE& out) {
    // The same position rule holds here: "StaticCameraExit" at index 2 stands for the value 2.
    static constexpr std::array<std::string_view, 3> names = {"None", "StaticCameraEntry",
                                                              "StaticCameraExit"};
    sw::readNamedEnum(j, ctx, out, names, "trigger state");
}

void registerCameraTypes() {
    // The flag lasts for the whole run, so a repeated call returns before registering the types
    // again.
    static bool done = false;
    if (done)
        return;
    done = true;

    using Follow = CameraSmoothFollowWithRotation;
    // The strings are the keys used in scene data, so a member can be renamed freely while its
    // string stays. Anchors, swipe limits and touch state are left out because the component fills
    // them at run time. SetCameraToStatic is not bound either; code calls it with an object and a
    // mode.
    sw::registerType<Follow>("CameraSmoothFollowWithRotation")
        .field("target", &Follow::target)
        .field("_arrInitialViewList", &Follow::_arrInitialViewList)
        .field("distance", &Follow::distance)
        .field("height", &Follow::height)
        .field("rotationOffSet", &Follow::rotationOffSet)
        .field("rotationDamping", &Follow::rotationDamping)
        .field("heightDamping", &Follow::heightDamping)
        .field("cameraPositions", &Follow::cameraPositions)
        .field("objectsPos", &Follow::objectsPos)
        .field("cockpit", &Follow::cockpit)
        .op("SetTargetForCameraToFollow", &Follow::SetTargetForCameraToFollow)
        .op("CallShake", &Follow::CallShake)
        .op("FindObjectsAtStartForPsotions", &Follow::FindObjectsAtStartForPsotions);

    sw::registerType<CameraBtnPress>("CameraBtnPress")
        .field("testCam", &CameraBtnPress::testCam)
        .op("LateCall", &CameraBtnPress::LateCall)
        .op("Test", &CameraBtnPress::Test);

    sw::registerType<CameraLookAt>("CameraLookAt").field("target", &CameraLookAt::target);

    // Registered by name alone, with no field or operation for scene data to use.
    sw::registerType<CameraChanger>("CameraChanger");

    sw::registerType<TrainStaticCamera>("TrainStaticCamera")
        .field("cameraMode", &TrainStaticCamera::cameraMode)
        .field("_currentTransform", &TrainStaticCamera::_currentTransform);

    sw::registerType<TriggerPropertiesForTrain>("TriggerPropertiesForTrain")
        .field("mTriggerState", &TriggerPropertiesForTrain::mTriggerState)
        .field("SpeedLimit", &TriggerPropertiesForTrain::SpeedLimit)
        .field("mb_IsFakeDirectionAvalaiable",
               &TriggerPropertiesForTrain::mb_IsFakeDirectionAvalaiable);
}

}  // namespace game
