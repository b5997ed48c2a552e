// The radar overlay: one on-screen marker per object tagged `m_Tag`, built as children of the
// radar's UI object and named after their targets ("Radar0" gets "Radar0_Marker"). Every frame
// each marker is placed over its target when the target is in front of the main camera and in
// range, or slides to the screen corner on the target's side while shrinking away; it is scaled,
// coloured and faded by distance and by its place in the radar rectangle, spun, and smoothed.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace game {

class UIRadarV2 : public sw::Component {
public:
    enum class ColorMode { SingleColor = 0, SimpleGradient = 1, MultipleColors = 2 };
    enum class RotationSpeedMode { Constant = 0, OverDistance = 1, Random = 2 };

    // One marker's state, carried from frame to frame: what was measured, where the marker is
    // heading and what it shows now.
    struct RadarMarker {
        sw::Ref<sw::SceneObject> m_TargetObject;  // the marker's own object, not the target
        float m_TargetDistance = 0.0f;
        bool m_TargetInDirectView = false;       // never set
        sw::Vec3 m_WorldToScreenPosition{0.0f};  // viewport point; z < 0 behind the camera
        sw::Vec2 m_CurrentScale{0.0f};
        sw::Vec2 m_CurrentPosition{0.0f};  // screen pixels
        sw::Vec2 m_TargetLerpScale{0.0f};
        sw::Vec2 m_TargetLerpPosition{0.0f};  // fractions of the screen
        float m_CurrentAlpha = 0.0f;
        float m_TargetLerpAlpha = 0.0f;
        sw::Vec4 m_CurrentColor{0.0f};  // its alpha is not used
        sw::Vec4 m_TargetLerpColor{0.0f};
        sw::Vec3 m_CurrentRotation{0.0f};     // degrees turned every frame
        sw::Vec3 m_TargetLerpRotation{0.0f};  // only z (the spin) is ever set
    };

    // --- authored ---
    std::string m_MarkerSprite;
    float m_MaxMarkerScale = 1.0f;  // in range, scale = this / distance
    float m_MinMarkerScale = 0.0f;
    float m_MaxDistance = 10.0f;  // also the length of the direct-view ray
    float m_MinDistance = 2.0f;
    ColorMode m_ColorMode = ColorMode::SingleColor;
    bool m_GradienColorTransition = true;
    std::vector<sw::Vec4> m_MarkerColors{sw::Vec4(1.0f)};
    std::vector<float> m_MarkersColorsPercentages{0.0f, 1.0f};  // ascending, fractions of range
    RotationSpeedMode m_RotationSpeedMode = RotationSpeedMode::Constant;
    float m_MinRotationSpeed = 20.0f;
    float m_MaxRotationSpeed = 0.0f;
    bool m_UseLerps = true;
    bool m_LerpScales = true;
    bool m_LerpMoves = true;
    bool m_LerpAlphaChanges = true;
    bool m_LerpColors = true;
    bool m_LerpRotations = true;
    float m_ScalingSpeed = 5.0f;
    float m_MovingSpeed = 5.0f;
    float m_AlphaChangingSpeed = 5.0f;
    float m_ColoringSpeed = 5.0f;
    float m_RotatingLerpSpeed = 5.0f;
    bool m_UseAlphaBlending = true;
    float m_AlphaStartPercentage = 0.2f;  // width of the fading band at each edge
    bool m_UseCustomAlphaLimits = true;
    float m_MinAlpha = 0.0f;
    float m_MaxAlpha = 0.75f;
    std::string m_Tag;
    bool m_DirectViewOnly = false;
    std::string m_RaycastLayer = "Default";

    // --- working; entry i of each list belongs to entry i of the other ---
    std::vector<RadarMarker> m_MarkersList;
    std::vector<sw::Ref<sw::SceneObject>> m_Targets;
    sw::Ref<sw::SceneObject> m_MainCamera;  // origin of the direct-view ray
    sw::Vec2 m_CanvasSize{0.0f};            // pixels
    sw::Vec2 m_RadarRatio{0.0f};            // screen size / canvas size, per axis
    sw::Rect m_RadarRect;                   // fractions of the screen
    bool m_RotationSpeedEnbaled = false;

    // Canvas size, ratio and rectangle from the radar object's anchors and the screen size; the
    // default opacity limits when custom ones are off.
    void SetRadarSpecifications();
    // Forgets every marker and builds one per object now tagged `m_Tag`.
    void UpdateTargets();
    // Stops tracking `Obj` and untags it (its marker object stays, no longer updated); with
    // `ResetMarkers` every marker is rebuilt, found or not.
    void DeleteTarget(sw::SceneObject* Obj, bool ResetMarkers);

    // The markers' objects (T = SceneObject) or their images (T = Image), in marker order; empty
    // for any other kind. One sequence type serves for both the array and the list form.
    template <class T>
    std::vector<T*> GetRadarMarkersList() const;
    template <class T>
    std::vector<T*> GetRadarMarkersArray() const {
        return GetRadarMarkersList<T>();
    }

    void SetMarkerSprite(const std::string& Sprite);
    void SetDistances(float MaxDistance, float MinDistance);
    void SetScales(float MaxScale, float MinScale);
    // The colours are copied (never shared with the caller). Entries beyond the authored list are
    // added, so a short list never leaves a mode without its colours.
    void SetColors(const std::vector<sw::Vec4>& MarkerColors, ColorMode Mode,
                   bool GradienColorTransition);
    void SetRotation(float MinRotationSpeed, float MaxRotationSpeed,
                     RotationSpeedMode RotationMode);
    void SetLerpsUsage(bool UseLerps);
    void SetLerpsUsage(bool LerpAlphaChanges, bool LerpColors, bool LerpMoves, bool LerpRotations,
                       bool LerpScales);
    void SetLerpsSpeeds(float AlphaChangingSpeed, float ColoringSpeed, float MovingSpeed,
                        float RotatingLerpSpeed, float ScalingSpeed);
    void SetLerpsSpeeds(float MovingSpeed, float ScalingSpeed);

    // Red, green and blue of A + (B − A) × Percentage, unclamped; alpha 1.
    static sw::Vec4 ColorGradient(sw::Vec4 ColorA, sw::Vec4 ColorB, float Percentage);

    void awake() override;
    void update() override;

private:
    bool CheckForRotationSpeed() const;
    float drawSpin() const;
    void updateMarker(RadarMarker& r, sw::SceneObject* t, const sw::Pose& radarPose,
                      float dt) const;
    bool inView(const RadarMarker& r, sw::SceneObject* t) const;
    sw::Vec4 targetColor(const RadarMarker& r, bool visible) const;
    float targetAlpha(const RadarMarker& r, bool visible) const;
};

template <class T>
std::vector<T*> UIRadarV2::GetRadarMarkersList() const {
    std::vector<T*> out;
    if constexpr (std::is_same_v<T, sw::SceneObject>) {
        for (const RadarMarker& m : m_MarkersList)
            out.push_back(m.m_TargetObject.get());
    } else if constexpr (std::is_same_v<T, sw::Image>) {
        for (const RadarMarker& m : m_MarkersList) {
            sw::SceneObject* o = m.m_TargetObject.get();
            out.push_back(o ? o->getComponent<sw::Image>() : nullptr);
        }
    }
    return out;
}

}  // namespace game
