// The radar's frame update: scale and view by distance, placement over the target or toward a
// corner, the colour modes, fading at the rectangle's edges, the spin, the smoothing, the
// direct-view ray, and targets or cameras that are gone.
#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "radar_world.h"

namespace game {
namespace {

using ColorMode = UIRadarV2::ColorMode;
using SpinMode = UIRadarV2::RotationSpeedMode;

// The fixture's camera: at the origin, looking along +z, 60° high on an 800 × 480 screen.
const float kTanHalfFov = std::tan(30.0f * 3.14159265f / 180.0f);
float xAtViewport(float vx, float depth) {
    return (vx - 0.5f) * 2.0f * depth * kTanHalfFov * (800.0f / 480.0f);
}
float yAtViewport(float vy, float depth) {
    return (vy - 0.5f) * 2.0f * depth * kTanHalfFov;
}

class RadarFrame : public RadarWorld {
protected:
    // Radar0 alone matters; the frame update sets every current value straight to its target.
    void openDirect() {
        open("RadarRoom");
        radar().SetLerpsUsage(false);
    }
    // Puts Radar0 there and runs one frame update.
    const UIRadarV2::RadarMarker& at(sw::Vec3 position) {
        place("Radar0", position);
        frames(1);
        return record("Radar0");
    }
    sw::SceneObject& marker() { return object("CanvasRadar/GameObject/Radar0_Marker"); }
};

TEST_F(RadarFrame, ScaleAndViewFollowTheDistanceRange) {
    openDirect();
    radar().SetScales(1.0f, 0.05f);
    struct Case {
        sw::Vec3 position;
        float scale;
        bool inView;
    };
    const Case table[] = {
        {{0, 0, 4}, 0.25f, true},       {{0, 0, 10}, 0.1f, true},  // exactly the maximum: in view
        {{0, 0, 10.001f}, 0.0f, false}, {{0, 0, 2}, 0.5f, true},   // exactly the minimum
        {{0, 0, 1}, 0.05f, true},   // nearer than the range: the smallest scale
        {{0, 0, -5}, 0.0f, false},  // behind the camera
    };
    for (const Case& c : table) {
        const UIRadarV2::RadarMarker& r = at(c.position);
        std::string what = "z " + std::to_string(c.position.z);
        EXPECT_FLOAT_EQ(r.m_CurrentScale.x, c.scale) << what;
        EXPECT_FLOAT_EQ(r.m_CurrentScale.y, c.scale) << what;
        sw::Vec2 expected = c.inView ? sw::Vec2(0.5f, 0.5f) : sw::Vec2(1.0f, 1.0f);
        EXPECT_EQ(r.m_TargetLerpPosition, expected) << what;
        EXPECT_EQ(marker().transform().position(),
                  sw::Vec3(expected.x * kWidth, expected.y * kHeight, 0.0f))
            << what;
        EXPECT_EQ(marker().transform().localScale(), sw::Vec3(c.scale, c.scale, 1.0f)) << what;
    }
}

TEST_F(RadarFrame, OutOfViewMarkersHeadForTheCornerOnTheirSideOfTheRectanglesCentre) {
    openDirect();
    // The radar rectangle is the left half of the screen: its centre is at x 0.25.
    object("CanvasRadar/GameObject")
        .getComponent<sw::RectTransform>()
        ->setAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    radar().SetRadarSpecifications();
    EXPECT_EQ(radar().m_CanvasSize, sw::Vec2(400.0f, 480.0f));
    EXPECT_EQ(radar().m_RadarRatio, sw::Vec2(2.0f, 1.0f));
    struct Case {
        sw::Vec3 position;
        sw::Vec2 corner;
    };
    const Case table[] = {
        {{0, 0, 20}, {1, 1}},
        {{xAtViewport(0.4f, 20), 0, 20},
         {1, 1}},  // left of the screen's centre, right of the rectangle's
        {{xAtViewport(0.2f, 20), yAtViewport(0.3f, 20), 20}, {0, 0}},
        {{xAtViewport(0.2f, 20), yAtViewport(0.7f, 20), 20}, {0, 1}},
        {{-3, 0, -20}, {1, 1}},                     // behind and left: mirrored to the right
        {{xAtViewport(1.3f, 5), 0, 5}, {1, 0.5f}},  // in range, off the screen: clamped in view
    };
    for (const Case& c : table) {
        const UIRadarV2::RadarMarker& r = at(c.position);
        EXPECT_EQ(r.m_TargetLerpPosition, c.corner) << c.position.x << ", " << c.position.z;
        // Positions are fractions of the whole screen, whatever the rectangle.
        EXPECT_EQ(r.m_CurrentPosition, sw::Vec2(c.corner.x * kWidth, c.corner.y * kHeight));
    }
}

TEST_F(RadarFrame, ColourModesFollowTheDistanceAcrossTheRange) {
    openDirect();
    const sw::Vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    struct Case {
        const char* what;
        ColorMode mode;
        bool transition;
        std::vector<sw::Vec4> colors;
        std::vector<float> thresholds;
        float z;
        sw::Vec4 expected;
    };
    // Run in order: a case may keep the colour that the one before it left.
    const Case table[] = {
        {"single, in view", ColorMode::SingleColor, true, {green, blue}, {0, 1}, 6, green},
        {"single, out of view", ColorMode::SingleColor, true, {green, blue}, {0, 1}, 12, green},
        {"gradient halfway",
         ColorMode::SimpleGradient,
         true,
         {red, blue},
         {0, 1},
         6,
         {0.5f, 0, 0.5f, 1}},
        {"gradient out of view", ColorMode::SimpleGradient, true, {red, blue}, {0, 1}, 12, blue},
        {"gradient nearer than the range: unclamped",
         ColorMode::SimpleGradient,
         true,
         {red, blue},
         {0, 1},
         1,
         {1.125f, 0, -0.125f, 1}},
        {"multiple halfway",
         ColorMode::MultipleColors,
         true,
         {red, blue},
         {0, 1},
         6,
         {0.5f, 0, 0.5f, 1}},
        {"multiple at the maximum keeps the last colour",
         ColorMode::MultipleColors,
         true,
         {red, blue},
         {0, 1},
         10,
         {0.5f, 0, 0.5f, 1}},
        {"multiple nearer than the range",
         ColorMode::MultipleColors,
         true,
         {red, blue},
         {0, 1},
         1,
         red},
        {"multiple out of view", ColorMode::MultipleColors, true, {blue, red}, {0, 1}, 12, blue},
        {"multiple, three bands, blended",
         ColorMode::MultipleColors,
         true,
         {red, green, blue},
         {0, 0.5f, 1},
         8,
         {0, 0.5f, 0.5f, 1}},
        {"multiple, three bands, stepped",
         ColorMode::MultipleColors,
         false,
         {red, green, blue},
         {0, 0.5f, 1},
         8,
         green},
        {"multiple with fewer colours than thresholds",
         ColorMode::MultipleColors,
         false,
         {red, green},
         {0, 0.5f, 1},
         8,
         green},
    };
    for (const Case& c : table) {
        radar().m_ColorMode = c.mode;
        radar().m_GradienColorTransition = c.transition;
        radar().m_MarkerColors = c.colors;
        radar().m_MarkersColorsPercentages = c.thresholds;
        const UIRadarV2::RadarMarker& r = at({0, 0, c.z});
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(r.m_TargetLerpColor[k], c.expected[k], 1e-5f) << c.what << " [" << k << "]";
        // The image shows the colour with the marker's own opacity.
        sw::Vec4 shown = marker().getComponent<sw::Image>()->color();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(shown[k], c.expected[k], 1e-5f) << c.what;
        EXPECT_EQ(shown.a, r.m_CurrentAlpha) << c.what;
    }
}

TEST_F(RadarFrame, MarkersFadeWithinTheBandAtTheRectanglesEdges) {
    openDirect();
    struct Case {
        const char* what;
        bool blending, customLimits;
        sw::Vec3 position;
        float alpha;
    };
    const float z = 5.0f;
    const Case table[] = {
        {"centre", true, true, {0, 0, z}, 0.9f},
        {"a tenth of the width in from the left", true, true, {xAtViewport(0.1f, z), 0, z}, 0.5f},
        {"a twentieth in", true, true, {xAtViewport(0.05f, z), 0, z}, 0.3f},
        {"on the left edge", true, true, {xAtViewport(0.0f, z), 0, z}, 0.1f},
        {"left of the rectangle", true, true, {xAtViewport(-0.2f, z), 0, z}, 0.1f},
        {"a tenth of the height below the top", true, true, {0, yAtViewport(0.9f, z), z}, 0.5f},
        {"near the corner: the nearer edge counts",
         true,
         true,
         {xAtViewport(0.15f, z), yAtViewport(0.95f, z), z},
         0.3f},
        {"out of range", true, true, {0, 0, 12}, 0.1f},
        {"no blending, centre", false, true, {0, 0, z}, 0.9f},
        {"no blending, near the edge", false, true, {xAtViewport(0.1f, z), 0, z}, 0.9f},
        {"limits 0 … 1, centre", true, false, {0, 0, z}, 1.0f},
        {"limits 0 … 1, a tenth in", true, false, {xAtViewport(0.1f, z), 0, z}, 0.5f},
    };
    for (const Case& c : table) {
        radar().m_MinAlpha = 0.1f;
        radar().m_MaxAlpha = 0.9f;
        radar().m_AlphaStartPercentage = 0.2f;
        radar().m_UseAlphaBlending = c.blending;
        radar().m_UseCustomAlphaLimits = c.customLimits;
        radar().SetRadarSpecifications();
        const UIRadarV2::RadarMarker& r = at(c.position);
        EXPECT_NEAR(r.m_CurrentAlpha, c.alpha, 1e-4f) << c.what;
        EXPECT_NEAR(marker().getComponent<sw::Image>()->color().a, c.alpha, 1e-4f) << c.what;
    }
}

TEST_F(RadarFrame, SpinOverDistanceIsLinearAndUnclamped) {
    openDirect();
    radar().SetDistances(10.0f, 2.0f);
    radar().SetRotation(30.0f, 10.0f, SpinMode::OverDistance);
    struct Case {
        float z, spin;
    };
    const Case table[] = {{2, 30}, {10, 10}, {6, 20}, {1, 32.5f}, {14, 0}};
    for (const Case& c : table)
        EXPECT_NEAR(at({0, 0, c.z}).m_CurrentRotation.z, c.spin, 1e-4f) << c.z;
}

TEST_F(RadarFrame, TheSpinTurnsTheMarkerEveryFrameWhateverTheFrameTime) {
    openDirect();  // Constant at the default 20
    sw::Transform& m = marker().transform();
    const sw::Quat before = m.localRotation();
    frames(2);
    engine->frame(0.2f);
    EXPECT_NEAR(sw::angleBetween(before, m.localRotation()), 60.0f, 1e-3f);
    EXPECT_NEAR(m.localEulerAngles().z, sw::repeat(sw::eulerAngles(before).z + 60.0f, 360.0f),
                1e-3f);
}

TEST_F(RadarFrame, SmoothingMovesEachQuantityByItsRateTimesTheFrameTime) {
    open("RadarRoom");
    place("Radar0", {0, 0, 4});
    radar().UpdateTargets();  // fresh records: nothing smoothed yet
    frames(1);                // one frame of 1/60 s at rate 5: a twelfth of the way
    const float f = 5.0f / 60.0f;
    const UIRadarV2::RadarMarker& r = record("Radar0");
    EXPECT_NEAR(r.m_CurrentPosition.x, 400.0f * f, 1e-3f);
    EXPECT_NEAR(r.m_CurrentPosition.y, 240.0f * f, 1e-3f);
    EXPECT_NEAR(r.m_CurrentScale.x, 0.25f * f, 1e-6f);
    EXPECT_NEAR(r.m_CurrentAlpha, 1.0f + (0.75f - 1.0f) * f, 1e-6f);
    EXPECT_NEAR(r.m_CurrentColor.r, f, 1e-6f);
    EXPECT_NEAR(r.m_CurrentRotation.z, 20.0f * f, 1e-5f);

    // Switches one by one: the position and the stepped colours jump, the rest still glide.
    radar().m_LerpMoves = false;
    radar().m_ColorMode = ColorMode::MultipleColors;
    radar().m_GradienColorTransition = false;
    radar().m_MarkerColors = {sw::Vec4(0, 1, 0, 1), sw::Vec4(0, 0, 1, 1)};
    frames(1);
    const UIRadarV2::RadarMarker& s = record("Radar0");
    EXPECT_EQ(s.m_CurrentPosition, sw::Vec2(400.0f, 240.0f));
    EXPECT_EQ(s.m_CurrentColor, sw::Vec4(0, 1, 0, 1));
    EXPECT_NEAR(s.m_CurrentScale.x, 0.25f * (1.0f - (1.0f - f) * (1.0f - f)), 1e-6f);

    // A long frame cannot overshoot: the fraction stops at 1.
    engine->frame(0.3f);
    EXPECT_EQ(record("Radar0").m_CurrentScale, sw::Vec2(0.25f));
}

TEST_F(RadarFrame, DirectViewNeedsTheRayToHitTheTargetFirst) {
    openDirect();
    radar().m_DirectViewOnly = true;
    place("Radar2", {2, 0, 6});  // off the line to Radar0
    struct Case {
        const char* what;
        int blockerLayer;  // −1: no blocker
        const char* rayLayer;
        const char* target;  // Radar0 has a collider, Radar2 none
        bool inView;
    };
    const Case table[] = {
        {"clear line", -1, "Default", "Radar0", true},
        {"blocked", 0, "Default", "Radar0", false},
        // The mask from "Default" is every layer, "Ignore Raycast" included.
        {"blocked on the ignore-ray layer", 2, "Default", "Radar0", false},
        {"a target without a collider", -1, "Default", "Radar2", false},
        {"a layer name nobody uses tests no layer", -1, "NoSuchLayer", "Radar0", false},
    };
    for (const Case& c : table) {
        radar().m_RaycastLayer = c.rayLayer;
        sw::SceneObject* blocker = nullptr;
        if (c.blockerLayer >= 0) {
            blocker = &engine->scene().create("Blocker");
            blocker->setLayer(c.blockerLayer);
            blocker->transform().setPosition({0, 0, 2});
            blocker->addComponent<sw::BoxCollider>();
        }
        frames(1);
        const UIRadarV2::RadarMarker& r = record(c.target);
        EXPECT_EQ(r.m_TargetLerpPosition, c.inView ? sw::Vec2(0.5f) : sw::Vec2(1.0f)) << c.what;
        EXPECT_EQ(r.m_CurrentScale.x > 0.0f, c.inView) << c.what;
        if (blocker)
            engine->destroy(*blocker);
        frames(1);
    }
}

TEST_F(RadarFrame, AGoneTargetOrCameraLeavesTheLastMeasurement) {
    openDirect();
    const UIRadarV2::RadarMarker before = at({1, 0, 5});
    engine->destroy(object("Radar0"));
    frames(3);
    const UIRadarV2::RadarMarker& r = radar().m_MarkersList[0];  // the entry stays, its target gone
    EXPECT_EQ(radar().m_Targets[0].get(), nullptr);
    EXPECT_EQ(r.m_WorldToScreenPosition, before.m_WorldToScreenPosition);
    EXPECT_EQ(r.m_TargetDistance, before.m_TargetDistance);
    EXPECT_EQ(r.m_CurrentPosition, before.m_CurrentPosition);

    // With the direct-view ray a target that is gone counts as out of view.
    radar().m_DirectViewOnly = true;
    frames(1);
    EXPECT_EQ(radar().m_MarkersList[0].m_CurrentScale, sw::Vec2(0.0f));

    engine->destroy(object("Camera"));
    frames(1);  // gone at the end of this frame
    const UIRadarV2::RadarMarker other = radar().m_MarkersList[2];
    place("Radar2", {3, 3, 3});
    frames(3);
    EXPECT_EQ(radar().m_MarkersList[2].m_WorldToScreenPosition, other.m_WorldToScreenPosition);
}

}  // namespace
}  // namespace game
