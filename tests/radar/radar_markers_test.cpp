// The radar's markers as objects: one per tagged target, named after it under the radar so that
// the level can show and hide them by path, rebuilt when a target is dropped; and the operations
// that configure the radar.
#include "platform/ui/graphic.h"
#include "radar_world.h"

namespace game {
namespace {

using ColorMode = UIRadarV2::ColorMode;
using SpinMode = UIRadarV2::RotationSpeedMode;

// These tests drive the radar component inside a headless scene and check what it builds: a marker
// object per target, plus a record that keeps the marker's animated state. Each test opens a
// scene, reaches the component through radar() and then compares m_Targets, m_MarkersList and the
// scene's own objects, which have to agree by index. Rebuilding through UpdateTargets or
// DeleteTarget replaces the markers, so pointers and records taken earlier no longer describe the
// current ones. Frames run only where a test calls frames(), which lets it tell what happens at
// once from what a frame update does.
class RadarMarkers : public RadarWorld {};

TEST_F(RadarMarkers, TheLevelFindsEachCheckpointsMarkerByPath) {
    open("RadarLevel");
    const char* names[] = {"Radar0", "Radar1", "Radar2"};
    // Both accessors return one entry per marker in target order, so index i means the same marker
    // in objects, images and m_Targets.
    std::vector<sw::SceneObject*> objects = radar().GetRadarMarkersList<sw::SceneObject>();
    std::vector<sw::Image*> images = radar().GetRadarMarkersArray<sw::Image>();
    ASSERT_EQ(objects.size(), 3u);
    ASSERT_EQ(images.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        sw::SceneObject& marker =
            object(std::string("CanvasRadar/GameObject/") + names[i] + "_Marker");
        EXPECT_EQ(objects[i], &marker);
        EXPECT_EQ(images[i], marker.getComponent<sw::Image>());
        EXPECT_EQ(images[i]->sprite(), "marker");
        EXPECT_FALSE(images[i]->raycastTarget());  // HUD buttons under a marker still work
        EXPECT_EQ(radar().m_Targets[i].get(), &object(names[i]));
    }
    // Markers carry no text component, and the result is then an empty list, not three null
    // entries.
    EXPECT_TRUE(radar().GetRadarMarkersList<sw::Text>().empty());

    // The level hides all but the first, by path, as it does a second into the level.
    object("CanvasRadar/GameObject/Radar1_Marker").setActive(false);
    object("CanvasRadar/GameObject/Radar2_Marker").setActive(false);
    // Ten frames pass so that a frame update that switched hidden markers on again would be
    // noticed.
    frames(10);
    EXPECT_TRUE(objects[0]->activeInHierarchy());
    EXPECT_FALSE(objects[1]->activeInHierarchy());
}

TEST_F(RadarMarkers, ANewMarkerStartsWhiteAtFullOpacityAndUnitScale) {
    open("RadarRoom");
    // Before its first frame update the marker is as it was built.
    UIRadarV2& r = radar();
    // The colour goes in before the rebuild because a marker's image takes it while being built;
    // no frame runs afterwards to apply it.
    r.m_MarkerColors = {sw::Vec4(0.2f, 0.4f, 0.6f, 1.0f)};
    r.UpdateTargets();
    ASSERT_EQ(r.m_MarkersList.size(), 3u);
    const UIRadarV2::RadarMarker& m = r.m_MarkersList[0];
    EXPECT_EQ(m.m_CurrentAlpha, 1.0f);
    // The record's scale and colour start at zero although the object itself already has scale one
    // and the configured colour. The two are separate: the record holds animation state, the
    // object what is drawn.
    EXPECT_EQ(m.m_CurrentScale, sw::Vec2(0.0f));
    EXPECT_EQ(m.m_CurrentColor, sw::Vec4(0.0f));
    EXPECT_EQ(m.m_TargetLerpRotation, sw::Vec3(0.0f, 0.0f, 0.0f));
    sw::SceneObject& marker = *m.m_TargetObject;
    EXPECT_EQ(marker.parent(), &r.object());
    EXPECT_EQ(marker.transform().localScale(), sw::Vec3(1.0f));
    EXPECT_EQ(marker.getComponent<sw::Image>()->color(), sw::Vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(RadarMarkers, NoTaggedObjectsGiveNoMarkersAndAnIdleFrame) {
    open("EmptySea");
    EXPECT_TRUE(radar().m_MarkersList.empty());
    EXPECT_TRUE(radar().m_Targets.empty());
    EXPECT_EQ(radar().object().childCount(), 0);
    // With both lists empty the frame update has nothing to index, and it must get through without
    // logging a line.
    frames(5);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RadarMarkers, DeletingATargetWithResetUntagsItAndRebuildsTheOthers) {
    open("RadarRoom");
    frames(3);
    // These pointers serve only as addresses to compare with later. The rebuild replaces the
    // objects, so they must not be dereferenced after DeleteTarget.
    std::vector<sw::SceneObject*> before = radar().GetRadarMarkersList<sw::SceneObject>();
    radar().DeleteTarget(&object("Radar1"), true);

    EXPECT_EQ(object("Radar1").tag(), "Untagged");
    ASSERT_EQ(radar().m_Targets.size(), 2u);
    EXPECT_EQ(radar().m_Targets[0].get(), &object("Radar0"));
    EXPECT_EQ(radar().m_Targets[1].get(), &object("Radar2"));
    // Fresh markers, and a lookup by path in this same frame already finds them.
    std::vector<sw::SceneObject*> after = radar().GetRadarMarkersList<sw::SceneObject>();
    ASSERT_EQ(after.size(), 2u);
    // Radar0 stayed a target, yet its marker is a new object too: dropping one target rebuilds
    // them all.
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(&object("CanvasRadar/GameObject/Radar0_Marker"), after[0]);
    EXPECT_EQ(&object("CanvasRadar/GameObject/Radar2_Marker"), after[1]);
    EXPECT_EQ(engine->scene().findPath("CanvasRadar/GameObject/Radar1_Marker"), nullptr);
    frames(1);
    // Two children for two targets shows that the three old markers have left the hierarchy once a
    // frame has passed.
    EXPECT_EQ(radar().object().childCount(), 2);
    EXPECT_EQ(engine->scene().find("Radar1_Marker"), nullptr);

    // A later rebuild leaves the untagged object out.
    radar().UpdateTargets();
    EXPECT_EQ(radar().m_Targets.size(), 2u);
}

TEST_F(RadarMarkers, DeletingWithoutResetLeavesTheMarkerWhereItWas) {
    open("RadarRoom");
    radar().SetLerpsUsage(false);
    frames(2);
    // The marker is fetched before the deletion because record() searches m_Targets, where Radar0
    // is no longer listed afterwards.
    sw::SceneObject* marker = record("Radar0").m_TargetObject.get();
    sw::Vec3 where = marker->transform().position();
    radar().DeleteTarget(&object("Radar0"), false);
    EXPECT_EQ(radar().m_MarkersList.size(), 2u);
    place("Radar2", {2.0f, 1.0f, 6.0f});
    // The dropped target moves as well. If its marker were still tracked, the two frames below
    // would carry it along and the position check would fail.
    place("Radar0", {-2.0f, 1.0f, 6.0f});
    frames(2);
    EXPECT_EQ(marker->transform().position(), where);
    EXPECT_EQ(marker->parent(), &radar().object());

    // Something it never tracked: only the rebuild.
    sw::SceneObject& stranger = object("Buoy");
    radar().DeleteTarget(&stranger, false);
    EXPECT_EQ(radar().m_MarkersList.size(), 2u);
    EXPECT_EQ(stranger.tag(), "Floating");
    // A null target is accepted even when a reset is asked for, so the untagging has to be
    // skipped; the two remaining targets keep their markers.
    radar().DeleteTarget(nullptr, true);
    EXPECT_EQ(radar().m_MarkersList.size(), 2u);
}

TEST_F(RadarMarkers, SetColorsCopiesWhatTheModeUsesAndNeverRunsShort) {
    open("RadarRoom");
    const sw::Vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1.0f);
    struct Case {
        std::vector<sw::Vec4> before, given;
        ColorMode mode;
        std::vector<sw::Vec4> after;
    };
    // The mode limits how many colours are copied: one for SingleColor, up to two for
    // SimpleGradient, all of them for MultipleColors. Slots beyond the given colours keep their
    // old value, so {red, green} over three whites gives {red, green, white}, and an empty list
    // changes nothing. The list grows when it is too short, as when one white becomes {red,
    // green}.
    const Case table[] = {
        {{white}, {red, green, blue}, ColorMode::SingleColor, {red}},
        {{white}, {red, green, blue}, ColorMode::SimpleGradient, {red, green}},
        {{white, white, white}, {red, green}, ColorMode::SimpleGradient, {red, green, white}},
        {{white, white}, {red}, ColorMode::SimpleGradient, {red, white}},
        {{white}, {}, ColorMode::SingleColor, {white}},
        {{white}, {red, green, blue}, ColorMode::MultipleColors, {red, green, blue}},
    };
    for (const Case& c : table) {
        // The same radar serves all rows, so each one first puts back its own starting colours.
        radar().m_MarkerColors = c.before;
        radar().SetColors(c.given, c.mode, false);
        EXPECT_EQ(radar().m_MarkerColors, c.after) << static_cast<int>(c.mode);
        EXPECT_EQ(radar().m_ColorMode, c.mode);
        EXPECT_FALSE(radar().m_GradienColorTransition);
    }
}

TEST_F(RadarMarkers, SpinIsEnabledByItsModeAndRandomSpinsStayInRange) {
    open("RadarRoom");
    struct Case {
        SpinMode mode;
        float min, max;
        bool spins;
    };
    // Each mode looks at different arguments. Constant uses the first, so (0, 5) does not spin and
    // (3, 0) does; OverDistance spins with (0, 4), and Random with (-2, 0). A value outside the
    // enum counts as spinning even with two zeros.
    const Case table[] = {
        {SpinMode::Constant, 0, 5, false},      {SpinMode::Constant, 3, 0, true},
        {SpinMode::OverDistance, 0, 0, false},  {SpinMode::OverDistance, 0, 4, true},
        {SpinMode::Random, 0, 0, false},        {SpinMode::Random, -2, 0, true},
        {static_cast<SpinMode>(7), 0, 0, true},
    };
    for (const Case& c : table) {
        radar().SetRotation(c.min, c.max, c.mode);
        EXPECT_EQ(radar().m_RotationSpeedEnbaled, c.spins)
            << static_cast<int>(c.mode) << " " << c.min << " " << c.max;
    }

    radar().SetRotation(10.0f, 30.0f, SpinMode::Random);
    // The drawn values are copied out, since the frame update works on the records themselves.
    std::vector<float> spins;
    for (const auto& m : radar().m_MarkersList) {
        EXPECT_GE(m.m_TargetLerpRotation.z, 10.0f);
        EXPECT_LE(m.m_TargetLerpRotation.z, 30.0f);
        spins.push_back(m.m_TargetLerpRotation.z);
    }
    frames(5);  // drawn once, kept by the frame update
    for (size_t i = 0; i < spins.size(); ++i)
        EXPECT_EQ(radar().m_MarkersList[i].m_TargetLerpRotation.z, spins[i]);
    radar().UpdateTargets();  // rebuilt markers draw their own
    for (const auto& m : radar().m_MarkersList)
        EXPECT_GE(m.m_TargetLerpRotation.z, 10.0f);
}

TEST_F(RadarMarkers, SetMarkerSpriteRepaintsEveryMarker) {
    open("RadarRoom");
    radar().SetMarkerSprite("ring");
    for (sw::Image* image : radar().GetRadarMarkersList<sw::Image>())
        EXPECT_EQ(image->sprite(), "ring");
    // The rebuilt markers must show the new sprite too, so the radar has to remember it and not
    // merely repaint the images it has.
    radar().UpdateTargets();
    EXPECT_EQ(radar().GetRadarMarkersList<sw::Image>()[0]->sprite(), "ring");
}

}  // namespace
}  // namespace game
