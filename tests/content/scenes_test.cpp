// Every shipped scene loads, and every level holds what the level code looks up by name and tag.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game.h"
#include "level/ingame_handler.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/platform_types.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(SEAWARD_ASSETS) / "scenes"))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool isLevel(const std::string& name) {
    return std::regex_match(name, std::regex("Level[0-9]+"));
}

std::unique_ptr<sw::Engine> makeEngine(int level) {
    sw::registerPlatformTypes();
    game::registerGameTypes();
    sw::EngineOptions o;
    o.assets.addRoot(SEAWARD_ASSETS);
    o.assets.addRoot(SEAWARD_BINARY_DIR "/generated");
    auto engine = std::make_unique<sw::Engine>(std::move(o));
    engine->store().setInt("CurrentLevel", level);
    engine->store().setInt("TotalUnlockLevels", level);
    engine->store().setInt("HelpPref", 1);
    return engine;
}

class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, LoadsWithoutError) {
    auto engine = makeEngine(1);
    ASSERT_TRUE(engine->scenes().loadScene(GetParam())) << engine->scenes().lastError().message();
    for (int i = 0; i < 10; ++i)
        engine->frame(0.02f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryScene, ::testing::ValuesIn(sceneNames()),
                         [](const auto& info) { return info.param; });

TEST(Campaign, HasTwentyFiveLevels) {
    std::set<std::string> names;
    for (const auto& n : sceneNames())
        names.insert(n);
    for (int level = 1; level <= 25; ++level)
        EXPECT_TRUE(names.count("Level" + std::to_string(level))) << "Level" << level;
}

std::vector<std::string> levelNames() {
    std::vector<std::string> out;
    for (const auto& n : sceneNames())
        if (isLevel(n))
            out.push_back(n);
    return out;
}

class EveryLevel : public ::testing::TestWithParam<std::string> {};

// What the level controller, the rules, the radar and the camera find by name, path and tag,
// checked after the first second and a bit, when the radar has built its markers.
TEST_P(EveryLevel, HoldsWhatTheLevelCodeLooksUp) {
    const std::string& name = GetParam();
    auto engine = makeEngine(std::stoi(name.substr(5)));
    ASSERT_TRUE(engine->scenes().loadScene(name)) << engine->scenes().lastError().message();
    for (int i = 0; i < 70; ++i)
        engine->frame(0.02f);
    sw::Scene& scene = engine->scene();

    sw::SceneObject* camera = scene.find("Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->tag(), "MainCamera");

    sw::SceneObject* ship = scene.findWithTag("BoatPlayer");
    ASSERT_NE(ship, nullptr) << "no ship was spawned";
    for (const char* part :
         {"ShipExplosion/Fire1", "ShipExplosion/Fire2", "ShipExplosion/Fire3",
          "ShipExplosion/Fire4", "ShipExplosion/Fire5", "RockEffectOnOff/RockEffect1",
          "RockEffectOnOff/RockEffect2", "RockEffectOnOff/RockEffect3", "CameraPoint",
          "CameraPoint1", "CameraPoint2", "CameraPoint3", "CameraPoint4", "CameraPoint5"})
        EXPECT_NE(ship->findChild(part), nullptr) << part;

    // The rules find the fireworks by name wherever the level puts them.
    sw::SceneObject* fireworks = scene.find("Firework_EfectOn");
    ASSERT_NE(fireworks, nullptr);
    EXPECT_NE(fireworks->findChild("FireEffect"), nullptr);
    EXPECT_EQ(scene.findAllWithTag("Medal").size(), 3u);
    EXPECT_EQ(scene.findAllWithTag("Parking_Point").size(), 1u);

    // Checkpoints "Radar0", "Radar1", ... in course order, each tagged and with its marker.
    std::vector<sw::SceneObject*> checkpoints = scene.findAllWithTag("RadarTest");
    ASSERT_FALSE(checkpoints.empty());
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        std::string n = "Radar" + std::to_string(i);
        sw::SceneObject* cp = scene.find(n);
        ASSERT_NE(cp, nullptr) << n;
        EXPECT_EQ(cp->tag(), "RadarTest") << n;
        EXPECT_NE(scene.findPath("CanvasRadar/GameObject/" + n + "_Marker"), nullptr) << n;
    }
    // Only the first checkpoint's marker shows at the start.
    sw::SceneObject* first = scene.findPath("CanvasRadar/GameObject/Radar0_Marker");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    if (checkpoints.size() > 1) {
        sw::SceneObject* second = scene.findPath("CanvasRadar/GameObject/Radar1_Marker");
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(second->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::ValuesIn(levelNames()),
                         [](const auto& info) { return info.param; });

}  // namespace

// The sparkles and blasts the rules spawn play once and then leave the scene, so that a long
// level does not gather hundreds of finished effects.
TEST(SpawnedEffects, LeaveTheSceneOnceTheyHavePlayed) {
    auto engine = makeEngine(1);
    ASSERT_TRUE(engine->scenes().loadScene("Level1")) << engine->scenes().lastError().message();
    engine->frame(0.02f);
    auto* level = engine->scene().findFirst<game::IngameHandler>();
    ASSERT_NE(level, nullptr);
    std::vector<sw::Ref<sw::SceneObject>> spawned;
    for (const sw::TemplateRef* effect :
         {&level->MedalEffect, &level->CoinBoxEffect, &level->FuelMineEffect1}) {
        ASSERT_TRUE(*effect);
        spawned.emplace_back(engine->instantiate(*effect, {0, 0, 0}, sw::Quat(1, 0, 0, 0)));
    }
    for (int i = 0; i < 25; ++i)
        engine->frame(0.02f);
    for (auto& copy : spawned)
        EXPECT_TRUE(copy) << "gone before it played";
    for (int i = 0; i < 200; ++i)
        engine->frame(0.02f);
    for (auto& copy : spawned)
        EXPECT_FALSE(copy) << "still in the scene after 4 s";
}
