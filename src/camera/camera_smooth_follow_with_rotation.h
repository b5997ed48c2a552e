// The in-level follow camera: the view modes of the game (which one is active lives in
// GlobalVariables::mCameraMode), the configuration of each mode, and the after-frame update that
// follows, copies or turns toward the camera anchors, with the one-finger swipes of the free-hand
// and driver views. It sits on the camera object beside the camera and its shake.
#pragma once

#include <vector>

#include "frame/game_enums.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/shared_instance.h"
#include "platform/shake/camera_shake.h"
#include "platform/ui/graphic.h"
#include "platform/ui/touch.h"

namespace game {

class CameraSmoothFollowWithRotation : public sw::Component {
public:
    // Anchors are looked up by these names; slot i of `cameraPositions` holds the i-th.
    static constexpr int kAnchorCount = 6;

    // The camera of the current scene: found on first read, or stored.
    static CameraSmoothFollowWithRotation* Instance() { return _instance.get(); }
    static void SetInstance(CameraSmoothFollowWithRotation* camera) { _instance.set(camera); }

    // --- authored, then set by the mode configuration and the swipes ---
    sw::Ref<sw::SceneObject> target;  // while empty the after-frame update does nothing
    std::vector<sw::Ref<sw::SceneObject>> _arrInitialViewList;
    float distance = 0.0f;
    float height = 0.0f;
    sw::Vec3 rotationOffSet{0.0f};  // only y counts: the yaw subtracted from the target's
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;
    std::vector<sw::Ref<sw::SceneObject>> cameraPositions;  // grown to six slots when shorter
    sw::Ref<sw::SceneObject> objectsPos;
    sw::Ref<sw::Image> cockpit;  // replaced by the image of "Cockpit" at creation

    // --- anchors, from the lookup 0.1 s after start ---
    sw::Ref<sw::SceneObject> _tDriverView;
    sw::Ref<sw::SceneObject> _tStationView;  // never set
    sw::Ref<sw::SceneObject> _tFreeHandView;
    sw::Ref<sw::SceneObject> _tLevelCompleteView;  // never set
    sw::Ref<sw::SceneObject> _tLevelFailedView;
    sw::Ref<sw::SceneObject> _tBridgeView1;
    sw::Ref<sw::SceneObject> _tTrainFullView;

    // --- the swipe area in screen pixels, fixed at start ---
    float XTouchSwipeLowerLimit = 0.0f;
    float XTouchSwipeHighrLimit = 0.0f;
    float YTouchSwipeLowerLimit = 0.0f;
    float YTouchSwipeHigherLimit = 0.0f;

    sw::Ref<sw::CameraShake> m_Shake;
    int totalInitalViews = 3;

    // --- touch tracking (what the driver view reads) ---
    sw::TouchPhase _touchPhaseInScreen = sw::TouchPhase::Began;
    bool _bIsTouch = false;
    sw::Vec3 _touchPosInScreen{0.0f};

    // --- opening-view state: set at start, read by nothing ---
    float mf_TimerForCameraChange = 0.0f;
    float mf_TargetTimerForCameraChange = 0.0f;
    int _icurrentInitialCamera = 0;
    int _CameraIndex = 2;

    // --- free-hand swipe ---
    bool isSingleTouch = false;
    sw::Vec3 mv_InitialPos{0.0f};
    float xDiff = 0.0f;
    float yDiff = 0.0f;
    float xOffset = 0.0f;  // decaying turn impulse
    float yOffset = 0.0f;  // decaying lift impulse
    float mf_FreeHandResponse = 0.1f;

    // --- driver swipe ---
    sw::Vec3 _startTouchPoint{0.0f};
    sw::Vec3 _currentTouchPoint{0.0f};
    float limitOnDirection = 20.0f;

    sw::Vec3 transformEulerAngles{0.0f};  // as the last follow step read them

    // Configures target, distances, offsets, dampings and the cockpit image for the mode now in
    // GlobalVariables::mCameraMode. Callers store the mode first.
    void SetTargetForCameraToFollow();
    // Stores the mode; the driver and first bridge views also get their configuration. The
    // transform is not consulted: the anchors found at start are used.
    void SetCameraToStatic(sw::SceneObject* _targetTransform, e_CAMERA_MODE _cameraMode);
    // One shake with the settings authored on the shake component.
    void CallShake();
    // The anchor lookup, run 0.1 s after start.
    void FindObjectsAtStartForPsotions();

    void OnFreeHandModeTouch();
    void OnDriverModeTouch(sw::TouchPhase _phase, sw::Vec3 _touchPos);
    // The follow step: a damped yaw and height, `distance` behind the target, looking at it.
    void UpdateCameraPositionOnLateUpdateForDriverView();

    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    inline static sw::SharedInstance<CameraSmoothFollowWithRotation> _instance;

    void trackTouch();
    // −1 while the player has asked for inverted camera swipes ("InvertSwipe"), else 1.
    float swipeSign() const;
    void applyDriverConfiguration();
    void copyTargetPose();
    void lookAtShip();
};

}  // namespace game
