// The best run's ghost and the split times: the ghost sails the run's path on the attempt's clock,
// see-through, and touches nothing it sails through; the settings hide it; each checkpoint shows
// the time gained or lost against the run for a few seconds; every shipped ship makes a ghost of
// renderers alone.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/collision_detection_script.h"
#include "level/ghost_race.h"
#include "level/split_times.h"
#include "level_world.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

// Counts what enters or strikes its object, by the other object's name.
class Toucher : public sw::Component {
public:
    std::vector<std::string> touched;
    void onTriggerEnter(sw::Collider& other) override { touched.push_back(other.object().name()); }
    void onCollisionEnter(const sw::Collision& c) override { touched.push_back(c.object->name()); }
};

// Ten metres a second north from (30, 0, 0) for 20 s, then held there; checkpoints at 3 s and 6 s.
replay::PoseTrack northbound() {
    replay::PoseTrack track;
    for (int i = 0; i <= 40; ++i) {
        const float t = 0.5f * static_cast<float>(i);
        track.add({t, sw::Vec3(30.0f, 0.0f, 10.0f * t), sw::kIdentity});
    }
    track.addSplit(3.0f);
    track.addSplit(6.0f);
    return track;
}

class GhostRaceInALevel : public LevelWorld {
protected:
    GhostRaceInALevel() { sw::registerType<Toucher>("Toucher"); }

    GhostRace& race() { return *object("HUD").getComponent<GhostRace>(); }
    void raceNorthbound() {
        open("Level1");
        race().race(northbound());
        frames(1);
    }
    // The checkpoints the rules have counted, as the ship's trigger rules would count them.
    CollisionDetectionScript& rules() {
        sw::SceneObject* ship = engine->scene().findWithTag("BoatPlayer");
        CollisionDetectionScript* r = ship->getComponent<CollisionDetectionScript>();
        if (!r) {
            r = &ship->addComponent<CollisionDetectionScript>();
            CollisionDetectionScript::SetInstance(r);
        }
        return *r;
    }
    // The next checkpoint counted in the first frame at `time` or later.
    void passCheckpointAt(float time) {
        while (handler().timeTaken < time)
            frames(1);
        rules().radarCount += 1;
        frames(1);
    }
    // The split's text while its backing shows, else "".
    std::string split() {
        return object("HUD/InGameUI/Split").activeSelf() ? splitText().text() : "";
    }
    sw::Text& splitText() { return *object("HUD/InGameUI/Split/Text").getComponent<sw::Text>(); }
};

TEST_F(GhostRaceInALevel, TheGhostSailsTheRunsPathOnTheAttemptsClockSeeThrough) {
    raceNorthbound();
    sw::SceneObject* ghost = race().ghost();
    ASSERT_NE(ghost, nullptr);
    const replay::PoseTrack& best = *race().best();
    for (int second = 0; second < 5; ++second) {
        const float t = handler().timeTaken;
        EXPECT_NEAR(sw::distance(ghost->transform().position(), best.at(t).position), 0.0f, 1e-4f)
            << "at " << t << " s";
        runFor(1.0);
    }
    EXPECT_GT(ghost->transform().position().z, 40.0f);

    // Only seen: the player's ship stays the one ship, and the ghost draws through its own
    // see-through materials while the ship keeps its own.
    EXPECT_EQ(engine->scene().findAllWithTag("BoatPlayer").size(), 1u);
    EXPECT_EQ(ghost->tag(), "Untagged");
    const auto renderers = ghost->getComponentsInChildren<sw::MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (const sw::MeshRenderer* r : renderers)
        EXPECT_LT(r->material().color.a, 0.5f);
    const sw::SceneObject* ship = engine->scene().findWithTag("BoatPlayer");
    EXPECT_FLOAT_EQ(ship->getComponent<sw::MeshRenderer>()->material().color.a, 1.0f);
    EXPECT_TRUE(ghost->getComponentsInChildren<sw::Collider>(true).empty());
    EXPECT_TRUE(ghost->getComponentsInChildren<sw::RigidBody>(true).empty());
    EXPECT_TRUE(ghost->getComponentsInChildren<sw::AudioSource>(true).empty());

    // Past the run's end it stays where the run ended.
    runFor(20.0);
    EXPECT_NEAR(ghost->transform().position().z, 200.0f, 1e-3f);
}

TEST_F(GhostRaceInALevel, TheGhostTouchesNothingItSailsThrough) {
    raceNorthbound();
    // A sensor across the ghost's path at z = 60 and a drifting block at z = 90; a plain collider
    // left inside the sensor shows that it does notice what enters it.
    sw::SceneObject& sensor = engine->scene().create("Sensor");
    sensor.transform().setPosition(sw::Vec3(30.0f, 0.0f, 60.0f));
    sensor.addComponent<sw::RigidBody>().setKinematic(true);
    sensor.addComponent<sw::BoxCollider>().setSize(sw::Vec3(20.0f, 10.0f, 4.0f));
    sensor.getComponent<sw::BoxCollider>()->setTrigger(true);
    Toucher& sensed = sensor.addComponent<Toucher>();
    sw::SceneObject& marker = engine->scene().create("Marker");
    marker.transform().setPosition(sw::Vec3(38.0f, 0.0f, 60.0f));
    marker.addComponent<sw::BoxCollider>();
    sw::SceneObject& block = engine->scene().create("Block");
    block.transform().setPosition(sw::Vec3(30.0f, 0.0f, 90.0f));
    block.addComponent<sw::RigidBody>().setUseGravity(false);
    block.addComponent<sw::BoxCollider>().setSize(sw::Vec3(6.0f, 6.0f, 6.0f));
    Toucher& struck = block.addComponent<Toucher>();

    runFor(12.0);
    ASSERT_GT(race().ghost()->transform().position().z, 100.0f);
    EXPECT_EQ(sensed.touched, std::vector<std::string>{"Marker"});
    EXPECT_TRUE(struck.touched.empty());
    EXPECT_NEAR(sw::distance(block.transform().position(), sw::Vec3(30.0f, 0.0f, 90.0f)), 0.0f,
                1e-4f);
}

// Where it would sit inside the player's ship (both at the spawn point before the start) it is
// not drawn, and it comes in as it pulls away.
TEST_F(GhostRaceInALevel, TheGhostFadesWhereItWouldSitInsideTheShip) {
    EXPECT_FLOAT_EQ(ghostOpacity(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ghostOpacity(4.0f), 0.0f);
    EXPECT_GT(ghostOpacity(7.0f), 0.0f);
    EXPECT_LT(ghostOpacity(7.0f), 1.0f);
    EXPECT_FLOAT_EQ(ghostOpacity(10.0f), 1.0f);
    EXPECT_FLOAT_EQ(ghostOpacity(500.0f), 1.0f);

    open("Level1");
    const sw::SceneObject* ship = engine->scene().findWithTag("BoatPlayer");
    replay::PoseTrack beside;
    beside.add({0.0f, ship->transform().position(), sw::kIdentity});
    beside.add({10.0f, ship->transform().position() + sw::Vec3(0.0f, 0.0f, 100.0f), sw::kIdentity});
    race().race(beside);
    frames(1);
    ASSERT_NE(race().ghost(), nullptr);
    EXPECT_FALSE(race().ghost()->activeSelf());
    runFor(2.0);
    EXPECT_TRUE(race().ghost()->activeSelf());
}

TEST_F(GhostRaceInALevel, HiddenInTheSettingsThereIsNoGhostButTheSplitsStillShow) {
    engine->store().setInt(kHideGhostKey, 1);
    raceNorthbound();
    runFor(1.0);
    EXPECT_EQ(race().ghost(), nullptr);
    EXPECT_EQ(engine->scene().find("Ghost"), nullptr);
    passCheckpointAt(3.5f);
    EXPECT_EQ(split(), "+0.5 s");

    // Shown again (from the pause panel's settings), it takes its place on the run at once.
    engine->store().setInt(kHideGhostKey, 0);
    frames(1);
    ASSERT_NE(race().ghost(), nullptr);
    EXPECT_TRUE(race().ghost()->activeInHierarchy());
    EXPECT_NEAR(race().ghost()->transform().position().z,
                race().best()->at(handler().timeTaken).position.z, 1e-4f);
    engine->store().setInt(kHideGhostKey, 1);
    frames(1);
    EXPECT_FALSE(race().ghost()->activeInHierarchy());
}

TEST_F(GhostRaceInALevel, WithoutABestRunThereIsNoGhostAndNoSplit) {
    open("Level1");
    passCheckpointAt(3.0f);
    EXPECT_EQ(race().best(), nullptr);
    EXPECT_EQ(race().ghost(), nullptr);
    EXPECT_EQ(split(), "");
}

TEST(SplitLook, SignAndColourSayAheadOrBehind) {
    struct Case {
        float behind;
        const char* text;
        int colour;  // -1 green, 0 white, 1 red
    };
    const Case cases[] = {
        {-1.34f, "-1.3 s", -1}, {0.8f, "+0.8 s", 1},     {-0.06f, "-0.1 s", -1},
        {0.04f, "0.0 s", 0},    {-0.04f, "0.0 s", 0},    {0.0f, "0.0 s", 0},
        {65.25f, "+65.3 s", 1}, {-12.0f, "-12.0 s", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behind);
        const SplitLook look = splitLook(c.behind);
        EXPECT_EQ(look.text, c.text);
        const sw::Vec4 col = look.color;
        switch (c.colour) {
            case -1:
                EXPECT_GT(col.g, col.r);
                break;
            case 1:
                EXPECT_GT(col.r, col.g);
                break;
            default:
                EXPECT_FLOAT_EQ(col.r, col.g);
        }
    }
}

TEST_F(GhostRaceInALevel, EachCheckpointShowsTheTimeAgainstTheRunForAFewSeconds) {
    raceNorthbound();
    EXPECT_EQ(split(), "");
    // Checkpoint 1 at 1.5 s, 1.5 s ahead of the run's 3 s.
    passCheckpointAt(1.5f);
    EXPECT_EQ(split(), "-1.5 s");
    EXPECT_GT(splitText().color().g, splitText().color().r);
    runFor(3.5);
    EXPECT_EQ(split(), "-1.5 s");
    runFor(1.0);
    EXPECT_EQ(split(), "");
    // Checkpoint 2 at about 8.3 s, behind the run's 6 s.
    passCheckpointAt(8.3f);
    EXPECT_EQ(split(), "+2.3 s");
    EXPECT_GT(splitText().color().r, splitText().color().g);
    // A checkpoint past the run's last has nothing to be measured against.
    passCheckpointAt(13.5f);
    EXPECT_EQ(split(), "");
}

// Every shipped ship's ghost is its renderers alone, all of them, on objects with no tag.
class ShippedShips : public GameWorld {
protected:
    ShippedShips() : GameWorld(WorldOptions()) {}
};

int renderersIn(const nlohmann::json& entry) {
    int n = 0;
    for (const nlohmann::json& c : entry.value("components", nlohmann::json::array()))
        n += c.value("type", "") == "MeshRenderer" ? 1 : 0;
    for (const nlohmann::json& child : entry.value("children", nlohmann::json::array()))
        n += renderersIn(child);
    return n;
}

void expectOnlyRenderers(const sw::SceneObject& o) {
    EXPECT_EQ(o.tag(), "Untagged") << o.path();
    for (const auto& c : o.components())
        EXPECT_NE(dynamic_cast<const sw::MeshRenderer*>(c.get()), nullptr) << o.path();
    for (const sw::SceneObject* child : o.children())
        expectOnlyRenderers(*child);
}

TEST_F(ShippedShips, EachMakesAGhostOfItsRenderersAlone) {
    sw::TemplateCache templates(engine->assets());
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Ship" + std::to_string(i);
        SCOPED_TRACE(name);
        sw::LoadError error;
        sw::TemplateRef ship = templates.get(name, error);
        ASSERT_NE(ship, nullptr) << error.message();
        sw::TemplateRef seen = ghostTemplate(*ship);
        ASSERT_NE(seen, nullptr);
        sw::SceneObject* ghost = engine->instantiate(seen);
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->name(), "Ghost");
        EXPECT_EQ(static_cast<int>(ghost->getComponentsInChildren<sw::MeshRenderer>(true).size()),
                  renderersIn(*ship->root));
        expectOnlyRenderers(*ghost);
    }
}

}  // namespace
}  // namespace game
