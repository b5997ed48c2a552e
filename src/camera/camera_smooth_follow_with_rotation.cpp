/*
 * Places the follow camera each frame according to the global camera mode. A mode change goes
 * through SetTargetForCameraToFollow or SetCameraToStatic, which pick the anchor and the follow
 * settings; lateUpdate then reads the same mode and either copies the anchor's pose, trails it
 * with damping, or only turns. Touch input never moves the camera directly: it alters the yaw
 * offset and height that the trailing step reads afterwards. The anchors are looked up shortly
 * after start, so a mode that needs one must be chosen after that.
 */
#include "camera/camera_smooth_follow_with_rotation.h"

#include <cmath>
#include <string>
#include <vector>

#include "frame/global_variables.h"
#include "level/in_game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_service.h"

namespace game {

namespace {

// Euler angles and offsets here are in degrees, while std::sin and std::cos take radians.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Layers 8 … 11 hold the scenery that need not be drawn far away.
constexpr int kFirstNearLayer = 8;
constexpr int kLastNearLayer = 11;
constexpr float kNearLayerDistance = 200.0f;

// Does nothing when the scene has no cockpit image, so every mode can call it unconditionally.
void showImage(const sw::Ref<sw::Image>& image, bool shown) {
    if (sw::Image* i = image.get())
        i->setEnabled(shown);
}

// A cancelled touch counts as a lifted finger; otherwise an interrupted swipe would stay held.
bool ending(sw::TouchPhase phase) {
    return phase == sw::TouchPhase::Ended || phase == sw::TouchPhase::Canceled;
}

}  // namespace

void CameraSmoothFollowWithRotation::awake() {
    // The image is hidden, not its object: the HUD around it stays as authored.
    if (sw::SceneObject* o = engine().scene().find("Cockpit"))
        if (sw::Image* image = o->getComponent<sw::Image>()) {
            cockpit = image;
            image->setEnabled(false);
        }
}

void CameraSmoothFollowWithRotation::start() {
    m_Shake = object().getComponent<sw::CameraShake>();

    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    _icurrentInitialCamera = 0;
    mf_TimerForCameraChange = 0.0f;
    _arrInitialViewList.clear();
    // Views that are not found are skipped, so the list has no gaps but may be shorter than
    // totalInitalViews.
    for (int i = 1; i <= totalInitalViews; ++i)
        if (sw::SceneObject* o = engine().scene().find("Pos" + std::to_string(i)))
            _arrInitialViewList.emplace_back(o);

    if (sw::Camera* camera = object().getComponent<sw::Camera>()) {
        std::vector<float> distances(sw::Camera::kLayerCount, 0.0f);
        for (int layer = kFirstNearLayer; layer <= kLastNearLayer; ++layer)
            distances[layer] = kNearLayerDistance;
        camera->setLayerCullDistances(distances);
    }

    // Single precision on purpose: the band's edges are compared with float pointer positions.
    const float w = static_cast<float>(engine().screenWidth());
    const float h = static_cast<float>(engine().screenHeight());
    // The band where swipes count, in pixels. On a 1920 by 1080 screen it runs from x = 15 to
    // about 1452 and from y = about 406 to 720.
    XTouchSwipeLowerLimit = w * 0.0078125f;
    XTouchSwipeHighrLimit = w + w / -4.1f;
    YTouchSwipeLowerLimit = h / 2.66f;
    YTouchSwipeHigherLimit = h + h / -3.0f;

    mf_TargetTimerForCameraChange = 1.5f;
    GlobalVariables::mCameraMode = e_CAMERA_MODE::InitialView;
    // The anchors are resolved 0.1 s later. CameraBtnPress makes its first switch a full second
    // after its own start, so when both start together it finds them filled in.
    invoke("FindObjectsAtStartForPsotions", 0.1f);
    // InitialView matches no case there, so this call leaves the current target and settings
    // alone.
    SetTargetForCameraToFollow();
}

void CameraSmoothFollowWithRotation::FindObjectsAtStartForPsotions() {
    sw::Log::line("CameraIn");
    // The list only grows, so a longer authored one keeps its extra entries. Index 4 is read
    // below, so kAnchorCount must not drop under 5.
    if (cameraPositions.size() < kAnchorCount)
        cameraPositions.resize(kAnchorCount);
    for (int i = 0; i < kAnchorCount; ++i) {
        std::string name = i == 0 ? "CameraPoint" : "CameraPoint" + std::to_string(i);
        cameraPositions[i] = engine().scene().find(name);
    }
    _tDriverView = cameraPositions[0];
    _tFreeHandView = cameraPositions[1];
    _tBridgeView1 = cameraPositions[2];
    _tTrainFullView = cameraPositions[3];
    _tLevelFailedView = cameraPositions[4];
}

// Shared by both ways into the driver view. The target has to be set before copyTargetPose, which
// jumps straight to it, so the view cuts to the anchor instead of sweeping over from the previous
// mode.
void CameraSmoothFollowWithRotation::applyDriverConfiguration() {
    target = _tDriverView;
    distance = 1.0f;
    height = 0.0f;
    rotationOffSet = sw::Vec3(0.0f);
    rotationDamping = 100.0f;
    heightDamping = 100.0f;
    copyTargetPose();
}

void CameraSmoothFollowWithRotation::SetTargetForCameraToFollow() {
    switch (GlobalVariables::mCameraMode) {
        case e_CAMERA_MODE::FreeHandView:
            showImage(cockpit, false);
            target = _tFreeHandView;
            distance = 10.0f;
            height = 3.5f;
            rotationOffSet = sw::Vec3(0.0f, 10.0f, 0.0f);
            rotationDamping = 3.0f;
            heightDamping = 2.0f;
            break;
        case e_CAMERA_MODE::DriverView:
            showImage(cockpit, true);
            sw::Log::line("driver");
            applyDriverConfiguration();
            break;
        case e_CAMERA_MODE::StationView:
            showImage(cockpit, false);
            // The size check covers a switch made before the anchors are looked up; the target is
            // then empty and lateUpdate leaves the camera where it is.
            target = cameraPositions.size() > 4 ? cameraPositions[4] : sw::Ref<sw::SceneObject>();
            distance = 10.0f;
            height = 5.0f;
            break;
        case e_CAMERA_MODE::CrashView:
            showImage(cockpit, false);
            // This anchor is searched for at the moment of the switch, and the free-hand anchor
            // stands in when it is absent.
            if (sw::SceneObject* failed = engine().scene().find("LevelFailedCameraView")) {
                _tLevelFailedView = failed;
                target = _tLevelFailedView;
            } else {
                target = _tFreeHandView;
            }
            // Equal distance and height make the settled camera look down at the target at 45
            // degrees.
            distance = 105.0f;
            height = 105.0f;
            rotationOffSet = sw::Vec3(0.0f);
            rotationDamping = 2.0f;
            heightDamping = 2.0f;
            break;
        case e_CAMERA_MODE::TrainFullView:
            showImage(cockpit, false);
            target = _tTrainFullView;
            rotationOffSet = sw::Vec3(0.0f);
            break;
        default:
            break;
    }
}

// Stores any mode it is given, but only the driver and bridge views get a new target; other modes
// keep the current target and settings. The object passed in is ignored.
void CameraSmoothFollowWithRotation::SetCameraToStatic(sw::SceneObject* /*_targetTransform*/,
                                                       e_CAMERA_MODE _cameraMode) {
    GlobalVariables::mCameraMode = _cameraMode;
    if (_cameraMode == e_CAMERA_MODE::DriverView) {
        applyDriverConfiguration();
    } else if (_cameraMode == e_CAMERA_MODE::BridgeView_1) {
        target = _tBridgeView1;
        rotationOffSet = sw::Vec3(0.0f);
        rotationDamping = 5.0f;
        heightDamping = 3.0f;
    }
}

void CameraSmoothFollowWithRotation::CallShake() {
    if (sw::CameraShake* shake = m_Shake.get())
        shake->shake();
}

void CameraSmoothFollowWithRotation::lateUpdate() {
    sw::SceneObject* t = target.get();
    if (!t)
        return;
    // Runs in every mode, before the switch, so the driver view reads this frame's phase and
    // position.
    trackTouch();
    switch (GlobalVariables::mCameraMode) {
        case e_CAMERA_MODE::FreeHandView:
            OnFreeHandModeTouch();
            UpdateCameraPositionOnLateUpdateForDriverView();
            break;
        case e_CAMERA_MODE::DriverView:
            if (_bIsTouch)
                OnDriverModeTouch(_touchPhaseInScreen, _touchPosInScreen);
            else
                rotationOffSet = sw::Vec3(0.0f);
            UpdateCameraPositionOnLateUpdateForDriverView();
            break;
        case e_CAMERA_MODE::StationView:
        case e_CAMERA_MODE::TrainFullView:
            copyTargetPose();
            break;
        case e_CAMERA_MODE::CrashView:
            // The offset grows by a quarter degree per frame, so the camera circles the target:
            // about 15 degrees a second at 60 frames.
            rotationOffSet.y += 0.25f;
            UpdateCameraPositionOnLateUpdateForDriverView();
            break;
        case e_CAMERA_MODE::BridgeView_1: {
            // The position snaps to the anchor while the rotation eases: with damping 5 and a 0.02
            // s frame it covers a tenth of the remaining turn.
            float fraction = rotationDamping * engine().time().deltaTime();
            transform().setPosition(t->transform().position());
            transform().setRotation(
                sw::slerp(transform().rotation(), t->transform().rotation(), fraction));
            break;
        }
        case e_CAMERA_MODE::OnPlaceView:
            sw::Log::line("StateChanged");
            lookAtShip();
            break;
        default:
            break;
    }
}

void CameraSmoothFollowWithRotation::copyTargetPose() {
    if (sw::SceneObject* t = target.get())
        transform().setPositionAndRotation(t->transform().position(), t->transform().rotation());
}

void CameraSmoothFollowWithRotation::lookAtShip() {
    InGameController* level = InGameController::Instance();
    if (sw::SceneObject* ship = level ? level->Ship.get() : nullptr)
        transform().lookAt(ship->transform().position());
}

// Reduces the first touch to a held flag, a phase and a position. A finger counts as held only
// once its Began has been seen; events that do not fit the current state leave everything
// unchanged.
void CameraSmoothFollowWithRotation::trackTouch() {
    const sw::UiService& ui = engine().service<sw::UiService>();
    if (ui.touchCount() == 0)
        return;
    const sw::Touch touch = ui.touch(0);
    if (touch.phase == sw::TouchPhase::Began && !_bIsTouch) {
        _touchPhaseInScreen = sw::TouchPhase::Began;
        _bIsTouch = true;
    } else if (ending(touch.phase) && _bIsTouch) {
        _touchPhaseInScreen = sw::TouchPhase::Ended;
        _bIsTouch = false;
    } else if ((touch.phase == sw::TouchPhase::Moved ||
                touch.phase == sw::TouchPhase::Stationary) &&
               _bIsTouch) {
        _touchPhaseInScreen = sw::TouchPhase::Moved;
    } else {
        return;
    }
    _touchPosInScreen = sw::Vec3(touch.position, 0.0f);
}

// The player's setting, read at every swipe so that a change on the pause panel holds at once.
float CameraSmoothFollowWithRotation::swipeSign() const {
    return engine().store().getInt("InvertSwipe") != 0 ? -1.0f : 1.0f;
}

// Turns a one-finger swipe into impulses on yaw and height. The swipe must begin inside the band
// but may then leave it.
void CameraSmoothFollowWithRotation::OnFreeHandModeTouch() {
    const sw::UiService& ui = engine().service<sw::UiService>();
    if (ui.touchCount() == 1) {
        const sw::Touch touch = ui.touch(0);
        const sw::Vec2 pointer = ui.pointerPosition();
        bool sample = true;
        if (touch.phase == sw::TouchPhase::Began && XTouchSwipeLowerLimit < pointer.x &&
            pointer.x < XTouchSwipeHighrLimit && YTouchSwipeLowerLimit < pointer.y &&
            pointer.y < YTouchSwipeHigherLimit) {
            mv_InitialPos = sw::Vec3(touch.position, 0.0f);
            isSingleTouch = true;
        } else if (ending(touch.phase)) {
            isSingleTouch = false;
            sample = false;
        }
        if (sample && isSingleTouch) {
            const float sign = swipeSign();
            xDiff = (pointer.x - mv_InitialPos.x) * sign;
            yDiff = (pointer.y - mv_InitialPos.y) * sign;
            // The reference moves along with the finger, so each difference covers one frame, not
            // the whole swipe.
            mv_InitialPos = sw::Vec3(pointer, 0.0f);
            // A resting finger gives no difference, and the old impulse is left to decay rather
            // than being set to zero.
            if (std::fabs(xDiff) > 0.001f)
                xOffset = xDiff * mf_FreeHandResponse;
            if (std::fabs(yDiff) > 0.001f)
                yOffset = yDiff * mf_FreeHandResponse;
        }
    } else {
        // A second finger ends the swipe; the remaining one cannot resume it without a new Began
        // inside the band.
        isSingleTouch = false;
    }
    // The impulses decay whatever the fingers do, so a swipe coasts to a stop.
    rotationOffSet.x = 0.0f;
    // The decay is per frame, not per second. An impulse of 10 adds 9, then 8.1, then 7.29
    // degrees, approaching 90 in total.
    xOffset *= 0.9f;
    yOffset *= 0.9f;
    rotationOffSet.y -= xOffset;
    height -= yOffset;
    if (height < 3.5f)
        height = 3.5f;
    else if (height > 10.0f)
        height = 10.0f;
}

void CameraSmoothFollowWithRotation::OnDriverModeTouch(sw::TouchPhase _phase, sw::Vec3 _touchPos) {
    switch (_phase) {
        case sw::TouchPhase::Began:
            rotationOffSet = sw::Vec3(0.0f);
            _startTouchPoint = _touchPos;
            break;
        case sw::TouchPhase::Moved: {
            // Outside the band the last offset stays in force, so the view holds its angle until
            // the finger returns or lifts.
            if (_touchPos.x < XTouchSwipeLowerLimit || _touchPos.x > XTouchSwipeHighrLimit ||
                _touchPos.y < YTouchSwipeLowerLimit || _touchPos.y > YTouchSwipeHigherLimit)
                return;
            _currentTouchPoint = _touchPos;
            // Measured from where the touch began, so the offset follows the whole drag: 100
            // pixels give 10 degrees, up to limitOnDirection either way.
            sw::Vec3 d = (_touchPos - _startTouchPoint) * swipeSign();
            float yaw = d.x / 10.0f;
            if (yaw < -limitOnDirection)
                yaw = -limitOnDirection;
            else if (yaw > limitOnDirection)
                yaw = limitOnDirection;
            rotationOffSet = sw::Vec3(d.x / 10.0f, yaw, d.z);
            break;
        }
        case sw::TouchPhase::Ended:
        case sw::TouchPhase::Canceled:
            rotationOffSet = sw::Vec3(0.0f);
            _startTouchPoint = sw::Vec3(0.0f);
            _currentTouchPoint = sw::Vec3(0.0f);
            break;
        default:
            break;
    }
}

// Trails the target at the set distance. Smoothing starts from the camera's own present height and
// yaw, so no separate state is kept and a new target is approached gradually from wherever the
// camera stands.
void CameraSmoothFollowWithRotation::UpdateCameraPositionOnLateUpdateForDriverView() {
    sw::SceneObject* t = target.get();
    if (!t)
        return;
    const float dt = engine().time().deltaTime();
    const sw::Vec3 targetPosition = t->transform().position();
    const float wantedYaw = t->transform().eulerAngles().y - rotationOffSet.y;
    const float wantedHeight = targetPosition.y + height;

    transformEulerAngles = transform().eulerAngles();
    // The fraction grows with frame time: damping 2 and a 0.02 s frame close 4% of the height gap.
    const float currentHeight =
        sw::lerp(transform().position().y, wantedHeight, heightDamping * dt);
    const float yaw = sw::lerpAngle(transformEulerAngles.y, wantedYaw, rotationDamping * dt);

    const float radians = yaw * kDegToRad;
    // Steps back from the target along the smoothed yaw: at 0 degrees the camera sits at -distance
    // on z, at 90 degrees at -distance on x.
    sw::Vec3 position = targetPosition + sw::Vec3(-distance * std::sin(radians), 0.0f,
                                                  -distance * std::cos(radians));
    position.y = currentHeight;
    transform().setPosition(position);
    // Comes last because the direction depends on the new position; it also sets the yaw that the
    // next frame smooths from.
    transform().lookAt(targetPosition);
}

}  // namespace game
