#include "radar/ui_radar_v2.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

sw::Vec2 lerp2(sw::Vec2 a, sw::Vec2 b, float t) {
    t = sw::clamp01(t);
    return a + (b - a) * t;
}

sw::Vec4 lerp4(sw::Vec4 a, sw::Vec4 b, float t) {
    t = sw::clamp01(t);
    return a + (b - a) * t;
}

float clampUnit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// How far into the fading band at one edge of the rectangle a coordinate lies: 0 on the edge,
// 1 at the band's inner side and beyond.
float edgeFactor(float v, float lo, float hi, float size, float band) {
    if (v < lo + size * band)
        return clampUnit((v - lo) / band / size);
    if (v > hi - size * band)
        return clampUnit((hi - v) / band / size);
    return 1.0f;
}

}  // namespace

sw::Vec4 UIRadarV2::ColorGradient(sw::Vec4 ColorA, sw::Vec4 ColorB, float Percentage) {
    sw::Vec4 c = ColorA + (ColorB - ColorA) * Percentage;
    c.a = 1.0f;
    return c;
}

void UIRadarV2::awake() {
    m_Targets.clear();
    m_MainCamera = engine().scene().findWithTag("MainCamera");
    SetRadarSpecifications();
    m_RotationSpeedEnbaled = CheckForRotationSpeed();
    UpdateTargets();
}

void UIRadarV2::SetRadarSpecifications() {
    const sw::Vec2 screen(static_cast<float>(engine().screenWidth()),
                          static_cast<float>(engine().screenHeight()));
    sw::Vec2 aMin(0.0f), aMax(1.0f);
    if (const sw::RectTransform* rect = object().getComponent<sw::RectTransform>()) {
        aMin = rect->anchorMin();
        aMax = rect->anchorMax();
    } else {
        sw::Log::line("Radar \"" + object().path() +
                      "\" has no RectTransform; its rectangle is the whole screen");
    }
    m_CanvasSize = (aMax - aMin) * screen;
    for (int axis = 0; axis < 2; ++axis) {
        if (m_CanvasSize[axis] > 0.0f) {
            m_RadarRatio[axis] = screen[axis] / m_CanvasSize[axis];
        } else {
            // A rectangle without extent places every marker at the screen's edge, never at
            // an infinite or undefined position.
            m_RadarRatio[axis] = 0.0f;
            sw::Log::line("Radar \"" + object().path() + "\" has an empty rectangle");
        }
    }
    m_RadarRect = {aMin, aMax};
    if (m_UseAlphaBlending && !m_UseCustomAlphaLimits) {
        m_MinAlpha = 0.0f;
        m_MaxAlpha = 1.0f;
    }
}

bool UIRadarV2::CheckForRotationSpeed() const {
    switch (m_RotationSpeedMode) {
        case RotationSpeedMode::Constant:
            return m_MinRotationSpeed != 0.0f;
        case RotationSpeedMode::OverDistance:
        case RotationSpeedMode::Random:
            return m_MinRotationSpeed != 0.0f || m_MaxRotationSpeed != 0.0f;
    }
    return true;
}

float UIRadarV2::drawSpin() const {
    return engine().random().range(m_MinRotationSpeed, m_MaxRotationSpeed);
}

void UIRadarV2::UpdateTargets() {
    m_Targets.clear();
    m_MarkersList.clear();
    // The old markers leave the radar at once, not only at the end of the frame, so that the
    // level's lookups by path find the new markers, which bear the same names.
    const std::vector<sw::SceneObject*> old = object().children();
    for (sw::SceneObject* child : old) {
        child->setParent(nullptr);
        engine().destroy(*child);
    }
    if (m_Tag.empty())
        return;

    const sw::Vec4 firstColor = m_MarkerColors.empty() ? sw::Vec4(1.0f) : m_MarkerColors[0];
    const bool randomSpin =
        m_RotationSpeedEnbaled && m_RotationSpeedMode == RotationSpeedMode::Random;
    for (sw::SceneObject* t : engine().scene().findAllWithTag(m_Tag)) {
        m_Targets.emplace_back(t);
        sw::SceneObject& marker = engine().scene().create(t->name() + "_Marker");
        marker.addComponent<sw::RectTransform>();
        sw::Image& image = marker.addComponent<sw::Image>();
        image.setSprite(m_MarkerSprite);
        image.setColor(firstColor);
        // A marker shows where a target is; it must not take the taps meant for the HUD.
        image.setRaycastTarget(false);
        marker.setParent(&object(), true);
        marker.transform().setLocalScale(sw::Vec3(1.0f));

        RadarMarker record;
        record.m_TargetObject = &marker;
        record.m_CurrentAlpha = 1.0f;
        record.m_TargetLerpRotation.z = randomSpin ? drawSpin() : 0.0f;
        m_MarkersList.push_back(record);
    }
}

void UIRadarV2::DeleteTarget(sw::SceneObject* Obj, bool ResetMarkers) {
    for (size_t i = 0; i < m_Targets.size() && Obj; ++i) {
        if (m_Targets[i].get() != Obj)
            continue;
        m_Targets.erase(m_Targets.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < m_MarkersList.size())
            m_MarkersList.erase(m_MarkersList.begin() + static_cast<std::ptrdiff_t>(i));
        Obj->setTag("Untagged");
        break;
    }
    if (ResetMarkers)
        UpdateTargets();
}

void UIRadarV2::SetMarkerSprite(const std::string& Sprite) {
    m_MarkerSprite = Sprite;
    for (sw::Image* image : GetRadarMarkersList<sw::Image>())
        if (image)
            image->setSprite(Sprite);
}

void UIRadarV2::SetDistances(float MaxDistance, float MinDistance) {
    m_MaxDistance = MaxDistance;
    m_MinDistance = MinDistance;
}

void UIRadarV2::SetScales(float MaxScale, float MinScale) {
    m_MaxMarkerScale = MaxScale;
    m_MinMarkerScale = MinScale;
}

void UIRadarV2::SetColors(const std::vector<sw::Vec4>& MarkerColors, ColorMode Mode,
                          bool GradienColorTransition) {
    m_ColorMode = Mode;
    m_GradienColorTransition = GradienColorTransition;
    size_t copied = 0;
    switch (Mode) {
        case ColorMode::MultipleColors:
            m_MarkerColors = MarkerColors;
            return;
        case ColorMode::SimpleGradient:
            copied = 2;
            break;
        case ColorMode::SingleColor:
            copied = 1;
            break;
    }
    copied = std::min(copied, MarkerColors.size());
    if (m_MarkerColors.size() < copied)
        m_MarkerColors.resize(copied, sw::Vec4(1.0f));
    std::copy_n(MarkerColors.begin(), copied, m_MarkerColors.begin());
}

void UIRadarV2::SetRotation(float MinRotationSpeed, float MaxRotationSpeed,
                            RotationSpeedMode RotationMode) {
    m_MinRotationSpeed = MinRotationSpeed;
    m_MaxRotationSpeed = MaxRotationSpeed;
    m_RotationSpeedMode = RotationMode;
    m_RotationSpeedEnbaled = CheckForRotationSpeed();
    if (m_RotationSpeedMode == RotationSpeedMode::Random && m_RotationSpeedEnbaled)
        for (RadarMarker& m : m_MarkersList)
            m.m_TargetLerpRotation.z = drawSpin();
}

void UIRadarV2::SetLerpsUsage(bool UseLerps) {
    m_UseLerps = UseLerps;
}

void UIRadarV2::SetLerpsUsage(bool LerpAlphaChanges, bool LerpColors, bool LerpMoves,
                              bool LerpRotations, bool LerpScales) {
    m_LerpAlphaChanges = LerpAlphaChanges;
    m_LerpColors = LerpColors;
    m_LerpMoves = LerpMoves;
    m_LerpRotations = LerpRotations;
    m_LerpScales = LerpScales;
}

void UIRadarV2::SetLerpsSpeeds(float AlphaChangingSpeed, float ColoringSpeed, float MovingSpeed,
                               float RotatingLerpSpeed, float ScalingSpeed) {
    m_AlphaChangingSpeed = AlphaChangingSpeed;
    m_ColoringSpeed = ColoringSpeed;
    m_MovingSpeed = MovingSpeed;
    m_RotatingLerpSpeed = RotatingLerpSpeed;
    m_ScalingSpeed = ScalingSpeed;
}

void UIRadarV2::SetLerpsSpeeds(float MovingSpeed, float ScalingSpeed) {
    m_MovingSpeed = MovingSpeed;
    m_ScalingSpeed = ScalingSpeed;
}

// The radar measures in the frame update, before the follow camera moves in the after-frame
// update: it sees the camera where the previous frame left it.
void UIRadarV2::update() {
    if (m_MarkersList.empty())
        return;
    // One lookup a frame: nothing in the loop below can change which object is the camera.
    const sw::SceneObject* cameraObject = engine().scene().findWithTag("MainCamera");
    const sw::Camera* camera = cameraObject ? cameraObject->getComponent<sw::Camera>() : nullptr;
    const float dt = engine().time().deltaTime();
    // Markers are the radar's children: their screen positions go through one parent pose.
    const sw::Pose radarPose = transform().worldPose();
    const size_t n = std::min(m_MarkersList.size(), m_Targets.size());
    for (size_t i = 0; i < n; ++i) {
        RadarMarker r = m_MarkersList[i];
        sw::SceneObject* t = m_Targets[i].get();
        // A target that is gone, or a scene without a camera, leaves the last measurement.
        if (t && camera) {
            const sw::Vec3 p = t->transform().position();
            r.m_WorldToScreenPosition = camera->worldToViewportPoint(p);
            r.m_TargetDistance = sw::distance(p, cameraObject->transform().position());
        }
        updateMarker(r, t, radarPose, dt);
        m_MarkersList[i] = r;
    }
}

bool UIRadarV2::inView(const RadarMarker& r, sw::SceneObject* t) const {
    const bool inRange = r.m_TargetDistance <= m_MaxDistance && r.m_WorldToScreenPosition.z >= 0.0f;
    if (!m_DirectViewOnly)
        return inRange;
    // A target that is gone has no position to aim at: it is out of view.
    const sw::SceneObject* origin = m_MainCamera.get();
    if (!inRange || !t || !origin)
        return false;
    // The mask is the complement of the layer's number itself, as the radar has always formed
    // it: for "Default" (0) every layer is tested.
    const uint32_t mask = ~static_cast<uint32_t>(sw::Layers::nameToLayer(m_RaycastLayer));
    const sw::Vec3 from = origin->transform().position();
    auto hit = engine().service<sw::PhysicsWorld>().raycast(from, t->transform().position() - from,
                                                            m_MaxDistance, mask);
    return hit && hit->object == t;
}

sw::Vec4 UIRadarV2::targetColor(const RadarMarker& r, bool visible) const {
    const std::vector<sw::Vec4>& C = m_MarkerColors;
    const std::vector<float>& P = m_MarkersColorsPercentages;
    const float p = (r.m_TargetDistance - m_MinDistance) / (m_MaxDistance - m_MinDistance);
    // A list too short for its mode leaves the colour as it was.
    switch (m_ColorMode) {
        case ColorMode::SingleColor:
            return C.empty() ? r.m_TargetLerpColor : C[0];
        case ColorMode::SimpleGradient:
            if (C.size() < 2)
                return r.m_TargetLerpColor;
            return visible ? ColorGradient(C[0], C[1], p) : C[1];
        case ColorMode::MultipleColors: {
            if (C.empty())
                return r.m_TargetLerpColor;
            if (!visible)
                return C[0];
            const size_t n = std::min(C.size(), P.size());
            for (size_t k = 0; k < n; ++k) {
                if (!(P[k] > p))
                    continue;
                if (k == 0)
                    return C[0];
                if (!m_GradienColorTransition)
                    return C[k - 1];
                return ColorGradient(C[k - 1], C[k], (p - P[k - 1]) / (P[k] - P[k - 1]));
            }
            return r.m_TargetLerpColor;
        }
    }
    return r.m_TargetLerpColor;
}

float UIRadarV2::targetAlpha(const RadarMarker& r, bool visible) const {
    const sw::Vec3 v = r.m_WorldToScreenPosition;
    const sw::Rect& R = m_RadarRect;
    if (!visible || !R.contains(sw::Vec2(v.x, v.y)))
        return m_MinAlpha;
    if (!m_UseAlphaBlending)
        return m_MaxAlpha;
    const float S = m_AlphaStartPercentage;
    const float ax = edgeFactor(v.x, R.min.x, R.max.x, R.width(), S);
    const float ay = edgeFactor(v.y, R.min.y, R.max.y, R.height(), S);
    return m_MinAlpha + std::min(ax, ay) * (m_MaxAlpha - m_MinAlpha);
}

void UIRadarV2::updateMarker(RadarMarker& r, sw::SceneObject* t, const sw::Pose& radarPose,
                             float dt) const {
    const float d = r.m_TargetDistance;
    const sw::Vec3 v = r.m_WorldToScreenPosition;

    // Scale by distance.
    const float s = (d > m_MaxDistance || d < m_MinDistance || v.z < 0.0f) ? m_MinMarkerScale
                                                                           : m_MaxMarkerScale / d;
    r.m_TargetLerpScale = sw::Vec2(s);

    // Over the target, or off to the corner on its side of the rectangle's centre.
    const bool visible = inView(r, t);
    if (visible) {
        r.m_TargetLerpPosition = sw::Vec2(clampUnit(v.x), clampUnit(v.y));
    } else {
        const sw::Vec2 centre = m_RadarRect.center();
        r.m_TargetLerpPosition =
            sw::Vec2(v.x < centre.x ? 0.0f : 1.0f, v.y < centre.y ? 0.0f : 1.0f);
        r.m_TargetLerpScale = sw::Vec2(0.0f);
    }

    r.m_TargetLerpColor = targetColor(r, visible);

    if (m_RotationSpeedEnbaled) {
        if (m_RotationSpeedMode == RotationSpeedMode::Constant)
            r.m_TargetLerpRotation.z = m_MinRotationSpeed;
        else if (m_RotationSpeedMode == RotationSpeedMode::OverDistance)
            r.m_TargetLerpRotation.z =
                m_MaxRotationSpeed + (d - m_MaxDistance) / (m_MinDistance - m_MaxDistance) *
                                         (m_MinRotationSpeed - m_MaxRotationSpeed);
    }

    r.m_TargetLerpAlpha = targetAlpha(r, visible);

    // Smoothing toward the targets; the position aimed at is in screen pixels.
    const sw::Vec2 q = r.m_TargetLerpPosition * (m_CanvasSize * m_RadarRatio);
    if (!m_UseLerps) {
        r.m_CurrentScale = r.m_TargetLerpScale;
        r.m_CurrentPosition = q;
        r.m_CurrentAlpha = r.m_TargetLerpAlpha;
        r.m_CurrentColor = r.m_TargetLerpColor;
        r.m_CurrentRotation = r.m_TargetLerpRotation;
    } else {
        r.m_CurrentScale = m_LerpScales
                               ? lerp2(r.m_CurrentScale, r.m_TargetLerpScale, m_ScalingSpeed * dt)
                               : r.m_TargetLerpScale;
        r.m_CurrentPosition = m_LerpMoves ? lerp2(r.m_CurrentPosition, q, m_MovingSpeed * dt) : q;
        r.m_CurrentAlpha = m_LerpAlphaChanges ? sw::lerp(r.m_CurrentAlpha, r.m_TargetLerpAlpha,
                                                         m_AlphaChangingSpeed * dt)
                                              : r.m_TargetLerpAlpha;
        const bool stepped = m_ColorMode == ColorMode::MultipleColors && !m_GradienColorTransition;
        r.m_CurrentColor = m_LerpColors && !stepped
                               ? lerp4(r.m_CurrentColor, r.m_TargetLerpColor, m_ColoringSpeed * dt)
                               : r.m_TargetLerpColor;
        r.m_CurrentRotation =
            m_LerpRotations
                ? sw::lerp(r.m_CurrentRotation, r.m_TargetLerpRotation, m_RotatingLerpSpeed * dt)
                : r.m_TargetLerpRotation;
    }

    // Apply. The turn is per frame, not per second: the spin follows the frame rate. Turning
    // about the marker's own axes is a local rotation, and the position goes through the radar's
    // pose taken once a frame: neither walks up the parents per marker.
    sw::SceneObject* marker = r.m_TargetObject.get();
    if (!marker)
        return;
    sw::Transform& pose = marker->transform();
    const sw::Vec3 screen(r.m_CurrentPosition, 0.0f);
    if (marker->parent() == &object())
        pose.setLocalPosition(sw::inverseTransformPoint(radarPose, screen));
    else
        pose.setPosition(screen);
    pose.setLocalScale(sw::Vec3(r.m_CurrentScale, 1.0f));
    pose.setLocalRotation(pose.localRotation() * sw::euler(r.m_CurrentRotation));
    if (sw::Image* image = marker->getComponent<sw::Image>())
        image->setColor(sw::Vec4(sw::Vec3(r.m_CurrentColor), r.m_CurrentAlpha));
}

}  // namespace game
