// Authored fields and bindable operations of the radar overlay. Scene data example:
//   { "type": "UIRadarV2", "m_Tag": "RadarTest", "m_MarkerSprite": "marker",
//     "m_MaxDistance": 600, "m_MinDistance": 5, "m_ColorMode": "SimpleGradient",
//     "m_MarkerColors": ["#FFD040", "#FF5030"], "m_RotationSpeedMode": "Constant" }
// Modes are authored by name or by number.
#include "radar/radar_types.h"

#include <array>
#include <string_view>

#include "platform/core/type_builder.h"
#include "radar/ui_radar_v2.h"

namespace game {

// Ties the radar component's scene keys to its members and offers three of its methods to event
// bindings. The two mode readers stand in the namespace that encloses the component, where
// argument-dependent lookup finds them from code in sw. Two of the operations,
// SetRadarSpecifications and UpdateTargets, are also what the component runs when it wakes.
void readValue(const nlohmann::json& j, sw::LoadContext& ctx, UIRadarV2::ColorMode& out) {
    // The order has to follow the enum. SimpleGradient needs two marker colours and blends them by
    // distance: with limits 5 and 600, a visible target at 302.5 gets the even mix, (302.5 - 5) /
    // 595 = 0.5.
    static constexpr std::array<std::string_view, 3> names = {"SingleColor", "SimpleGradient",
                                                              "MultipleColors"};
    sw::readNamedEnum(j, ctx, out, names, "colour mode");
}

void readValue(const nlohmann::json& j, sw::LoadContext& ctx, UIRadarV2::RotationSpeedMode& out) {
    // Constant turns by the minimum speed alone. OverDistance gives the minimum speed at the
    // minimum distance and the maximum at the maximum distance. Random draws one speed per marker
    // when the markers are built, not each frame.
    static constexpr std::array<std::string_view, 3> names = {"Constant", "OverDistance", "Random"};
    sw::readNamedEnum(j, ctx, out, names, "rotation speed mode");
}

void registerRadarTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;

    using R = UIRadarV2;
    // Some authored values depend on others: with m_UseAlphaBlending on and m_UseCustomAlphaLimits
    // off, SetRadarSpecifications replaces the alpha limits with 0 and 1, and an empty m_Tag gives
    // a radar without markers. Whether markers spin has no key, since it is worked out from the
    // mode and speeds.
    sw::registerType<R>("UIRadarV2")
        .field("m_MarkerSprite", &R::m_MarkerSprite)
        .field("m_MaxMarkerScale", &R::m_MaxMarkerScale)
        .field("m_MinMarkerScale", &R::m_MinMarkerScale)
        .field("m_MaxDistance", &R::m_MaxDistance)
        .field("m_MinDistance", &R::m_MinDistance)
        .field("m_ColorMode", &R::m_ColorMode)
        .field("m_GradienColorTransition", &R::m_GradienColorTransition)
        .field("m_MarkerColors", &R::m_MarkerColors)
        .field("m_MarkersColorsPercentages", &R::m_MarkersColorsPercentages)
        .field("m_RotationSpeedMode", &R::m_RotationSpeedMode)
        .field("m_MinRotationSpeed", &R::m_MinRotationSpeed)
        .field("m_MaxRotationSpeed", &R::m_MaxRotationSpeed)
        .field("m_UseLerps", &R::m_UseLerps)
        .field("m_LerpScales", &R::m_LerpScales)
        .field("m_LerpMoves", &R::m_LerpMoves)
        .field("m_LerpAlphaChanges", &R::m_LerpAlphaChanges)
        .field("m_LerpColors", &R::m_LerpColors)
        .field("m_LerpRotations", &R::m_LerpRotations)
        .field("m_ScalingSpeed", &R::m_ScalingSpeed)
        .field("m_MovingSpeed", &R::m_MovingSpeed)
        .field("m_AlphaChangingSpeed", &R::m_AlphaChangingSpeed)
        .field("m_ColoringSpeed", &R::m_ColoringSpeed)
        .field("m_RotatingLerpSpeed", &R::m_RotatingLerpSpeed)
        .field("m_UseAlphaBlending", &R::m_UseAlphaBlending)
        .field("m_AlphaStartPercentage", &R::m_AlphaStartPercentage)
        .field("m_UseCustomAlphaLimits", &R::m_UseCustomAlphaLimits)
        .field("m_MinAlpha", &R::m_MinAlpha)
        .field("m_MaxAlpha", &R::m_MaxAlpha)
        .field("m_Tag", &R::m_Tag)
        .field("m_DirectViewOnly", &R::m_DirectViewOnly)
        .field("m_RaycastLayer", &R::m_RaycastLayer)
        .op("SetRadarSpecifications", &R::SetRadarSpecifications)
        .op("UpdateTargets", &R::UpdateTargets)
        .op("SetMarkerSprite", &R::SetMarkerSprite);
}

}  // namespace game
